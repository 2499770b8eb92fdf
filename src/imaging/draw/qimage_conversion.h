#pragma once

#include <QImage>

#include "imaging/bitmap.h"
#include "imaging/packed_dib.h"

namespace orvane {

// Pictures handed to the GUI: packed pictures and bitmaps of any depth become
// RGB32 images (the format QPainter draws fastest); images come back as 24 bits.
QImage ToQImage(const PackedDib& dib);
QImage ToQImage(const Bitmap& bitmap);
PackedDib DibFromQImage(const QImage& image);
Bitmap BitmapFromQImage(const QImage& image);

}  // namespace orvane
