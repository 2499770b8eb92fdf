/*
 * Turns one FlashPix tile, JPEG or raw, into a fixed 64 x 64 blue, green, red buffer and copies it
 * into the picture. Each decoder first clears the buffer, so pixels the data does not reach stay
 * black. A JPEG tile's colour is converted either by the JPEG layer or here, depending on the
 * channel count and the tile's colour flag.
 */
#include "imaging/flashpix/flashpix_tile.h"

#include <algorithm>
#include <cstring>

#include "common/rounding.h"

namespace orvane {
namespace {

std::uint8_t Clamp(double value) {
  // Rounds half to even, then clamps to 0..255.
  return static_cast<std::uint8_t>(std::clamp<long>(static_cast<long>(RoundHalfEven(value)), 0, 255));
}

// FlashPix YCbCr is the JFIF one (ITU-R BT.601, full range).
void YCbCrToBgr(std::uint8_t* p) {
  // Converts in place, reading Y, Cb, Cr and writing blue, green, red. For example, Y 128, Cb 128,
  // Cr 200 gives red 228.944, rounded to 229, green 76.58, rounded to 77, and blue 128.
  const double y = p[0];
  const double cb = p[1] - 128.0;
  const double cr = p[2] - 128.0;
  const std::uint8_t red = Clamp(y + 1.402 * cr);
  const std::uint8_t green = Clamp(y - 0.344136 * cb - 0.714136 * cr);
  const std::uint8_t blue = Clamp(y + 1.772 * cb);
  p[0] = blue;
  p[1] = green;
  p[2] = red;
}

}  // namespace

bool DecodeJpegTile(std::span<const std::uint8_t> data, const FlashPixTile& tile, std::uint32_t channels,
                    const JpegTables* tables, FlashPixTilePixels& pixels) {
  ImageLimits limits;
  limits.maxWidth = kFlashPixTileSide;
  limits.maxHeight = kFlashPixTileSide;
  JpegDecoder decoder(limits);
  if (decoder.OpenMemory(data, tile.sharedTables() ? tables : nullptr) != JpegStatus::kOk) return false;
  JpegParameters parameters;
  if (decoder.ReadParameters(&parameters, false) != JpegStatus::kOk) return false;
  const PictureSize size = decoder.OutputSize(1);
  if (size.width > kFlashPixTileSide || size.height > kFlashPixTileSide) return false;
  // Three-channel data with colour conversion is YCbCr, which the JPEG
  // layer turns into blue, green, red itself. Four-channel YCbCr with
  // opacity and data without conversion come as stored and are turned here.
  const bool layerConverts = tile.convertsColour() && channels != 4;
  pixels.fill(0);
  // Rows are 192 bytes apart, the width of a full tile.
  const JpegRows rows{pixels.data(), kFlashPixTileSide * 3};
  const JpegStatus status =
      decoder.ReadImage(1, layerConverts ? JpegConversion::kToBgr : JpegConversion::kAsStored, rows);
  // Data errors are accepted, keeping whatever rows were decoded.
  if (status != JpegStatus::kOk && status != JpegStatus::kDataError) return false;
  // With fewer than three channels, or when the layer has already converted, the buffer is left as
  // decoded.
  if (layerConverts || channels < 3) return true;
  for (std::size_t i = 0; i < pixels.size(); i += 3) {
    if (tile.convertsColour()) {
      YCbCrToBgr(&pixels[i]);
    } else {
      std::swap(pixels[i], pixels[i + 2]);
    }
  }
  return true;
}

void DecodeRawTile(std::span<const std::uint8_t> data, std::uint32_t channels, FlashPixTilePixels& pixels) {
  pixels.fill(0);
  // A 1000-byte, 3-channel tile gives 333 pixels; the rest of the 4096 stay black.
  const std::size_t count = std::min<std::size_t>(data.size() / channels, pixels.size() / 3);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* in = data.data() + i * channels;
    std::uint8_t* out = pixels.data() + i * 3;
    if (channels >= 3) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
    } else {
      // One or two channels become grey from the first byte.
      out[0] = out[1] = out[2] = in[0];
    }
  }
}

void PaintTile(const FlashPixTilePixels& pixels, std::int32_t x, std::int32_t y, Bitmap& picture) {
  // Clipped at the picture edge: a width of 100 with x at 64 copies 36 columns.
  const std::int32_t columns = std::min(kFlashPixTileSide, picture.width() - x);
  const std::int32_t rows = std::min(kFlashPixTileSide, picture.height() - y);
  if (columns <= 0 || rows <= 0) return;
  for (std::int32_t r = 0; r < rows; ++r) {
    std::memcpy(picture.row(y + r) + static_cast<std::size_t>(x) * 3,
                pixels.data() + static_cast<std::size_t>(r) * kFlashPixTileSide * 3,
                static_cast<std::size_t>(columns) * 3);
  }
}

}  // namespace orvane
