#pragma once

#include <QRect>
#include <array>

#include "media/skin_button.h"

// The top bar's skin picture (800 × 258) and the button table laid out on it.
// The drawer, the main window's frame and the skin generator all read it.
namespace orvane::top_bar {

inline constexpr int kDesignWidth = 800;
inline constexpr int kHeight = 86;
inline constexpr int kTitleStripHeight = 18;
inline constexpr int kSkinWidth = 800;
inline constexpr int kSkinHeight = 258;

// Bands of the skin, by their y offset.
inline constexpr int kBandNormal = 0;
inline constexpr int kBandHover = 86;    // also the "on" look of the layout toggles
inline constexpr int kBandPressed = 172; // also the "off" look of the layout toggles

struct ButtonEntry {
  const char* hint;
  QRect home;
};

inline constexpr int kButtonCount = 22;
inline constexpr int kFirstRightAnchored = 7;
inline constexpr int kLastRightAnchored = 13;
inline constexpr int kFirstTitleButton = 14;
inline constexpr int kLastTitleButton = 18;
inline constexpr int kToggleFolder = 19;
inline constexpr int kTogglePreview = 20;
inline constexpr int kToggleThumbnails = 21;
inline constexpr int kRightAnchoredWidth = 30;

inline constexpr std::array<ButtonEntry, kButtonCount> kButtons = {{
    {"Save edited image", EdgeRect(10, 31, 44, 63)},
    {"Print preview", EdgeRect(44, 31, 78, 63)},
    {"Open using the default application", EdgeRect(78, 31, 112, 63)},
    {"Copy image to clipboard", EdgeRect(121, 31, 155, 63)},
    {"Rename files", EdgeRect(155, 31, 189, 63)},
    {"Convert format", EdgeRect(189, 31, 223, 63)},
    {"Delete files", EdgeRect(234, 31, 268, 63)},
    {"Full screen preview", EdgeRect(532, 32, 562, 64)},
    {"Full screen mosaic", EdgeRect(566, 32, 596, 64)},
    {"Tag or untag the selected files", EdgeRect(621, 32, 651, 64)},
    {"List tagged files", EdgeRect(655, 32, 685, 64)},
    {"Smaller thumbnails", EdgeRect(689, 32, 719, 64)},
    {"Bigger thumbnails", EdgeRect(723, 32, 753, 64)},
    {"Sorting options", EdgeRect(757, 32, 787, 64)},
    {"", EdgeRect(9, 4, 41, 18)},
    {"", EdgeRect(44, 4, 76, 18)},
    {"", EdgeRect(84, 4, 116, 18)},
    {"", EdgeRect(132, 4, 164, 18)},
    {"", EdgeRect(180, 4, 212, 18)},
    {"Show or hide Folder tree", EdgeRect(12, 68, 58, 84)},
    {"Show or hide Preview area", EdgeRect(60, 68, 104, 84)},
    {"Show or hide Thumbnail area", EdgeRect(103, 68, 150, 84)},
}};

// Horizontal pieces of the bar: the left part and the right part are copied,
// the two strips between them stretched, the centre piece copied.
inline constexpr int kLeftPartWidth = 268;
inline constexpr int kRightPartX = 532;
inline constexpr int kRightPartWidth = 268;
inline constexpr int kStretchStripA = 268;
inline constexpr int kStretchStripB = 460;
inline constexpr int kStretchStripWidth = 72;
inline constexpr int kCentrePieceX = 328;
inline constexpr int kCentrePieceWidth = 144;

// The title strip's text (the shown folder): design position and clip.
inline constexpr QRect kCaptionClip = EdgeRect(452, 4, 746, 18);

// Pieces of the pressed band used by the rest of the frame: the status bar
// and folder pane foot strip, and the tile of the left border.
inline constexpr QRect kStatusStrip = QRect(12, 172, 788, 22);
inline constexpr QRect kBorderTile = QRect(10, 172, 12, 28);
// The left border's tiles start this far down, inside the top band.
inline constexpr int kBorderTop = 84;
// Background of the owner-drawn layout menu's items.
inline constexpr QRect kMenuStrip = QRect(120, 90, 96, 16);

// Hot spots of the bar: the layout menu (left, fixed) and the folder history
// (right end of the title strip, anchored to the right edge).
inline constexpr QRect kLayoutMenuSpot = EdgeRect(154, 68, 174, 84);
inline constexpr QRect kHistorySpot = EdgeRect(752, 2, 788, 17);

}  // namespace orvane::top_bar
