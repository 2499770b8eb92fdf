#pragma once

#include <QPoint>
#include <QRect>
#include <array>

#include "media/skin_button.h"

// The media control panel's skin picture (278 × 248, four faces of 62 rows)
// and the button tables laid out on it. The panel drawer, its hosts and the
// skin generator all read it.
namespace orvane::media_panel {

inline constexpr int kWidth = 278;
inline constexpr int kHeight = 62;
inline constexpr int kSkinHeight = 248;

// Faces of the skin, by their y offset.
inline constexpr int kPictureFace = 0;
inline constexpr int kPicturePressed = 62;
inline constexpr int kMediaFace = 124;
inline constexpr int kMediaPressed = 186;  // also the "on" look of toggles and the slider thumbs

struct ButtonEntry {
  const char* hint;
  QRect home;
  QRect hit;  // where a press counts; the home rectangle when empty
};

inline constexpr std::array<ButtonEntry, 10> kPictureButtons = {{
    {"Zoom Out", EdgeRect(53, 7, 76, 34), {}},
    {"Zoom In", EdgeRect(76, 7, 99, 34), {}},
    {"Rotate 90 deg clockwise", EdgeRect(122, 3, 154, 34), {}},
    {"Flip Horizontal", EdgeRect(179, 7, 202, 34), {}},
    {"Flip Vertical", EdgeRect(201, 7, 224, 34), {}},
    {"Zoom", EdgeRect(118, 43, 162, 61), {}},
    {"view options", EdgeRect(196, 43, 228, 61), {}},
    {"Previous item", EdgeRect(84, 46, 114, 61), {}},
    {"Next item", EdgeRect(166, 46, 196, 61), {}},
    {"", EdgeRect(52, 46, 84, 61), {}},
}};

inline constexpr std::array<ButtonEntry, 10> kMediaButtons = {{
    {"Play or Pause Media", EdgeRect(44, 7, 74, 39), {}},
    {"Stop", EdgeRect(75, 7, 105, 39), {}},
    {"", EdgeRect(108, 3, 130, 26), EdgeRect(108, 3, 224, 26)},
    {"", EdgeRect(180, 29, 190, 41), EdgeRect(120, 29, 186, 41)},
    {"Mute volume", EdgeRect(209, 24, 230, 43), {}},
    {"Repeat mode", EdgeRect(51, 46, 83, 60), {}},
    {"Playlist mode", EdgeRect(85, 46, 115, 60), {}},
    {"Switch to Fullscreen", EdgeRect(115, 46, 163, 60), {}},
    {"Play media in separate window", EdgeRect(167, 46, 195, 60), {}},
    {"Play Options", EdgeRect(196, 46, 228, 60), {}},
}};

// The position track, restored from the media face before the thumb is drawn.
inline constexpr QRect kTrackStrip = QRect(106, 2, 128, 24);
inline constexpr int kPositionThumbHome = 108;
inline constexpr int kPositionThumbLast = 203;
inline constexpr QRect kPositionThumb = QRect(108, 3, 22, 23);
inline constexpr int kVolumeThumbHome = 180;  // full volume
inline constexpr int kVolumeThumbSilent = 120;
inline constexpr QRect kVolumeThumb = QRect(180, 29, 10, 12);

// Where the zoom caption is written on the picture face (black brush, aqua text).
inline constexpr int kCaptionTop = 47;
inline constexpr int kCaptionCentreWidth = 280;

// The panel's outline: the window region of its host panel.
inline constexpr std::array<QPoint, 10> kOutline = {{
    {0, 0}, {278, 0}, {278, 10}, {240, 46}, {231, 46}, {224, 62}, {54, 62}, {47, 46}, {38, 46}, {0, 10},
}};

}  // namespace orvane::media_panel
