/*
 * Converts between the program's packed pictures or bitmaps and QImage. Both ToQImage overloads
 * feed rows into one template, which expands each row of any depth to blue, green, red bytes and
 * repacks them as RGB32 pixels. The reverse direction first converts any QImage to RGB32 and then
 * writes 24-bit rows. The bitmap path goes through that packed picture.
 */
#include "imaging/draw/qimage_conversion.h"

#include <vector>

#include "imaging/bitmap_conversion.h"
#include "imaging/pixel_rows.h"

namespace orvane {
namespace {

template <typename RowOf>
QImage ImageFromRows(std::int32_t width, std::int32_t height, int bits, std::span<const RgbQuad> palette,
                     RowOf rowOf) {
  QImage image(width, height, QImage::Format_RGB32);
  // QImage gives a null image when it cannot allocate; that null image is returned as is, so
  // callers see the failure.
  if (image.isNull()) return image;
  // One row buffer of width x 3 bytes is reused for every row.
  std::vector<std::uint8_t> bgr(static_cast<std::size_t>(width) * 3);
  for (std::int32_t y = 0; y < height; ++y) {
    ExpandRowToBgr(rowOf(y), bits, palette, width, bgr.data());
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (std::int32_t x = 0; x < width; ++x) out[x] = qRgb(bgr[3 * x + 2], bgr[3 * x + 1], bgr[3 * x]);
  }
  return image;
}

}  // namespace

QImage ToQImage(const PackedDib& dib) {
  if (dib.empty()) return {};
  return ImageFromRows(dib.width(), dib.height(), dib.bitsPerPixel(), dib.colourTable(),
                       [&](std::int32_t y) { return dib.row(y); });
}

QImage ToQImage(const Bitmap& bitmap) {
  if (bitmap.empty()) return {};
  // 15-bit bitmaps are expanded as 16-bit rows.
  const int bits = bitmap.bitsPerPixel() == 15 ? 16 : bitmap.bitsPerPixel();
  return ImageFromRows(bitmap.width(), bitmap.height(), bits, bitmap.palette(),
                       [&](std::int32_t y) { return bitmap.row(y); });
}

PackedDib DibFromQImage(const QImage& image) {
  if (image.isNull()) return {};
  // Converting to RGB32 first lets every pixel be read as one QRgb, whatever the source format;
  // alpha is dropped.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  PackedDib dib = NewDib({}, rgb.width(), rgb.height(), 24);
  if (dib.empty()) return dib;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    std::uint8_t* out = dib.row(y);
    for (int x = 0; x < rgb.width(); ++x, out += 3) {
      out[0] = static_cast<std::uint8_t>(qBlue(in[x]));
      out[1] = static_cast<std::uint8_t>(qGreen(in[x]));
      out[2] = static_cast<std::uint8_t>(qRed(in[x]));
    }
  }
  return dib;
}

Bitmap BitmapFromQImage(const QImage& image) { return BitmapFromDib(DibFromQImage(image)); }

}  // namespace orvane
