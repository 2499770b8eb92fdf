/*
 * Formats the status bar texts and the zoom caption from an item's list record in the given
 * locale.
 */
#include "preview/preview_status.h"

#include "common/locale_format.h"

namespace orvane {

PreviewStatusTexts StatusTextsForItem(const PreviewItemFacts& item, const QLocale& locale) {
  PreviewStatusTexts texts;
  // The product is taken in 64 bits; a zero or unknown size leaves the panel empty.
  if (static_cast<std::int64_t>(item.width) * item.height > 0) {
    texts.pictureSize = QStringLiteral("%1x%2 pixel - %3bit").arg(item.width).arg(item.height).arg(item.bits);
  }
  texts.fileCount = QString::number(item.fileCount);
  texts.position = QStringLiteral("no. %1  %2").arg(item.index + 1).arg(item.fileName);
  // Bytes are divided by 1024 first: 1536 bytes formats as 1.5.
  texts.fileSize = QLatin1Char(' ') + FormatLocalNumber(u"#,##0.0", static_cast<double>(item.fileSize) / 1024, locale) +
                   QStringLiteral(" KB");
  return texts;
}

QString ZoomCaption(double zoom, const QLocale& locale) {
  return FormatLocalNumber(u"0.00", zoom, locale) + QLatin1Char('x');
}

}  // namespace orvane
