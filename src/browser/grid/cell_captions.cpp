/*
 * Builds the caption lines under a thumbnail and draws the two-line info of a card. Names are
 * decoded with QFile::decodeName and shortened with an ellipsis to fit a pixel width. Sizes print
 * in KB, and dates pass through a day number for the locale formatter.
 */
#include "browser/grid/cell_captions.h"

#include <QFile>
#include <QPainter>

#include "browser/file_list/dos_file_time.h"
#include "common/locale_format.h"

namespace orvane {
namespace {

constexpr double kDaysBefore1970 = 25569.0;  // day number of 1 January 1970

QString Ellipsis() { return QStringLiteral("..."); }

}  // namespace

QString ShortenedName(const QString& name, int reach, const QFontMetrics& metrics) {
  // The prefix grows until prefix plus "..." reaches reach, so the result can be wider than reach.
  // If no shorter prefix reaches it, the whole name is returned.
  for (qsizetype n = 1; n < name.size(); ++n) {
    const QString shortened = name.left(n) + Ellipsis();
    if (metrics.horizontalAdvance(shortened) >= reach) return shortened;
  }
  return name;
}

QString SizeCaption(std::int32_t size) {
  // The size is read as unsigned, so a value with its top bit set still prints as positive. For
  // example, 1536 bytes give "1.5 KB".
  const double kb = static_cast<double>(static_cast<std::uint32_t>(size)) / 1024.0;
  return FormatLocalNumber(u"#,##0.0", kb) + QStringLiteral(" KB");
}

QString DateCaption(std::int32_t dosDateTime) {
  // The value is taken as seconds and turned into days on this scale, so 86400 gives 1.0 + 25569 =
  // 25570.
  const double day = static_cast<double>(DosDateTimeToCivil(dosDateTime)) / 86400.0 + kDaysBefore1970;
  return FormatLocalDate(u"mm/dd/yyyy hh:nn", day);
}

QString PropertiesCaption(const PictureInfo& picture) {
  return QStringLiteral("%1x%2, %3 bit").arg(picture.Width).arg(picture.Height).arg(picture.BitsPerPixel);
}

QStringList CaptionTexts(const FileRecord& record, const PictureInfo& picture, const CaptionLines& lines,
                         int cellWidth, const QFontMetrics& metrics) {
  QStringList texts;
  if (lines.fileName) {
    const QString name = QFile::decodeName(QByteArray::fromStdString(record.Name));
    // The name is shortened only when it is wider than the cell less 4, and then it is aimed at
    // the cell less 10.
    texts << (metrics.horizontalAdvance(name) > cellWidth - 4 ? ShortenedName(name, cellWidth - 10, metrics) : name);
  }
  if (lines.fileSize) texts << SizeCaption(record.Size);
  if (lines.fileDate) texts << DateCaption(record.FileTime);
  if (lines.fileProperties) texts << PropertiesCaption(picture);
  return texts;
}

void DrawCardInfo(QPainter& painter, const FileRecord& record, const PictureInfo& picture, const QRect& rect) {
  painter.save();
  QFont bold = painter.font();
  bold.setBold(true);
  painter.setFont(bold);
  const QFontMetrics boldMetrics(bold);
  QString name = QFile::decodeName(QByteArray::fromStdString(record.Name));
  // The name is shortened only when it is wider than the card less 10.
  if (boldMetrics.horizontalAdvance(name) > rect.width() - 10) name = ShortenedName(name, rect.width() - 10, boldMetrics);
  const int x = rect.left() + 8;
  painter.drawText(x, rect.top() + boldMetrics.ascent(), name);
  QFont normal = bold;
  normal.setBold(false);
  painter.setFont(normal);
  const QFontMetrics metrics(normal);
  const QString details = QStringLiteral("%1x%2 pixels, %3 bit   %4   %5")
                              .arg(picture.Width)
                              .arg(picture.Height)
                              .arg(picture.BitsPerPixel)
                              .arg(SizeCaption(record.Size), DateCaption(record.FileTime));
  // The details line sits one bold line height below the top, on the normal font's baseline. The
  // earlier save() lets restore() return the painter's original font.
  painter.drawText(x, rect.top() + boldMetrics.height() + metrics.ascent(), details);
  painter.restore();
}

}  // namespace orvane
