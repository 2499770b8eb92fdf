/*
 * Checks a picture's claimed size against the limits and the file's size, and packs 8-bit
 * interleaved rows of one to four channels into a new 24-bit picture, compositing any alpha on
 * white.
 */
#include "imaging/formats/rgb_rows.h"

#include "imaging/claimed_size.h"

namespace orvane {

bool AdmitsClaimedPicture(std::uint64_t fileBytes, std::int64_t width, std::int64_t height,
                          const ImageLimits& limits) {
  if (!limits.admits(width, height)) return false;
  // admits has already run, so width and height are positive and within the limits before they are
  // cast to unsigned; the width is counted at 3 bytes, what a 24-bit pixel takes.
  const std::uint64_t claimed = SaturatingProduct(static_cast<std::uint64_t>(width) * 3,
                                                  static_cast<std::uint64_t>(height));
  return CompressedDataSuffices(fileBytes, kModernCodecExpansion, claimed);
}

Result<PackedDib, ImagingError> PackRgbRows(const std::uint8_t* pixels, std::size_t rowBytes, std::int32_t width,
                                            std::int32_t height, int channels, const ImageLimits& limits) {
  if (!pixels || channels < 1 || channels > 4) return Fail(ImagingError::kUnsupported);
  // Each source row must hold width times channels bytes: a 100-pixel RGBA row needs at least 400,
  // or reading it would run past the row.
  if (!limits.admits(width, height) || rowBytes < static_cast<std::size_t>(width) * channels) {
    return Fail(ImagingError::kTooLarge);
  }
  PackedDib dib = NewDib({}, width, height, 24, limits);
  if (dib.empty()) return Fail(ImagingError::kTooLarge);
  for (std::int32_t y = 0; y < height; ++y) {
    const std::uint8_t* in = pixels + static_cast<std::size_t>(y) * rowBytes;
    std::uint8_t* out = dib.row(y);
    for (std::int32_t x = 0; x < width; ++x, in += channels, out += 3) {
      // Grey sources copy their one value into all three outputs; colour sources are written blue,
      // green, red, so out[0] takes in[2].
      const bool grey = channels <= 2;
      // Alpha is the last channel of 2 and 4 channel sources; otherwise 255, which leaves each
      // colour as it is.
      const unsigned alpha = channels == 2 || channels == 4 ? in[channels - 1] : 255u;
      // On white: c * a + 255 * (255 - a), over 255 and rounded.
      const auto over = [alpha](unsigned c) {
        // Alpha 255 gives (c * 255 + 127) / 255 = c; alpha 0 gives 255, white; c 0 at alpha 128
        // gives (32385 + 127) / 255 = 127.
        return static_cast<std::uint8_t>((c * alpha + 255u * (255u - alpha) + 127u) / 255u);
      };
      out[0] = over(in[grey ? 0 : 2]);
      out[1] = over(in[grey ? 0 : 1]);
      out[2] = over(in[0]);
    }
  }
  return dib;
}

}  // namespace orvane
