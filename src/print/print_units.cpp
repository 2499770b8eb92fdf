/*
 * Converts lengths between printer pixels, layout pixels at 96 per inch, preview pixels at 40 per
 * inch and the inch or centimetre values shown to the user, rounding each result through
 * RoundHalfEven.
 */
#include "print/print_units.h"

#include "common/rounding.h"

namespace orvane {

PictureSize PreviewPageSize(const PrinterPage& printer) {
  // When the vertical resolution is missing it takes the horizontal one. For example, 4800
  // printable pixels at 600 dpi are 8 inches, or 320 preview pixels.
  const double dpiX = printer.dpiX > 0 ? printer.dpiX : kLayoutPixelsPerInch;
  const double dpiY = printer.dpiY > 0 ? printer.dpiY : dpiX;
  return {RoundHalfEven(printer.printableWidth / dpiX * kPreviewPixelsPerInch),
          RoundHalfEven(printer.printableHeight / dpiY * kPreviewPixelsPerInch)};
}

PictureSize PreviewSizeOf(PictureSize pixels) {
  // A 240-pixel picture gives 240 / 2.4 = 100 preview pixels, which is 2.5 inches, the same as 240
  // pixels at 96 per inch.
  return {RoundHalfEven(pixels.width / kPreviewScale), RoundHalfEven(pixels.height / kPreviewScale)};
}

LayoutRect OutputRect(const LayoutRect& onPage, double dpiX, double dpiY) {
  // At 600 dpi the factor is 600 / 96 * 2.4 = 15, so a left of 40 preview pixels (one inch)
  // becomes 600 output pixels.
  const double x = dpiX / kLayoutPixelsPerInch * kPreviewScale;
  const double y = dpiY / kLayoutPixelsPerInch * kPreviewScale;
  return {RoundHalfEven(onPage.left * x), RoundHalfEven(onPage.top * y), RoundHalfEven(onPage.width * x),
          RoundHalfEven(onPage.height * y)};
}

double PreviewToUnit(int previewPixels, LengthUnit unit) {
  const double inches = static_cast<double>(previewPixels) / kPreviewPixelsPerInch;
  return unit == LengthUnit::kCentimetre ? inches * kCentimetresPerInch : inches;
}

int UnitToPreview(double value, LengthUnit unit) {
  const double k = unit == LengthUnit::kCentimetre ? kInchesPerCentimetre : 1.0;
  // With 2.54 cm, 2.54 * 40 * 0.3937… comes back to 40 preview pixels.
  return RoundHalfEven(value * kPreviewPixelsPerInch * k);
}

double ConvertUnit(double value, LengthUnit from, LengthUnit to) {
  if (from == to) return value;
  // With only two units, unequal units mean converting inches to centimetres or the reverse.
  return to == LengthUnit::kCentimetre ? value * kCentimetresPerInch : value / kCentimetresPerInch;
}

}  // namespace orvane
