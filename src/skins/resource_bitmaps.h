#pragma once

#include <QImage>

namespace orvane {

// A small bitmap of the program's resources (ResourceBitmapId); a null image
// when it is missing.
QImage LoadResourceBitmap(int id);

}  // namespace orvane
