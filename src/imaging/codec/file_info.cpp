/*
 * Identifies a picture file from its first 4 KiB and reports its type, colour and method name,
 * size and bits per pixel. fileinfo reads the head once and tests signatures in a fixed order:
 * JPEG, PNG, GIF, BMP, TIFF, Photo CD, PCX, then TGA. PNG, GIF, BMP, PCX and TGA are described
 * from the head bytes alone, while JPEG and TIFF reopen the file by path through their decoders.
 * JPEG, TIFF and Photo CD report the size after orientation is applied.
 */
#include "imaging/codec/file_info.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "common/byte_reader.h"
#include "imaging/codec/codec_file.h"
#include "imaging/codec/dib_decoder.h"
#include "imaging/codec/pcd_codec.h"
#include "imaging/codec/pcx_codec.h"
#include "imaging/codec/tga_codec.h"
#include "imaging/codec/tiff_codec.h"
#include "imaging/codec/tiff_memory_io.h"
#include "imaging/file_bytes.h"
#include "imaging/file_extension.h"
#include "imaging/jpeg/jpeg_decoder.h"
#include "imaging/orientation.h"

namespace orvane {
namespace {

// Enough for every signature and header checked here (Photo CD's sits at 2 KiB).
constexpr std::size_t kHeadBytes = 4096;

using Head = std::span<const std::uint8_t>;

// True only when the head is at least as long as the signature and begins with it.
bool StartsWith(Head head, std::initializer_list<std::uint8_t> bytes) {
  return head.size() >= bytes.size() && std::equal(bytes.begin(), bytes.end(), head.begin());
}

Result<FileInfo, ImagingError> JpegInfo(const std::string& path) {
  JpegDecoder decoder;
  JpegParameters parameters;
  if (decoder.OpenFile(path) != JpegStatus::kOk || decoder.ReadParameters(&parameters) != JpegStatus::kOk) {
    return Fail(ImagingError::kCorrupt);
  }
  // The reported size is the one shown after the EXIF orientation, not the stored one.
  const PictureSize shown = ShownSize(parameters.width, parameters.height, parameters.orientation);
  const char* colour = parameters.components == 1 ? "GRAYSCALE" : parameters.components == 4 ? "CMYK" : "YCBCR";
  // Bits are 8 per component, e.g. 24 for colour and 32 for CMYK.
  return FileInfo{"JPEG", std::string(colour) + " JPEG", shown.width, shown.height, 8 * parameters.components};
}

Result<FileInfo, ImagingError> PngInfo(Head head) {
  ByteReader in(head);
  // Skips the 8-byte signature and the first chunk's length; the first chunk must be IHDR.
  in.skip(8);
  in.u32be();
  if (in.u32be() != 0x49484452) return Fail(ImagingError::kCorrupt);  // IHDR
  const std::uint32_t width = in.u32be(), height = in.u32be();
  const int depth = in.u8(), colourType = in.u8();
  if (!in.ok() || width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) {
    return Fail(ImagingError::kCorrupt);
  }
  int channels = 1;
  std::string colour = "GRAYSCALE";
  switch (colourType) {
    case 0: break;
    case 2: channels = 3; colour = "RGB"; break;
    case 3: colour = "PALETTE"; break;
    case 4: channels = 2; colour = "GRAYSCALE ALPHA"; break;
    case 6: channels = 4; colour = "RGBA"; break;
    default: return Fail(ImagingError::kCorrupt);
  }
  // Bits are depth times channels, e.g. 8-bit RGBA gives 32 and an 8-bit palette 8.
  return FileInfo{"PNG", colour + " DEFLATE", static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
                  depth * channels};
}

Result<FileInfo, ImagingError> GifInfo(Head head) {
  ByteReader in(head);
  // Skips the six-byte signature and version to reach the logical screen width and height.
  in.skip(6);
  const int width = in.u16le(), height = in.u16le();
  const int flags = in.u8();
  if (!in.ok() || width == 0 || height == 0) return Fail(ImagingError::kCorrupt);
  // With a global colour table the low three flag bits give its size, e.g. flags 0xF7 give 8 bits;
  // without one 8 is reported.
  const int bits = (flags & 0x80) ? (flags & 7) + 1 : 8;
  return FileInfo{"GIF", "PALETTE LZW", width, height, bits};
}

Result<FileInfo, ImagingError> BmpInfo(Head head) {
  // The information header follows the 14-byte file header; oversized pictures are refused with
  // the default limits.
  auto layout = ParseDibHeader(head, 14, DefaultImageLimits());
  if (!layout) return Fail(layout.error());
  // Every masked compression, with or without alpha, is named BITFIELDS.
  const char* method = layout->compression == kBiRle8   ? "RLE8"
                       : layout->compression == kBiRle4 ? "RLE4"
                       : layout->compression == kBiRgb  ? "NONE"
                                                        : "BITFIELDS";
  const char* colour = layout->bits <= 8 ? "PALETTE" : "RGB";
  return FileInfo{"BMP", std::string(colour) + " " + method, layout->width, layout->height, layout->bits};
}

Result<FileInfo, ImagingError> TiffInfo(const std::string& path) {
  // Messages are silenced before opening so a malformed file only yields an error.
  SilenceTiffMessages();
  TiffHandle tiff(TIFFOpen(path.c_str(), "r"));
  if (!tiff) return Fail(ImagingError::kCorrupt);
  // Width and height have no defaults: a missing tag leaves 0, which is refused below.
  std::uint32_t width = 0, height = 0;
  std::uint16_t bitsPerSample = 1, samples = 1, photometric = 0, compression = COMPRESSION_NONE,
                orientation = ORIENTATION_TOPLEFT;
  TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_COMPRESSION, &compression);
  TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ORIENTATION, &orientation);
  if (!TIFFGetField(tiff.get(), TIFFTAG_PHOTOMETRIC, &photometric)) {
    // Without a photometric tag, three or more samples are taken as RGB, fewer as grey.
    photometric = samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
  }
  if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) return Fail(ImagingError::kCorrupt);
  const PictureSize shown = ShownSize(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), orientation);
  return FileInfo{"TIFF", TiffCompressionName(photometric, compression), shown.width, shown.height,
                  bitsPerSample * samples};
}

Result<FileInfo, ImagingError> PcxInfo(Head head) {
  auto header = ParsePcxHeader(head);
  if (!header) return Fail(header.error());
  const char* colour = header->bits() == 24 ? "RGB" : "PALETTE";
  return FileInfo{"PCX", std::string(colour) + (header->rle ? " RLE" : " NONE"), header->width, header->height,
                  header->bits()};
}

Result<FileInfo, ImagingError> TgaInfo(Head head) {
  auto header = ParseTgaHeader(head);
  if (!header) return Fail(header.error());
  const int base = header->imageType & 7;
  // The low three bits fold the run-length types onto the plain ones: 9, 10 and 11 give 1, 2 and
  // 3.
  const char* colour = base == 1 ? "PALETTE" : base == 3 ? "GRAYSCALE" : "RGB";
  return FileInfo{"TGA", std::string(colour) + (header->rle() ? " RLE" : " NONE"), header->width, header->height,
                  header->pixelBits};
}

bool HasTgaName(const std::string& path) {
  const std::string ext = LowerExtension(path);
  return ext == ".tga" || ext == ".vda" || ext == ".icb" || ext == ".vst";
}

bool EndsWithTgaFooter(const std::string& path, std::uint64_t fileSize) {
  constexpr std::size_t kFooterBytes = 26;
  // A file shorter than the 26-byte footer cannot end with one.
  if (fileSize < kFooterBytes) return false;
  auto tail = ReadFileRange(path, fileSize - kFooterBytes, kFooterBytes);
  return tail && HasTgaFooter(*tail);
}

}  // namespace

Result<FileInfo, ImagingError> fileinfo(const std::string& path) {
  auto read = ReadFileHead(path, kHeadBytes);
  if (!read) return Fail(read.error());
  const Head head(read->bytes);
  // The head holds up to 4096 bytes, so this refuses only files below 30 bytes.
  if (head.size() < kMinimumPictureFile) return Fail(ImagingError::kTooShort);

  if (StartsWith(head, {0xFF, 0xD8, 0xFF})) return JpegInfo(path);
  if (png_sig_cmp(head.data(), 0, 8) == 0) return PngInfo(head);
  if (StartsWith(head, {'G', 'I', 'F', '8'})) return GifInfo(head);
  if (StartsWith(head, {'B', 'M'})) return BmpInfo(head);
  // Classic TIFF (42) and BigTIFF (43, 64-bit offsets).
  if (StartsWith(head, {'I', 'I', 42, 0}) || StartsWith(head, {'M', 'M', 0, 42}) ||
      StartsWith(head, {'I', 'I', 43, 0}) || StartsWith(head, {'M', 'M', 0, 43})) {
    return TiffInfo(path);
  }
  // Photo CD's signature sits at 2 KiB, so it needs the longer head; the file size must also hold
  // the base picture.
  if (auto pcd = ParsePcdHeader(head, read->fileSize)) {
    return FileInfo{"PCD", "YCC NONE", pcd->width, pcd->height, 24};
  }
  // A PCX header that fails to parse falls through to the TGA test rather than failing here.
  if (head[0] == 0x0A) {
    if (auto info = PcxInfo(head)) return info;
  }
  // TGA has no signature: a strict header counts only with the format's
  // extension or its footer.
  if (HasTgaName(path) || EndsWithTgaFooter(path, read->fileSize)) return TgaInfo(head);
  return Fail(ImagingError::kUnknownFormat);
}

}  // namespace orvane
