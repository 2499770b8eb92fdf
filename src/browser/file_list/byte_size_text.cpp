/*
 * Picks the unit by decimal thresholds but divides by binary powers, and passes the quotient to
 * FormatLocalNumber with a pattern per unit.
 */
#include "browser/file_list/byte_size_text.h"

#include "common/locale_format.h"

namespace orvane {

QString FormatByteSize(std::int64_t bytes, const QLocale& locale) {
  const auto value = static_cast<double>(bytes);
  if (bytes >= 1000000000) return FormatLocalNumber(u"#,##0.00", value / 1073741824.0, locale) + QStringLiteral(" GB");
  if (bytes >= 1000000) return FormatLocalNumber(u"#,##0.0", value / 1048576.0, locale) + QStringLiteral(" MB");
  if (bytes >= 1000) return FormatLocalNumber(u"#,##0.0", value / 1024.0, locale) + QStringLiteral(" KB");
  // Below 1000 bytes the count is still divided by 1024, so 512 bytes is formatted as 0.5 with the
  // "###0" pattern.
  return FormatLocalNumber(u"###0", value / 1024.0, locale) + QStringLiteral(" KB");
}

}  // namespace orvane
