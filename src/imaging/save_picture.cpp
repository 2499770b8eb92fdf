#include "imaging/save_picture.h"

#include "imaging/bitmap_conversion.h"
#include "imaging/codec/bmp_codec.h"
#include "imaging/codec/jpeg_codec.h"
#include "imaging/codec/pcx_codec.h"
#include "imaging/codec/png_codec.h"
#include "imaging/codec/tiff_codec.h"
#include "imaging/file_extension.h"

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

Status<ImagingError> WriteGif(const std::string&, const PackedDib&) { return Fail(ImagingError::kNoReader); }

// The writers store a picture at its own depth or widen it to 24 bits.
bool WriterTakes(const PackedDib& dib, int bits) { return bits == dib.bitsPerPixel() || bits == 24; }

Status<ImagingError> Write(Target target, const std::string& fileName, const PackedDib& dib, int bits, int quality) {
  if (dib.empty()) return Fail(ImagingError::kCorrupt);
  switch (target) {
    case Target::kJpeg: return wrjpgfiledib(fileName, quality, dib, bits);
    case Target::kGif: return WriteGif(fileName, dib);
    case Target::kTiff: {
      const int own = dib.bitsPerPixel();
      return writetiffiledib(fileName, own < 2 ? kTiffGroup4 : kTiffPackBits, dib, own);
    }
    case Target::kBmp:
    case Target::kPcx:
    case Target::kPng:
      if (!WriterTakes(dib, bits)) return Fail(ImagingError::kUnsupported);
      if (target == Target::kBmp) return wrbmpfiledib(fileName, bits, dib);
      if (target == Target::kPcx) return wrpcxfiledib(fileName, bits, dib);
      return wrpngfiledib(fileName, bits, dib);
    case Target::kOther: break;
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
