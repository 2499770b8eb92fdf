#include "imaging/readers/icon_reader.h"

#include <png.h>

#include <cstring>

#include "common/byte_reader.h"
#include "imaging/claimed_size.h"
#include "imaging/codec/codec_file.h"
#include "imaging/codec/dib_decoder.h"
#include "imaging/codec/png_codec.h"

namespace orvane {
namespace {

constexpr int kIconBits = 8;

struct IconEntry {
  std::int32_t width = 0, height = 0;  // as the directory lists them
  std::int64_t area = 0;
  int bits = 0;
  std::uint32_t size = 0;
  std::uint32_t offset = 0;
};

Result<IconEntry, ImagingError> BestEntry(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes);
  const std::uint16_t reserved = in.u16le();
  const std::uint16_t type = in.u16le();
  const std::uint16_t count = in.u16le();
  if (!in.ok()) return Fail(ImagingError::kTooShort);
  if (reserved != 0 || (type != 1 && type != 2) || count == 0) return Fail(ImagingError::kUnknownFormat);
  IconEntry best;
  for (std::uint16_t i = 0; i < count; ++i) {
    const int width = in.u8(), height = in.u8();
    in.skip(4);  // colour count, reserved, planes
    IconEntry entry;
    entry.bits = in.u16le();
    entry.size = in.u32le();
    entry.offset = in.u32le();
    if (!in.ok()) break;
    entry.width = width == 0 ? 256 : width;
    entry.height = height == 0 ? 256 : height;
    entry.area = std::int64_t{entry.width} * entry.height;
    if (entry.offset >= bytes.size() || entry.size == 0) continue;
    // Among equals the later image wins, as icon editors append the preferred one.
    if (entry.area > best.area || (entry.area == best.area && entry.bits >= best.bits)) best = entry;
  }
  if (best.area == 0) return Fail(ImagingError::kCorrupt);
  return best;
}

std::uint64_t ColourBytes(const DibLayout& layout) {
  return std::uint64_t{DibStoredStride(layout)} * static_cast<std::uint64_t>(layout.height);
}

// The size the image's header claims when its bytes can hold it; else the
// directory's, when those fit (a header claiming more than its entry holds is
// not believed); else no picture.
Status<ImagingError> SizeByStoredBytes(DibLayout& layout, const IconEntry& entry, std::size_t stored) {
  const std::uint64_t pixels = stored > layout.pixelOffset ? stored - layout.pixelOffset : 0;
  if (ColourBytes(layout) <= pixels) return {};
  DibLayout listed = layout;
  listed.width = entry.width;
  listed.height = entry.height;
  if (ColourBytes(listed) <= pixels) {
    layout = listed;
    return {};
  }
  if (!StoredRowsSuffice(pixels, ColourBytes(layout))) return Fail(ImagingError::kCorrupt);
  return {};
}

// Where a colour profile is stored in place of the mask, the image has no mask.
bool ProfileOverlaps(std::span<const std::uint8_t> image, const DibLayout& layout, std::size_t maskStart,
                     std::size_t maskBytes) {
  constexpr std::size_t kProfileFields = 112, kProfileHeaderSize = 124;
  if (layout.headerSize < kProfileHeaderSize) return false;
  ByteReader in(image);
  in.seek(kProfileFields);
  const std::uint64_t offset = in.u32le(), size = in.u32le();
  return in.ok() && size != 0 && offset < maskStart + maskBytes && offset + size > maskStart;
}

// A bitmap icon image: colour pixels, then a 1-bit mask whose set bits are transparent.
Result<PackedDib, ImagingError> DecodeBitmapImage(std::span<const std::uint8_t> image, const IconEntry& entry,
                                                  const ImageLimits& limits) {
  // The header's size is held against the stored bytes before the limits.
  ImageLimits anySize;
  anySize.maxWidth = anySize.maxHeight = INT32_MAX;
  anySize.maxPixels = INT64_MAX;
  auto layout = ParseDibHeader(image, 0, anySize);
  if (!layout) return Fail(layout.error());
  // The stored height covers the colour pixels and the mask.
  layout->height = layout->height / 2;
  if (layout->height <= 0 || layout->compression != kBiRgb) return Fail(ImagingError::kCorrupt);
  if (auto sized = SizeByStoredBytes(*layout, entry, image.size()); !sized) return Fail(sized.error());
  if (!limits.admits(layout->width, layout->height)) return Fail(ImagingError::kTooLarge);
  auto dib = DecodeDibPixels(image, *layout, 1, limits);
  if (!dib) return Fail(dib.error());

  const std::int32_t w = layout->width, h = layout->height;
  const std::size_t colourBytes = DibStoredStride(*layout) * static_cast<std::size_t>(h);
  const std::size_t maskStride = (static_cast<std::size_t>(w) + 31) / 32 * 4;
  const std::size_t maskStart = layout->pixelOffset + colourBytes;
  const bool hasMask = !ProfileOverlaps(image, *layout, maskStart, maskStride * static_cast<std::size_t>(h));
  bool hasAlpha = false;
  if (layout->bits == 32) {
    for (std::size_t i = layout->pixelOffset + 3; i < maskStart && i < image.size(); i += 4) {
      if (image[i] != 0) {
        hasAlpha = true;
        break;
      }
    }
  }
  for (std::int32_t y = 0; y < h; ++y) {
    const std::size_t line = static_cast<std::size_t>(h - 1 - y);
    std::uint8_t* out = dib->row(y);
    for (std::int32_t x = 0; x < w; ++x, out += 3) {
      unsigned alpha = 255;
      if (hasAlpha) {
        const std::size_t at = layout->pixelOffset + line * DibStoredStride(*layout) + 4 * static_cast<std::size_t>(x) + 3;
        alpha = at < image.size() ? image[at] : 255;
      } else if (hasMask) {
        const std::size_t at = maskStart + line * maskStride + static_cast<std::size_t>(x) / 8;
        if (at < image.size() && (image[at] >> (7 - x % 8)) & 1) alpha = 0;
      }
      for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>((out[c] * alpha + 255 * (255 - alpha) + 127) / 255);
    }
  }
  return dib;
}

}  // namespace

ReadResult DecodeIcon(std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
  auto entry = BestEntry(bytes);
  if (!entry) return Fail(entry.error());
  // A listed size too small for any image header is not believed: the image runs to the file's end.
  constexpr std::uint32_t kSmallestImage = 40;
  const std::size_t stored = entry->size < kSmallestImage ? bytes.size() - entry->offset : entry->size;
  const auto image = bytes.subspan(entry->offset, std::min<std::size_t>(stored, bytes.size() - entry->offset));
  const bool png = image.size() >= 8 && png_sig_cmp(image.data(), 0, 8) == 0;
  return PictureWithBits(png ? rdpngstreamdib(image, limits) : DecodeBitmapImage(image, *entry, limits), kIconBits);
}

ReadResult ReadIcon(const std::string& path, const ImageLimits& limits) {
  auto bytes = ReadCodecFile(path, limits);
  if (!bytes) return Fail(bytes.error());
  return DecodeIcon(*bytes, limits);
}

}  // namespace orvane
