#include "browser/byte_size_text.h"

namespace orvane {
namespace {

// Stand-in for the shared locale number formatter until it is on main:
// the three patterns used here, with sizes above 100 shown without decimals.
QString FormatLocalNumber(QStringView format, double value, const QLocale& locale) {
  int decimals = 0;
  if (format == u"#,##0.0") decimals = 1;
  if (format == u"#,##0.00") decimals = 2;
  if (value > 100) decimals = 0;
  QLocale l = locale;
  if (!format.contains(u',')) l.setNumberOptions(QLocale::OmitGroupSeparator);
  return l.toString(value, 'f', decimals);
}

}  // namespace

QString FormatByteSize(std::int64_t bytes, const QLocale& locale) {
  const auto value = static_cast<double>(bytes);
  if (bytes >= 1000000000) return FormatLocalNumber(u"#,##0.00", value / 1073741824.0, locale) + QStringLiteral(" GB");
  if (bytes >= 1000000) return FormatLocalNumber(u"#,##0.0", value / 1048576.0, locale) + QStringLiteral(" MB");
  if (bytes >= 1000) return FormatLocalNumber(u"#,##0.0", value / 1024.0, locale) + QStringLiteral(" KB");
  return FormatLocalNumber(u"###0", value / 1024.0, locale) + QStringLiteral(" KB");
}

}  // namespace orvane
