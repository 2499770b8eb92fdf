#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>

#include "options/options_values.h"

namespace orvane {

// How the sample of the thumbnail grid looks.
struct ThumbSampleLook {
  ThumbSize size;
  int frame = 6;
  CaptionLines captions;
  bool showFrames = true;
  QColor back;
  QColor text;
};

inline constexpr int kThumbSampleSide = 228;
inline constexpr int kSampleCaptionLine = 12;

// The built-in 96 × 72 picture the sample cells show.
const QImage& SamplePicture();

// Draws the sample of the thumbnail grid: cells of the given look from two
// pixels in, as many as cover the sample, each with the sample picture and
// the caption lines switched on; a sunken edge around the whole.
QImage DrawThumbSample(const ThumbSampleLook& look, const QPalette& palette, const QFont& font,
                       int side = kThumbSampleSide);

}  // namespace orvane
