#include "imaging/save_picture.h"

#include <algorithm>

#include "imaging/bitmap_conversion.h"
#include "imaging/codec/bmp_codec.h"
#include "imaging/codec/jpeg_codec.h"
#include "imaging/codec/pcx_codec.h"
#include "imaging/codec/png_codec.h"
#include "imaging/codec/tiff_codec.h"
#include "imaging/file_extension.h"
#include "imaging/processing/gif_writer.h"
#include "imaging/processing/reduce_dib.h"

namespace orvane {
namespace {

enum class Target { kJpeg, kGif, kBmp, kPcx, kPng, kTiff, kOther };

Target TargetOf(const std::string& fileName) {
  const std::string ext = LowerExtension(fileName);
  if (ext == ".jpg") return Target::kJpeg;
  if (ext == ".gif") return Target::kGif;
  if (ext == ".bmp") return Target::kBmp;
  if (ext == ".pcx") return Target::kPcx;
  if (ext == ".png") return Target::kPng;
  if (ext == ".tif") return Target::kTiff;
  return Target::kOther;
}

ImagingError FromProcessing(ProcessingError error) {
  switch (error) {
    case ProcessingError::kNoPicture: return ImagingError::kCorrupt;
    case ProcessingError::kBadSize:
    case ProcessingError::kOutOfMemory: return ImagingError::kTooLarge;
    case ProcessingError::kWriteFailed: return ImagingError::kCannotWrite;
    case ProcessingError::kUnsupportedDepth:
    case ProcessingError::kBadArgument:
    case ProcessingError::kBadArea:
    case ProcessingError::kEncodeFailed:
    case ProcessingError::kCancelled: break;
  }
  return ImagingError::kUnsupported;
}

// GIF holds at most 8 bits; a caller asking for 1 or 4 gets that, anything
// else the full 8. Pictures of 8 bits or fewer keep their own colours.
int GifDepth(int bits) { return bits == 1 || bits == 4 ? bits : 8; }

// The depth a writer stores: what the caller asked for, except that TIFF
// never widens a picture (a 1-bit scan stays a Group 4 fax).
int StoredDepth(Target target, const PackedDib& dib, int bits) {
  return target == Target::kTiff ? std::min(bits, dib.bitsPerPixel()) : bits;
}

// The picture at `bits`: the caller's own when it already has that depth,
// otherwise a copy through ReduceDib, so that a photo saved at 8 or 4 bits
// gets a palette chosen for it and 1 bit a dithered black and white.
Result<const PackedDib*, ImagingError> AtDepth(const PackedDib& dib, int bits, PackedDib& holder) {
  if (bits == dib.bitsPerPixel()) return &dib;
  auto converted = ReduceDib(dib, bits);
  if (!converted) return Fail(FromProcessing(converted.error()));
  holder = std::move(*converted);
  return &holder;
}

Status<ImagingError> Write(Target target, const std::string& fileName, const PackedDib& dib, int bits, int quality) {
  if (dib.empty()) return Fail(ImagingError::kCorrupt);
  if (target == Target::kOther) return Fail(ImagingError::kUnsupported);
  if (target == Target::kJpeg) return wrjpgfiledib(fileName, quality, dib, bits);
  if (target == Target::kGif) {
    const auto written = wrgiffiledib(fileName, GifDepth(bits), dib);
    if (!written) return Fail(FromProcessing(written.error()));
    return {};
  }
  const int depth = StoredDepth(target, dib, bits);
  PackedDib holder;
  const auto picture = AtDepth(dib, depth, holder);
  if (!picture) return Fail(picture.error());
  switch (target) {
    case Target::kBmp: return wrbmpfiledib(fileName, depth, **picture);
    case Target::kPcx: return wrpcxfiledib(fileName, depth, **picture);
    case Target::kPng: return wrpngfiledib(fileName, depth, **picture);
    case Target::kTiff: return writetiffiledib(fileName, depth < 2 ? kTiffGroup4 : kTiffPackBits, **picture, depth);
    default: break;
  }
  return Fail(ImagingError::kUnsupported);
}

}  // namespace

Status<ImagingError> SavePictureDib(const std::string& fileName, const PackedDib& dib, int bits, int quality) {
  return Write(TargetOf(fileName), fileName, dib, bits, quality);
}

Status<ImagingError> SavePictureBitmap(const std::string& fileName, const Bitmap& bitmap, int bits, int quality) {
  const Target target = TargetOf(fileName);
  if (target == Target::kTiff || target == Target::kOther) return Fail(ImagingError::kUnsupported);
  const PackedDib dib = DibFromBitmap(bitmap);
  if (dib.empty()) return Fail(ImagingError::kCorrupt);
  return Write(target, fileName, dib, bits, quality);
}

}  // namespace orvane
