#pragma once

#include <QString>
#include <QStringList>

#include "print/print_layout.h"

namespace orvane {

// The "Image Caption" checks: which lines go under every picture.
struct CaptionSettings {
  bool name = true;
  bool path = false;  // the name line shows the full path
  bool size = true;
  bool properties = true;

  // "Hide All" and "Show All" leave the path choice alone.
  void ShowAll(bool shown) { name = size = properties = shown; }
};

// The caption lines of a picture, top to bottom with no gaps: name (or
// path), "123.4 KB  ", "640x480 pixels, 24bit", each only when checked.
QStringList PictureCaptionLines(const PrintPicture& picture, const CaptionSettings& settings);

}  // namespace orvane
