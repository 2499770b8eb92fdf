#pragma once

#include <functional>
#include <string>

#include "imaging/picture_load_context.h"

class QPainter;
class QRect;

namespace orvane {

// Draws a file's two information lines into a rectangle (the grid's painter).
using CardInfoPainter = std::function<void(QPainter& painter, int index, const QRect& rect)>;

// The enlarged picture card drawn over the thumbnail area: the picture at
// three quarters of `rect`, framed in black with an information band below
// it and a shadow in the painter's brush.
void DrawPictureCard(const std::string& fileName, int index, QPainter& painter, const QRect& rect,
                     const CardInfoPainter& drawInfo, PictureLoadContext& context);

}  // namespace orvane
