#include "imaging/load_picture.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string_view>

#include "imaging/codec/bmp_codec.h"
#include "imaging/codec/codec_file.h"
#include "imaging/codec/file_info.h"
#include "imaging/codec/pcd_codec.h"
#include "imaging/codec/pcx_codec.h"
#include "imaging/codec/png_codec.h"
#include "imaging/codec/tga_codec.h"
#include "imaging/codec/tiff_codec.h"
#include "imaging/decode_reduction.h"
#include "imaging/file_bytes.h"
#include "imaging/file_extension.h"
#include "imaging/jpeg/jpeg_picture.h"
#include "imaging/orientation.h"
#include "imaging/readers/eps_reader.h"
#include "imaging/readers/icon_reader.h"
#include "imaging/readers/xar_reader.h"

namespace orvane {
namespace {

// Nearest-pixel shrinking of BMP and TIFF stops at 4: beyond that it drops too much detail.
constexpr int kMaxBitmapReduction = 4;

// TIFF variants the loader shows. "PALETTE PACKBITS" is what the TIFF writer
// makes of 4- and 8-bit pictures, so it is read back too.
constexpr std::array<std::string_view, 12> kAcceptedTiff = {
    "RGB NONE",           "RGB LZW",           "RGB PACKBITS",       "GRAYSCALE GRP3FAX",
    "GRAYSCALE GRP4FAX",  "GRAYSCALE CCITT",   "GRAYSCALE PACKBITS", "GRAYSCALE LZW",
    "GRAYSCALE NONE",     "PALETTE LZW",       "PALETTE NONE",       "PALETTE PACKBITS"};

constexpr std::string_view kMediaExtensions = ".3gp.avi.asf.dat.mov.mpg.mpeg.mpv.mp3.wav.wmv.vob";

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
  return out;
}

// The type named by the extension; empty when the contents must decide.
std::string TypeOfExtension(const std::string& ext) {
  if (ext == ".ico") return "ico";
  if (ext == ".jpg" || ext == ".jpeg" || ext == ".jfif") return "jpg";
  if (ext == ".fpx") return "fpx";
  if (ext == ".psd") return "psd";
  if (ext == ".eps") return "eps";
  if (ext == ".gif") return "gif";
  if (ext == ".xar") return "xar";
  if (ext == ".html" || ext == ".asp" || ext == ".cfm") return "htm";
  if (!ext.empty() && kMediaExtensions.find(ext) != std::string_view::npos) return "media";
  return {};
}

// Up to four characters after the dot, in upper case: the type recorded for
// pictures of the own and system readers (the dispatch type for a name without one).
std::string RecordedTypeName(const std::string& ext, const std::string& type) {
  return ext.size() > 1 ? Upper(ext.substr(1, 4)) : Upper(type);
}

struct Loaded {
  PackedDib dib;
  int bits = 24;
};
using LoadResult = Result<Loaded, ImagingError>;

LoadResult FromCodec(Result<PackedDib, ImagingError> dib, int bits) {
  if (!dib) return Fail(dib.error());
  return Loaded{std::move(*dib), bits};
}

// Readers that report their own size and depth: record them under the extension's name.
LoadResult FromReader(ReadResult read, const std::string& fileName, const std::string& typeName,
                      PictureLoadContext& context) {
  if (!read) return Fail(read.error());
  context.infoSink->RecordPictureInfo(fileName, typeName, read->width, read->bits, read->height);
  return Loaded{std::move(read->dib), read->lastBits ? read->lastBits : read->bits};
}

LoadResult ReadRegistered(const std::string& fileName, const std::string& typeName, PictureLoadContext& context) {
  if (!context.readers->registeredFormat) return Fail(ImagingError::kNoReader);
  auto bytes = ReadFileBytes(fileName, context.limits.maxAllocation);
  if (!bytes) return Fail(bytes.error());
  return FromReader(context.readers->registeredFormat(*bytes), fileName, typeName, context);
}

LoadResult ReadTiff(const std::string& fileName, const FileInfo& info, int reduction, PictureLoadContext& context) {
  if (std::find(kAcceptedTiff.begin(), kAcceptedTiff.end(), info.compression) == kAcceptedTiff.end()) {
    return Fail(ImagingError::kUnsupported);
  }
  auto picture = readtiffile(fileName, reduction, context.limits);
  if (!picture) return Fail(ImagingError::kCodecFailure);
  return Loaded{ApplyOrientation(std::move(picture->dib), picture->orientation), info.bits};
}

LoadResult Load(const std::string& fileName, bool fullSize, bool identifyFirst, PictureLoadContext& context) {
  const std::string ext = LowerExtension(fileName);
  std::string type = identifyFirst ? std::string() : TypeOfExtension(ext);
  std::optional<FileInfo> info;
  if (type.empty()) {
    auto identified = fileinfo(fileName);
    if (!identified) return Fail(identified.error());
    info = std::move(*identified);
    context.infoSink->RecordPictureInfo(fileName, info->typeName, info->width, info->bits, info->height);
    type = Lower(info->typeName);
  }
  context.LastPictureName = fileName;
  context.LastPictureType = Upper(type);
  context.LastPictureBits = 24;

  int reduction = info && info->width > 0 && info->height > 0
                      ? ChooseDecodeReduction(info->width, info->height, context.ThumbTarget)
                      : 0;
  if (fullSize) reduction = 1;
  const int bitmapReduction = std::min(reduction < 2 ? 1 : reduction, kMaxBitmapReduction);
  const ImageLimits& limits = context.limits;
  const std::string typeName = RecordedTypeName(ext, type);

  if (type == "jpg" || type == "jpeg") {
    auto jpeg = DecodeJpegFile(fileName, reduction, context.ThumbTarget, *context.infoSink, limits);
    if (!jpeg) {
      if (jpeg.error() == ImagingError::kNotAJpeg && !identifyFirst) {
        return Load(fileName, fullSize, true, context);
      }
      return Fail(jpeg.error());
    }
    return Loaded{std::move(jpeg->dib), 8 * jpeg->parameters.components};
  }
  if (type == "bmp") {
    auto dib = readbmpfile(fileName, bitmapReduction, limits);
    if (!dib) return Fail(ImagingError::kCodecFailure);
    return Loaded{std::move(*dib), info ? info->bits : 24};
  }
  if (type == "tif" || type == "tiff") {
    if (!info) return Fail(ImagingError::kCodecFailure);
    return ReadTiff(fileName, *info, bitmapReduction, context);
  }
  if (type == "eps") {
    auto read = ReadEpsPreview(fileName, limits);
    if (!read) return Fail(read.error());
    context.infoSink->RecordPictureInfo(fileName, "EPS", read->width, read->bits, read->height);
    return Loaded{std::move(read->dib), read->bits};
  }
  if (type == "fpx") {
    if (!context.readers->flashPix) return Fail(ImagingError::kNoReader);
    return FromReader(context.readers->flashPix(fileName, fullSize || context.ReducedLoad), fileName, typeName, context);
  }
  if (type == "gif" || type == "psd") return ReadRegistered(fileName, typeName, context);
  if (type == "media") {
    if (!context.readers->videoFrame) return Fail(ImagingError::kNoReader);
    return FromReader(context.readers->videoFrame(fileName), fileName, typeName, context);
  }
  if (type == "xar") return FromReader(ReadXarPreview(fileName, *context.readers, limits), fileName, typeName, context);
  if (type == "ico") return FromReader(ReadIcon(fileName, limits), fileName, typeName, context);
  const int bits = info ? info->bits : 24;
  if (type == "pcd") return FromCodec(readpcdfiledib(fileName, kPcdBaseResolution, limits), bits);
  if (type == "pcx") return FromCodec(rdpcxfiledib(fileName, limits), bits);
  if (type == "png") return FromCodec(rdpngfiledib(fileName, limits), bits);
  if (type == "tga") return FromCodec(readtgafiledib(fileName, limits), bits);
  return Fail(ImagingError::kNoReader);
}

}  // namespace

Result<PackedDib, ImagingError> LoadPictureDib(const std::string& fileName, bool FullSize,
                                               PictureLoadContext& context) {
  auto loaded = Load(fileName, FullSize, false, context);
  if (!loaded) return Fail(loaded.error());
  context.LastPictureBits = loaded->bits > 0 ? loaded->bits : 24;
  return std::move(loaded->dib);
}

}  // namespace orvane
