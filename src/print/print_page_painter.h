#pragma once

#include <QFont>
#include <QImage>

#include <functional>

#include "print/print_captions.h"
#include "print/print_layout.h"

class QPainter;

namespace orvane {

// The pixels a picture is drawn from for an output that needs `need` pixels.
using PictureForOutput = std::function<QImage(const PrintPicture& picture, PictureSize need)>;

// Paints the pictures of the shown page with their captions onto an output
// of dpiX x dpiY dots per inch whose origin is the page's top-left: printing
// and saving share it. Each picture comes down to the size it covers, so
// the output holds it at the output's resolution and no finer.
void PaintLayoutPage(QPainter& painter, const PrintLayout& layout, double dpiX, double dpiY,
                     const CaptionSettings& captions, const QFont& captionFont, const PictureForOutput& pixels);

}  // namespace orvane
