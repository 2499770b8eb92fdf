#pragma once

#include <QColor>
#include <QFont>

#include "settings/thumb_geometry.h"

namespace orvane {

// How the thumbnail panes look, from the loaded settings: the cell geometry,
// the frames, the caption lines and the panes' colours and font.
struct GridAppearance {
  ThumbGeometry geometry;
  bool showFrames = true;
  CaptionLines captions;
  QColor back{240, 240, 240};
  QColor text{Qt::black};
  QFont font;
};

}  // namespace orvane
