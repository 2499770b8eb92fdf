/*
 * Builds a picture's caption lines from its facts, following the checks in the caption settings.
 */
#include "print/print_captions.h"

#include <QFileInfo>

#include "common/locale_format.h"

namespace orvane {

QStringList PictureCaptionLines(const PrintPicture& picture, const CaptionSettings& settings) {
  QStringList lines;
  const QString path = QString::fromStdString(picture.facts.path);
  // Shows the full path only when both name and path are checked.
  if (settings.name) lines << (settings.path ? path : QFileInfo(path).fileName());
  if (settings.size) {
    // Divides by 1000, not 1024, and keeps one decimal, so 123456 bytes reads as about 123.5 KB.
    lines << FormatLocalNumber(u"#,##0.0", static_cast<double>(picture.facts.fileBytes) / 1000.0) +
                 QStringLiteral(" KB  ");
  }
  if (settings.properties) {
    lines << QStringLiteral("%1x%2 pixels, %3bit")
                 .arg(picture.natural.width)
                 .arg(picture.natural.height)
                 .arg(picture.facts.bits);
  }
  return lines;
}

}  // namespace orvane
