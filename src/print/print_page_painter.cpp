/*
 * Draws one layout page onto any paint device, such as a printer or an image. Each picture's
 * preview-pixel bounds, taken relative to the page, are converted to output pixels. The picture's
 * pixels are asked for at that size and drawn into it, with the caption lines stacked below.
 */
#include "print/print_page_painter.h"

#include <QFontMetrics>
#include <QPainter>

namespace orvane {

void PaintLayoutPage(QPainter& painter, const PrintLayout& layout, double dpiX, double dpiY,
                     const CaptionSettings& captions, const QFont& captionFont, const PictureForOutput& pixels) {
  const LayoutRect& page = layout.page();
  painter.setFont(captionFont);
  // Measured on the output device, so captions keep their point size at any resolution.
  const int lineHeight = QFontMetrics(captionFont, painter.device()).height();
  for (const PrintPicture* picture : layout.PicturesOnPage(layout.shownPage())) {
    const LayoutRect onPage{picture->bounds.left - page.left, picture->bounds.top - page.top,
                            picture->bounds.width, picture->bounds.height};
    const LayoutRect out = OutputRect(onPage, dpiX, dpiY);
    const QRect target(out.left, out.top, out.width, out.height);
    // Pictures that come out empty at this resolution are skipped, and so are their captions.
    if (out.width <= 0 || out.height <= 0) continue;
    QImage image = pixels(*picture, {out.width, out.height});
    if (!image.isNull()) {
      // Only larger images are scaled down; a smaller one is stretched by drawImage into the
      // target.
      if (image.width() > out.width || image.height() > out.height) {
        image = image.scaled(out.width, out.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      }
      painter.drawImage(target, image);
    }
    const QStringList lines = PictureCaptionLines(*picture, captions);
    for (int i = 0; i < lines.size(); ++i) {
      // The very wide rectangle keeps a long caption from being cut short.
      painter.drawText(QRect(out.left, out.top + out.height + i * lineHeight, 1 << 20, lineHeight),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, lines[i]);
    }
  }
}

}  // namespace orvane
