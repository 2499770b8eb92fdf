#pragma once

namespace orvane {

// The active spots of a cell, numbered as the mouse handlers know them.
enum class HitZone : int { None = 0, Grip = 1, Corner = 2, Play = 3, Stop = 5 };

// The zone of a pane point for cells of `cellWidth` × `cellHeight` under a
// scroll offset; every cell has all zones, media or not.
HitZone HitZoneAt(int x, int y, int scrollOffset, int cellWidth, int cellHeight);

}  // namespace orvane
