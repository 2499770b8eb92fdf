#pragma once

class QImage;
class QPainter;

namespace orvane {

// The player's top bar, 640 pixels wide by design: the skin centred, the
// margins of a wider window filled from the skin's outer 4-pixel strips.
inline constexpr int kPlayerTopBarWidth = 640;
inline constexpr int kPlayerTopBarHeight = 68;

// Composes the bar for a window `width` wide into `dest` in one go.
void PaintPlayerTopBar(QPainter& dest, const QImage& skin, int width);

}  // namespace orvane
