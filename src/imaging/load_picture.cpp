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
#include "imaging/formats/modern_picture_reader.h"
#include "imaging/formats/webp_reader.h"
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

// Up to four characters after the dot, in upper case: the type recorded for
// pictures of the own and system readers (the dispatch type for a name without one).
std::string RecordedTypeName(const std::string& ext, const std::string& type) {
  return ext.size() > 1 ? Upper(ext.substr(1, 4)) : Upper(type);
}

struct Loaded {
  PackedDib dib;
  int bits = 24;
};

// Why a load gave no picture, and whether the user is told: the codec
// library raises what goes wrong in its BMP and TIFF readers as an error,
// and a JPEG codec failure inside another format is raised too; everything
// else quietly gives no picture.
struct LoadFailure {
  ImagingError reason;
  bool shown = false;
};
using LoadResult = Result<Loaded, LoadFailure>;

Failure<LoadFailure> Failed(ImagingError reason) {
  return Fail(LoadFailure{reason, reason == ImagingError::kCodecFailure});
}

// The BMP and TIFF readers' failures.
Failure<LoadFailure> Raised(ImagingError reason) { return Fail(LoadFailure{reason, true}); }

// What the dispatch hands a reader.
struct LoadJob {
  const std::string& fileName;
  const std::string& typeName;  // recorded by readers that report their own size and depth
  const FileInfo* info;         // what the contents told, when they chose the type
  bool fullSize;
  int reduction;                // JPEG: 1 is full size, else the decoder picks its scale
  int bitmapReduction;          // BMP and TIFF: nearest-pixel shrinking by at most 4
  PictureLoadContext& context;
};

LoadResult FromCodec(Result<PackedDib, ImagingError> dib, const LoadJob& job) {
  if (!dib) return Failed(dib.error());
  return Loaded{std::move(*dib), job.info ? job.info->bits : 24};
}

// Readers that report their own size and depth: record them under the extension's name.
LoadResult FromReader(ReadResult read, const LoadJob& job) {
  if (!read) return Failed(read.error());
  job.context.infoSink->RecordPictureInfo(job.fileName, job.typeName, read->width, read->bits, read->height);
  return Loaded{std::move(read->dib), read->lastBits ? read->lastBits : read->bits};
}

LoadResult ReadJpeg(const LoadJob& job) {
  PictureLoadContext& context = job.context;
  auto jpeg = DecodeJpegFile(job.fileName, job.reduction, context.ThumbTarget, *context.infoSink, context.limits,
                             context.rowsObserver);
  if (!jpeg) return Failed(jpeg.error());
  return Loaded{std::move(jpeg->dib), 8 * jpeg->parameters.components};
}

LoadResult ReadBmp(const LoadJob& job) {
  auto dib = readbmpfile(job.fileName, job.bitmapReduction, job.context.limits);
  if (!dib) return Raised(dib.error());
  return Loaded{std::move(*dib), job.info ? job.info->bits : 24};
}

LoadResult ReadTiff(const LoadJob& job) {
  // The type comes from the contents only, so they were identified.
  if (!job.info) return Raised(ImagingError::kUnknownFormat);
  if (std::find(kAcceptedTiff.begin(), kAcceptedTiff.end(), job.info->compression) == kAcceptedTiff.end()) {
    return Failed(ImagingError::kUnsupported);
  }
  auto picture = readtiffile(job.fileName, job.bitmapReduction, job.context.limits);
  if (!picture) return Raised(picture.error());
  return Loaded{ApplyOrientation(std::move(picture->dib), picture->orientation), job.info->bits};
}

LoadResult ReadEps(const LoadJob& job) { return FromReader(ReadEpsPreview(job.fileName, job.context.limits), job); }

LoadResult ReadFlashPix(const LoadJob& job) {
  const PictureReaders& readers = *job.context.readers;
  if (!readers.flashPix) return Failed(ImagingError::kNoReader);
  return FromReader(readers.flashPix(job.fileName, job.fullSize || job.context.ReducedLoad), job);
}

LoadResult ReadRegistered(const LoadJob& job) {
  const PictureReaders& readers = *job.context.readers;
  if (!readers.registeredFormat) return Failed(ImagingError::kNoReader);
  auto bytes = ReadFileBytes(job.fileName, job.context.limits.maxAllocation);
  if (!bytes) return Failed(bytes.error());
  return FromReader(readers.registeredFormat(*bytes), job);
}

LoadResult ReadMedia(const LoadJob& job) {
  const PictureReaders& readers = *job.context.readers;
  if (!readers.videoFrame) return Failed(ImagingError::kNoReader);
  return FromReader(readers.videoFrame(job.fileName), job);
}

LoadResult ReadXar(const LoadJob& job) {
  return FromReader(ReadXarPreview(job.fileName, *job.context.readers, job.context.limits), job);
}

LoadResult ReadIco(const LoadJob& job) { return FromReader(ReadIcon(job.fileName, job.context.limits), job); }

LoadResult ReadPcd(const LoadJob& job) {
  return FromCodec(readpcdfiledib(job.fileName, kPcdBaseResolution, job.context.limits), job);
}

LoadResult ReadPcx(const LoadJob& job) { return FromCodec(rdpcxfiledib(job.fileName, job.context.limits), job); }

LoadResult ReadPng(const LoadJob& job) { return FromCodec(rdpngfiledib(job.fileName, job.context.limits), job); }

LoadResult ReadTga(const LoadJob& job) { return FromCodec(readtgafiledib(job.fileName, job.context.limits), job); }

// Today's formats: reduced loads aim at the thumbnail target themselves.
PictureRequest ModernRequest(const LoadJob& job) {
  PictureRequest request;
  request.fullSize = job.fullSize;
  request.target = job.context.ThumbTarget;
  request.limits = job.context.limits;
  return request;
}

template <OrvaneFormat format>
LoadResult ReadModern(const LoadJob& job) {
  return FromReader(ReadModernPicture(format, job.fileName, ModernRequest(job)), job);
}

// WebP decodes at the reduced size itself, so nothing is left to shrink.
LoadResult ReadWebp(const LoadJob& job) {
  auto read = ReadWebpPicture(job.fileName, ModernRequest(job));
  if (!read) return Failed(read.error());
  return FromReader(ReadPicture(std::move(*read)), job);
}

// How an extension chooses a type.
enum class ExtensionMatch {
  kListed,      // the extension is one of the list's
  kWithinList,  // the extension occurs anywhere in the list, as media files are told apart everywhere
};

struct PictureType {
  std::string_view type;        // the dispatch type, lower case
  std::string_view extensions;  // with their dots; none: only the contents choose the type
  ExtensionMatch match;
  LoadResult (*read)(const LoadJob&);  // null: a known type without a reader here
  bool retryByContents;         // a file that is no such picture is identified by its contents
};

// Extensions are tried in this order; a type the contents report is looked up by name.
constexpr PictureType kPictureTypes[] = {
    {"ico", ".ico.cur", ExtensionMatch::kListed, ReadIco, false},
    {"jpg", ".jpg.jpeg.jfif", ExtensionMatch::kListed, ReadJpeg, true},
    {"fpx", ".fpx", ExtensionMatch::kListed, ReadFlashPix, false},
    {"psd", ".psd", ExtensionMatch::kListed, ReadRegistered, false},
    {"eps", ".eps", ExtensionMatch::kListed, ReadEps, false},
    {"gif", ".gif", ExtensionMatch::kListed, ReadRegistered, false},
    {"xar", ".xar", ExtensionMatch::kListed, ReadXar, false},
    {"htm", ".html.asp.cfm", ExtensionMatch::kListed, nullptr, false},
    {"heic", ".heic.heif", ExtensionMatch::kListed, ReadModern<ORVANE_FORMAT_HEIF>, false},
    {"avif", ".avif", ExtensionMatch::kListed, ReadModern<ORVANE_FORMAT_AVIF>, false},
    {"webp", ".webp", ExtensionMatch::kListed, ReadWebp, false},
    {"jxl", ".jxl", ExtensionMatch::kListed, ReadModern<ORVANE_FORMAT_JXL>, false},
    {"raw", ".cr2.cr3.nef.arw.dng.orf.raf.rw2", ExtensionMatch::kListed, ReadModern<ORVANE_FORMAT_RAW>, false},
    {"media", ".3gp.avi.asf.dat.mov.mpg.mpeg.mpv.mp3.wav.wmv.vob.mp4.m4v.mkv.webm.m4a",
     ExtensionMatch::kWithinList, ReadMedia, false},
    {"jpeg", "", ExtensionMatch::kListed, ReadJpeg, true},
    {"bmp", "", ExtensionMatch::kListed, ReadBmp, false},
    {"tif", "", ExtensionMatch::kListed, ReadTiff, false},
    {"tiff", "", ExtensionMatch::kListed, ReadTiff, false},
    {"pcd", "", ExtensionMatch::kListed, ReadPcd, false},
    {"pcx", "", ExtensionMatch::kListed, ReadPcx, false},
    {"png", "", ExtensionMatch::kListed, ReadPng, false},
    {"tga", "", ExtensionMatch::kListed, ReadTga, false},
};

bool Chooses(const PictureType& entry, std::string_view ext) {
  if (ext.empty() || entry.extensions.empty()) return false;
  if (entry.match == ExtensionMatch::kWithinList) return entry.extensions.find(ext) != std::string_view::npos;
  for (std::string_view rest = entry.extensions; !rest.empty();) {
    const std::size_t next = rest.find('.', 1);
    if (rest.substr(0, next) == ext) return true;
    rest = next == std::string_view::npos ? std::string_view() : rest.substr(next);
  }
  return false;
}

const PictureType* TypeOfExtension(std::string_view ext) {
  for (const PictureType& entry : kPictureTypes) {
    if (Chooses(entry, ext)) return &entry;
  }
  return nullptr;
}

const PictureType* TypeNamed(std::string_view type) {
  for (const PictureType& entry : kPictureTypes) {
    if (entry.type == type) return &entry;
  }
  return nullptr;
}

LoadResult Load(const std::string& fileName, bool fullSize, bool identifyFirst, PictureLoadContext& context) {
  const std::string ext = LowerExtension(fileName);
  const PictureType* byExtension = identifyFirst ? nullptr : TypeOfExtension(ext);
  std::string type = byExtension ? std::string(byExtension->type) : std::string();
  std::optional<FileInfo> info;
  if (type.empty()) {
    auto identified = fileinfo(fileName);
    if (!identified) return Failed(identified.error());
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
  const int bitmapReduction =
      context.ShrinkBitmaps ? std::min(reduction < 2 ? 1 : reduction, kMaxBitmapReduction) : 1;
  const std::string typeName = RecordedTypeName(ext, type);

  const PictureType* entry = byExtension ? byExtension : TypeNamed(type);
  if (!entry || !entry->read) return Failed(ImagingError::kNoReader);
  const LoadJob job{fileName, typeName, info ? &*info : nullptr, fullSize, reduction, bitmapReduction, context};
  LoadResult loaded = entry->read(job);
  if (!loaded && loaded.error().reason == ImagingError::kNotAJpeg && entry->retryByContents && !identifyFirst) {
    return Load(fileName, fullSize, true, context);
  }
  return loaded;
}

}  // namespace

Result<PackedDib, ImagingError> LoadPictureDib(const std::string& fileName, bool FullSize,
                                               PictureLoadContext& context) {
  auto loaded = Load(fileName, FullSize, false, context);
  context.LastFailureShown = !loaded && loaded.error().shown;
  if (!loaded) return Fail(loaded.error().reason);
  context.LastPictureBits = loaded->bits > 0 ? loaded->bits : 24;
  return std::move(loaded->dib);
}

}  // namespace orvane
