/*
 * Compresses a PackedDib to JPEG through the guarded libjpeg wrappers. Both entry points share
 * Compress and differ only in the destination they attach. EncodeJpeg uses a doubling malloc'd
 * block, which it copies out and frees. EncodeJpegInto uses the caller's fixed buffer, and running
 * out of room fails the encode.
 */
#include "imaging/jpeg/jpeg_encoder.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "imaging/jpeg/jpeg_guarded_calls.h"
#include "imaging/pixel_rows.h"

namespace orvane {
namespace {

std::vector<std::uint8_t>& ScratchRow() {
  thread_local std::vector<std::uint8_t> row;
  return row;
}

// Runs one compression into whatever destination `attach` installs.
template <typename Attach>
bool Compress(const PackedDib& dib, int quality, JpegComponents components, Attach attach) {
  const int bits = dib.bitsPerPixel();
  // An empty picture or an unsupported depth fails before libjpeg is touched.
  if (dib.empty() || (bits != 24 && bits != 8 && bits != 4 && bits != 1)) return false;
  jpeg_compress_struct cinfo{};
  orvane_jpeg_error error{};
  cinfo.err = orvane_jpeg_error_init(&error);
  if (orvane_jpeg_create_compress(&cinfo) != 0) return false;
  const bool grey = components == JpegComponents::kGrey;
  cinfo.image_width = static_cast<JDIMENSION>(dib.width());
  cinfo.image_height = static_cast<JDIMENSION>(dib.height());
  cinfo.input_components = grey ? 1 : 3;
  cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
  // The destination is attached before set_defaults and start_compress. The chain stops at the
  // first failure, and ok gates every later step.
  bool ok = attach(&cinfo) && orvane_jpeg_set_defaults(&cinfo, std::clamp(quality, 1, 100)) == 0 &&
            orvane_jpeg_start_compress(&cinfo) == 0;
  std::vector<std::uint8_t>& scratch = ScratchRow();
  // Only 24-bit colour rows go to libjpeg as they are. Palette rows are expanded through the
  // colour table, and grey output converts the expanded row in place, so scratch needs 3 * width
  // bytes either way.
  const bool direct = bits == 24 && !grey;
  if (!direct) scratch.resize(static_cast<std::size_t>(dib.width()) * 3);
  for (std::int32_t y = 0; ok && y < dib.height(); ++y) {
    JSAMPROW row = const_cast<std::uint8_t*>(dib.row(y));
    if (!direct) {
      ExpandRowToBgr(dib.row(y), bits, dib.colourTable(), dib.width(), scratch.data());
      if (grey) BgrRowToGrey(scratch.data(), dib.width(), scratch.data());
      row = scratch.data();
    }
    ok = orvane_jpeg_write_scanlines(&cinfo, &row, 1) == 0;
  }
  ok = ok && orvane_jpeg_finish_compress(&cinfo) == 0;
  // The compressor is destroyed on every path, including a failed attach or write.
  jpeg_destroy_compress(&cinfo);
  return ok;
}

}  // namespace

Result<std::vector<std::uint8_t>, ImagingError> EncodeJpeg(const PackedDib& dib, int quality,
                                                           JpegComponents components) {
  orvane_jpeg_grow_dest dest{};
  const bool ok = Compress(dib, quality, components, [&](j_compress_ptr cinfo) {
    return orvane_jpeg_grow_dest_init(cinfo, &dest) == 0;
  });
  // The grown block is freed however Compress ended.
  std::unique_ptr<unsigned char, void (*)(void*)> owned(dest.buffer, std::free);
  if (!ok || !dest.buffer) return Fail(ImagingError::kCannotWrite);
  return std::vector<std::uint8_t>(dest.buffer, dest.buffer + orvane_jpeg_grow_dest_used(&dest));
}

std::size_t EncodeJpegInto(const PackedDib& dib, int quality, std::span<std::uint8_t> buffer) {
  orvane_jpeg_fixed_dest dest{};
  const bool ok = Compress(dib, quality, JpegComponents::kColour, [&](j_compress_ptr cinfo) {
    return orvane_jpeg_fixed_dest_init(cinfo, &dest, buffer.data(), buffer.size()) == 0;
  });
  // Overflowing the buffer makes libjpeg fail, so 0 covers both no room and a picture that cannot
  // be encoded.
  return ok ? orvane_jpeg_fixed_dest_used(&dest) : 0;
}

}  // namespace orvane
