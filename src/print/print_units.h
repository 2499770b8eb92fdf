#pragma once

#include <cstdint>

#include "imaging/fit_size.h"

namespace orvane {

// The layout works at 96 pixels per inch shrunk 2.4 times: 40 preview pixels
// make an inch whatever the screen, so what the page shows is what prints.
inline constexpr double kPreviewScale = 2.4;
inline constexpr int kPreviewPixelsPerInch = 40;
inline constexpr int kLayoutPixelsPerInch = 96;
inline constexpr double kCentimetresPerInch = 2.54;
inline constexpr double kInchesPerCentimetre = 0.3937007874015748;

enum class LengthUnit { kInch = 0, kCentimetre = 1 };

// What the layout needs of a printer: its resolution and its printable area.
struct PrinterPage {
  int dpiX = 96;
  int dpiY = 96;
  std::int32_t printableWidth = 0;  // printer pixels
  std::int32_t printableHeight = 0;
};

struct LayoutRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
  bool contains(const LayoutRect& other) const {
    return other.left >= left && other.top >= top && other.right() <= right() && other.bottom() <= bottom();
  }
  friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

struct LayoutPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const LayoutPoint&, const LayoutPoint&) = default;
};

// The page in preview pixels; a printer that reports no horizontal
// resolution counts as 96 dots per inch.
PictureSize PreviewPageSize(const PrinterPage& printer);

// The natural preview size of a picture: its pixels as if at 96 per inch.
PictureSize PreviewSizeOf(PictureSize pixels);

// A rectangle of the page (offset from the page's top-left, preview pixels)
// in the pixels of an output of `dpiX` x `dpiY` dots per inch.
LayoutRect OutputRect(const LayoutRect& onPage, double dpiX, double dpiY);

// A preview length in the unit shown to the user, and back.
double PreviewToUnit(int previewPixels, LengthUnit unit);
int UnitToPreview(double value, LengthUnit unit);
// A shown value converted between the units.
double ConvertUnit(double value, LengthUnit from, LengthUnit to);

}  // namespace orvane
