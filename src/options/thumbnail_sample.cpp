/*
 * Paints the Options dialog's preview of the thumbnail grid. SamplePicture draws a small landscape
 * once and keeps it for the life of the process. DrawThumbSample sizes its cells from a
 * ThumbSampleLook and fills the square with copies of that picture, each with its frame margin, an
 * optional raised edge and the enabled caption lines.
 */
#include "options/thumbnail_sample.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStringList>

#include "platform/draw/draw_edge.h"

namespace orvane {

const QImage& SamplePicture() {
  // The scene is drawn once, through the static's initializer, at 96 × 72. Each cell's picture
  // rect may differ in size, and drawImage scales the scene into it.
  static const QImage picture = [] {
    QImage image(96, 72, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 44);
    sky.setColorAt(0, QColor(70, 130, 200));
    sky.setColorAt(1, QColor(190, 220, 245));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 210, 80));
    painter.drawEllipse(QPointF(72, 16), 8, 8);
    painter.setBrush(QColor(70, 140, 70));
    painter.drawEllipse(QRectF(-30, 38, 100, 60));
    painter.setBrush(QColor(40, 105, 50));
    painter.drawEllipse(QRectF(34, 44, 100, 60));
    return image;
  }();
  return picture;
}

QImage DrawThumbSample(const ThumbSampleLook& look, const QPalette& palette, const QFont& font, int side) {
  QImage sample(side, side, QImage::Format_RGB32);
  sample.fill(palette.color(QPalette::Dark));
  QPainter painter(&sample);
  painter.setFont(font);

  const int width = look.size.width, height = look.size.height, m = look.frame;
  QStringList lines;
  if (look.captions.fileName) lines << QStringLiteral("Image1.jpg");
  if (look.captions.fileSize) lines << QStringLiteral("125.9 KB");
  if (look.captions.fileDate) lines << QStringLiteral("01/01/2001 17:25");
  if (look.captions.fileProperties) lines << QStringLiteral("160x140 24bit");
  // Each enabled caption field adds one fixed-height line below the picture. For example, size 96
  // × 72, frame 6 and two lines give a cell 108 wide and 72 + 12 + 24 = 108 high.
  const int captionHeight = kSampleCaptionLine * static_cast<int>(lines.size());
  const int cellWidth = width + 2 * m;
  const int cellHeight = height + 2 * m + captionHeight;
  // There is one column and one row more than fit whole, so partly shown cells reach past the edge
  // and the square is fully covered. max(…, 1) keeps the divisor above zero. Rows are counted
  // without the caption height, which can only add rows.
  const int columns = side / std::max(cellWidth, 1) + 1;
  const int rows = side / std::max(height + 2 * m, 1) + 1;

  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const QRect cell(2 + column * cellWidth, 2 + row * cellHeight, cellWidth, cellHeight);
      painter.fillRect(cell, look.back);
      if (look.showFrames) DrawEdge(painter, cell, kEdgeRaised, kEdgeRect | kEdgeSoft, palette);
      painter.setPen(look.text);
      for (int i = 0; i < lines.size(); ++i) {
        const QRect line(cell.left(), cell.top() + height + 2 * m + i * kSampleCaptionLine, cellWidth,
                         kSampleCaptionLine);
        painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter, lines[i]);
      }
      // The picture sits m pixels inside the cell. It is filled black under the image and gets a
      // sunken edge one pixel outside it.
      const QRect picture(cell.left() + m, cell.top() + m, width, height);
      painter.fillRect(picture, Qt::black);
      painter.drawImage(picture, SamplePicture());
      DrawEdge(painter, picture.adjusted(-1, -1, 1, 1), kEdgeSunken, kEdgeRect, palette);
    }
  }
  // The sunken border is drawn last, so it lies on top of any cells that run past the edge.
  DrawEdge(painter, sample.rect(), kEdgeSunken, kEdgeRect | kEdgeSoft, palette);
  return sample;
}

}  // namespace orvane
