#pragma once

#include <cstdint>
#include <span>

class QPainter;
class QRect;

namespace orvane {

// Draws JPEG (first byte 255) or BMP ("B") bytes held in memory unscaled with
// their top-left corner at the rectangle's; anything else draws nothing.
void DrawEncodedPicture(std::span<const std::uint8_t> bytes, QPainter& painter, const QRect& rect);

}  // namespace orvane
