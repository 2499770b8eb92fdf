#pragma once

#include <string>

#include "imaging/picture_load_context.h"

class QPainter;
class QRect;

namespace orvane {

// One mosaic cell: the picture loaded reduced for the box less 16 pixels,
// fitted, centred on the painter's brush inside a raised soft edge. With
// `highQuality` a larger picture is resampled smoothly (and sharpened when it
// is not indexed) instead of stretched nearest-pixel.
void DrawPictureInBox(const std::string& fileName, QPainter& painter, const QRect& box, bool highQuality,
                      PictureLoadContext& context);

}  // namespace orvane
