/*
 * Reads the first frame of a JPEG XL file with libjxl into a packed DIB. The decoder runs as an
 * event loop over the whole file held in memory. Basic info drives the size check and channel
 * layout, and the colour event asks for sRGB output, keeping a profile only when the data are not
 * sRGB. The buffer event allocates the pixels, and the full-image event packs, converts and
 * returns them. Any other event, including success before a frame, ends as kCorrupt.
 */
#include "imaging/formats/jxl_reader.h"

#include <jxl/decode.h>
#include <jxl/encode.h>

#include <memory>
#include <vector>

#include "imaging/file_bytes.h"
#include "imaging/formats/icc_to_srgb.h"
#include "imaging/formats/rgb_rows.h"

namespace orvane {
namespace {

struct DecoderDestroy {
  void operator()(JxlDecoder* decoder) const { JxlDecoderDestroy(decoder); }
};

bool IsSrgb(const JxlColorEncoding& encoding) {
  return encoding.color_space == JXL_COLOR_SPACE_RGB && encoding.white_point == JXL_WHITE_POINT_D65 &&
         encoding.primaries == JXL_PRIMARIES_SRGB && encoding.transfer_function == JXL_TRANSFER_FUNCTION_SRGB;
}

// The profile of the decoded pixels, when they are not sRGB already.
std::vector<std::uint8_t> DataProfile(JxlDecoder* decoder) {
  // When the data's colour space can be described as an encoding and it is sRGB, no profile is
  // needed.
  JxlColorEncoding encoding;
  if (JxlDecoderGetColorAsEncodedProfile(decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA, &encoding) ==
          JXL_DEC_SUCCESS &&
      IsSrgb(encoding)) {
    return {};
  }
  std::size_t size = 0;
  // Otherwise the ICC profile of the output data is fetched; any failure gives an empty vector,
  // which means no conversion.
  if (JxlDecoderGetICCProfileSize(decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA, &size) != JXL_DEC_SUCCESS) {
    return {};
  }
  std::vector<std::uint8_t> profile(size);
  if (JxlDecoderGetColorAsICCProfile(decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA, profile.data(), size) !=
      JXL_DEC_SUCCESS) {
    return {};
  }
  return profile;
}

}  // namespace

ModernReadResult ReadJxlPicture(const std::string& path, const PictureRequest& request) {
  auto bytes = ReadFileBytes(path, request.limits.maxAllocation);
  if (!bytes) return Fail(bytes.error());
  std::unique_ptr<JxlDecoder, DecoderDestroy> decoder(JxlDecoderCreate(nullptr));
  if (!decoder) return Fail(ImagingError::kCorrupt);
  JxlDecoder* dec = decoder.get();
  if (JxlDecoderSubscribeEvents(dec, JXL_DEC_BASIC_INFO | JXL_DEC_COLOR_ENCODING | JXL_DEC_FULL_IMAGE) !=
          JXL_DEC_SUCCESS ||
      JxlDecoderSetInput(dec, bytes->data(), bytes->size()) != JXL_DEC_SUCCESS) {
    return Fail(ImagingError::kCorrupt);
  }
  // All input is given at once, so NEED_MORE_INPUT can only mean a truncated file.
  JxlDecoderCloseInput(dec);

  JxlBasicInfo info{};
  // Starts as three 8-bit channels, tightly packed; the basic-info event sets the real count
  // before any buffer is sized.
  JxlPixelFormat format{3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
  std::vector<std::uint8_t> pixels, profile;
  for (;;) {
    switch (JxlDecoderProcessInput(dec)) {
      case JXL_DEC_BASIC_INFO: {
        if (JxlDecoderGetBasicInfo(dec, &info) != JXL_DEC_SUCCESS) return Fail(ImagingError::kCorrupt);
        if (!AdmitsClaimedPicture(bytes->size(), info.xsize, info.ysize, request.limits)) {
          return Fail(ImagingError::kTooLarge);
        }
        const bool grey = info.num_color_channels == 1;
        const bool alpha = info.alpha_bits > 0;
        // Grey takes one channel and alpha adds one, so grey with alpha is 2 and RGBA is 4.
        format.num_channels = (grey ? 1u : 3u) + (alpha ? 1u : 0u);
        break;
      }
      case JXL_DEC_COLOR_ENCODING: {
        JxlColorEncoding srgb;
        // Asking for sRGB before decoding lets libjxl render into sRGB where it can; DataProfile
        // then reports what the data actually are.
        JxlColorEncodingSetToSRGB(&srgb, info.num_color_channels == 1 ? JXL_TRUE : JXL_FALSE);
        JxlDecoderSetPreferredColorProfile(dec, &srgb);
        profile = DataProfile(dec);
        break;
      }
      case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
        std::size_t size = 0;
        // A failed size query or a buffer over maxAllocation is refused as kTooLarge.
        if (JxlDecoderImageOutBufferSize(dec, &format, &size) != JXL_DEC_SUCCESS ||
            static_cast<std::int64_t>(size) > request.limits.maxAllocation) {
          return Fail(ImagingError::kTooLarge);
        }
        pixels.assign(size, 0);
        if (JxlDecoderSetImageOutBuffer(dec, &format, pixels.data(), size) != JXL_DEC_SUCCESS) {
          return Fail(ImagingError::kCorrupt);
        }
        break;
      }
      case JXL_DEC_FULL_IMAGE: {
        // The first frame is enough; orientation is already applied, so the sides may be swapped.
        const bool swapped = info.orientation >= JXL_ORIENT_TRANSPOSE;
        // Orientations from transpose onward swap the sides: a 1000 x 600 frame stored turned by a
        // quarter yields 600 x 1000.
        const auto width = static_cast<std::int32_t>(swapped ? info.ysize : info.xsize);
        const auto height = static_cast<std::int32_t>(swapped ? info.xsize : info.ysize);
        // With zero alignment, rows are packed with no padding, so the stride is width times
        // channels.
        auto dib = PackRgbRows(pixels.data(), static_cast<std::size_t>(width) * format.num_channels, width, height,
                               static_cast<int>(format.num_channels), request.limits);
        if (!dib) return Fail(dib.error());
        ConvertProfileToSrgb(*dib, profile);
        ModernPicture picture;
        picture.width = width;
        picture.height = height;
        // Records bits per sample times the channels output: 8-bit RGB is 24, and 16-bit RGBA is
        // 64.
        picture.bits = static_cast<int>(info.bits_per_sample * format.num_channels);
        picture.dib = std::move(*dib);
        // libjxl decodes at full size here, so a reduced load is always shrunk afterwards.
        picture.shrink = !request.fullSize;
        return picture;
      }
      case JXL_DEC_SUCCESS:
      case JXL_DEC_NEED_MORE_INPUT:
      case JXL_DEC_ERROR:
      default: return Fail(ImagingError::kCorrupt);
    }
  }
}

}  // namespace orvane
