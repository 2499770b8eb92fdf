#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "imaging/decoded_rows.h"
#include "imaging/fit_size.h"
#include "imaging/image_limits.h"
#include "imaging/jpeg/jpeg_guarded_calls.h"

namespace orvane {

// Statuses of the JPEG layer. Negative values are failures; kDataError still
// leaves the rows decoded before the data ran out or went bad.
enum class JpegStatus : int {
  kOk = 0,
  kFailed = -1,          // any other libjpeg error
  kCannotOpen = -10,
  kNotAJpeg = -13,
  kTooLarge = -20,       // refused by the image limits
  kDataError = -23,      // truncated or damaged data; the rows so far are kept
};

enum class JpegColour { kGrey, kYCbCr, kRgb, kCmyk, kYcck, kOther };

struct JpegParameters {
  std::int32_t width = 0;
  std::int32_t height = 0;
  int components = 0;
  JpegColour colour = JpegColour::kOther;
  bool progressive = false;
  int orientation = 1;  // EXIF orientation, 1-8
};

// How decoded samples become output pixels.
enum class JpegConversion {
  kToBgr,     // grey, YCbCr, RGB, CMYK and YCCK all become blue, green, red
  kAsStored,  // no colour conversion: the first three components as stored (grey repeated)
};

// Where decoded rows go: three bytes per pixel, `firstRow` is the top row and
// each next row is `rowStep` bytes further (negative for bottom-up pictures).
struct JpegRows {
  std::uint8_t* firstRow = nullptr;
  std::ptrdiff_t rowStep = 0;
  DecodedRowsObserver* observer = nullptr;  // told of the rows written so far
};

// The quantisation and Huffman tables of an abbreviated JPEG, kept in their
// own tables-only stream (SOI, DQT/DHT, EOI) and shared by many images.
class JpegTables {
 public:
  // Finds a tables-only stream inside `bytes` (which may wrap it, as a
  // property value does); nothing when there is none or libjpeg rejects it.
  static std::optional<JpegTables> Find(std::span<const std::uint8_t> bytes);
  std::span<const std::uint8_t> bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// One JPEG decode: open a file or bytes, read the parameters, then read the
// image at 1, 1/2, 1/4 or 1/8 of its size through libjpeg's DCT scaling.
// Nothing here throws or jumps across C++ frames.
class JpegDecoder {
 public:
  explicit JpegDecoder(const ImageLimits& limits = DefaultImageLimits());
  ~JpegDecoder();
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;

  JpegStatus OpenFile(const std::string& path);
  // `bytes` (and `tables`) must outlive the decoder's use of them.
  JpegStatus OpenMemory(std::span<const std::uint8_t> bytes, const JpegTables* tables = nullptr);

  // Reads the headers; with `withOrientation` also the EXIF orientation, and
  // the EXIF block and ICC profile are kept for the two calls below.
  JpegStatus ReadParameters(JpegParameters* parameters, bool withOrientation = true);
  // The first EXIF block (APP1 body from "Exif"), empty when there is none.
  // Both live in the decode's memory: valid until ReadImage.
  std::span<const std::uint8_t> ExifBlock() const;
  // The ICC profile from its APP2 chunks in sequence order; empty when there
  // is none or a chunk is missing.
  std::vector<std::uint8_t> IccProfile() const;

  // The stored (unrotated) size of the image read at 1/`reduction`.
  PictureSize OutputSize(int reduction) const;

  // Whether the data could hold the whole image: every block of every
  // component takes at least one bit. A truncated file holding a fair part
  // of its image passes; a few bytes claiming a huge image do not.
  bool DataBacksImage() const;

  // Decodes the whole image into `rows`, which must hold OutputSize(reduction).
  // `rowsDone` tells how many rows from the top were written.
  JpegStatus ReadImage(int reduction, JpegConversion conversion, const JpegRows& rows,
                       std::int32_t* rowsDone = nullptr);

 private:
  JpegStatus StatusOf(int code) const;
  JpegStatus SetScale(int reduction);

  jpeg_decompress_struct cinfo_{};
  orvane_jpeg_error error_{};
  ImageLimits limits_;
  std::FILE* file_ = nullptr;
  const JpegTables* tables_ = nullptr;
  std::span<const std::uint8_t> memory_;
  bool created_ = false;
  bool headerRead_ = false;
};

}  // namespace orvane
