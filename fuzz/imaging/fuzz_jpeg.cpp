// The JPEG layer: parameters, every reduction, both conversions, and the
// abbreviated form with tables from a separate stream. The last byte picks
// the options.
#include <cstddef>
#include <cstdint>
#include <span>

#include "imaging/jpeg/jpeg_decoder.h"
#include "imaging/jpeg/jpeg_picture.h"
#include "imaging/orientation.h"
#include "fuzz_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane;
  if (size < 2) return 0;
  // The last byte holds the option bits and is cut from the JPEG bytes.
  const std::uint8_t options = data[size - 1];
  const std::span<const std::uint8_t> bytes(data, size - 1);
  const ImageLimits limits = FuzzLimits();
  // Bits 0 and 1 pick a reduction of 1, 2, 4 or 8; options 0x03 gives 8.
  const int reduction = 1 << (options & 3);

  JpegDecoder decoder(limits);
  JpegParameters parameters;
  std::optional<JpegTables> tables;
  // Bit 0x10 looks for tables in the first half of the bytes and passes them on.
  if (options & 0x10) tables = JpegTables::Find(bytes.first(bytes.size() / 2));
  if (decoder.OpenMemory(bytes, tables ? &*tables : nullptr) != JpegStatus::kOk) return 0;
  if (decoder.ReadParameters(&parameters, (options & 8) == 0) != JpegStatus::kOk) return 0;
  if (parameters.orientation < 1 || parameters.orientation > 8) __builtin_trap();
  const PictureSize size2 = decoder.OutputSize(reduction);
  // Only sizes the limits admit get a bitmap, so a hostile header skips the pixel read.
  if (limits.admits(size2.width, size2.height)) {
    PackedDib dib = NewDib({}, size2.width, size2.height, 24);
    if (!dib.empty()) {
      const JpegRows rows{dib.row(0), -static_cast<std::ptrdiff_t>(dib.stride())};
      // Bit 0x04 keeps the stored colour layout instead of converting to BGR.
      decoder.ReadImage(reduction, (options & 4) ? JpegConversion::kAsStored : JpegConversion::kToBgr, rows);
      PackedDib upright = ApplyOrientation(std::move(dib), parameters.orientation);
      CheckPicture(upright, limits);
    }
  }
  // Bit 0x20 also runs the whole-buffer decode on the same bytes.
  if (options & 0x20) {
    auto whole = DecodeJpegBuffer(bytes, limits);
    if (whole) CheckPicture(*whole, limits);
  }
  return 0;
}
