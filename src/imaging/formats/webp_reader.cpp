/*
 * Reads a whole WebP file, takes its first frame through the demuxer, and decodes it either
 * straight into a new 24-bit picture when opaque or through libwebp's own RGBA buffer, packed on
 * white, when translucent. The EXIF chunk's orientation turns the target for a reduced decode and
 * then the finished picture; the ICCP chunk converts it to sRGB before turning. DecoderOutput owns
 * the decoder configuration, so whatever libwebp allocated is freed on every return.
 */
#include "imaging/formats/webp_reader.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <memory>
#include <span>

#include "imaging/decode_reduction.h"
#include "imaging/file_bytes.h"
#include "imaging/formats/icc_to_srgb.h"
#include "imaging/formats/rgb_rows.h"
#include "imaging/formats/tiff_exif_orientation.h"
#include "imaging/orientation.h"

namespace orvane {
namespace {

struct DemuxDelete {
  // Lets unique_ptr hand the demuxer back to WebPDemuxDelete on every return path.
  void operator()(WebPDemuxer* demux) const { WebPDemuxDelete(demux); }
};

struct DecoderOutput {
  WebPDecoderConfig config;
  // The configuration must be initialised before WebPGetFeatures or WebPDecode touch it.
  DecoderOutput() { WebPInitDecoderConfig(&config); }
  ~DecoderOutput() { WebPFreeDecBuffer(&config.output); }
  // A copy would free the same output buffer twice.
  DecoderOutput(const DecoderOutput&) = delete;
  DecoderOutput& operator=(const DecoderOutput&) = delete;
};

std::span<const std::uint8_t> Chunk(WebPDemuxer* demux, const char* fourcc) {
  WebPChunkIterator chunk;
  // Index 1 is the first chunk of that kind; when there is none the span is empty, which
  // TiffExifOrientation answers with 1.
  if (!WebPDemuxGetChunk(demux, fourcc, 1, &chunk)) return {};
  const std::span<const std::uint8_t> bytes(chunk.chunk.bytes, chunk.chunk.size);
  WebPDemuxReleaseChunkIterator(&chunk);  // the bytes stay in the file's buffer
  return bytes;
}

// Opaque pictures decode straight into the picture's own rows: blue, green,
// red, bottom-up, so nothing is copied after the codec.
Result<PackedDib, ImagingError> DecodeIntoDib(std::span<const std::uint8_t> bitstream, WebPDecoderConfig& config,
                                              const ImageLimits& limits) {
  // With scaling on, libwebp writes the scaled size, so the picture must be allocated at that
  // size, not the input's.
  const int width = config.options.use_scaling ? config.options.scaled_width : config.input.width;
  const int height = config.options.use_scaling ? config.options.scaled_height : config.input.height;
  PackedDib dib = NewDib({}, width, height, 24, limits);
  if (dib.empty()) return Fail(ImagingError::kTooLarge);
  config.output.colorspace = MODE_BGR;
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = dib.bits();
  config.output.u.RGBA.stride = static_cast<int>(dib.stride());
  // The buffer size spans every row at the picture's stride, so libwebp is told exactly how much
  // of the block it may write.
  config.output.u.RGBA.size = dib.stride() * static_cast<std::size_t>(height);
  config.options.flip = 1;
  if (WebPDecode(bitstream.data(), bitstream.size(), &config) != VP8_STATUS_OK) return Fail(ImagingError::kCorrupt);
  return dib;
}

// Translucent ones are composited on white as they are packed.
Result<PackedDib, ImagingError> DecodeOnWhite(std::span<const std::uint8_t> bitstream, WebPDecoderConfig& config,
                                              const ImageLimits& limits) {
  // Here libwebp allocates the RGBA buffer itself; it is copied by PackRgbRows and freed by
  // DecoderOutput's destructor.
  config.output.colorspace = MODE_RGBA;
  if (WebPDecode(bitstream.data(), bitstream.size(), &config) != VP8_STATUS_OK) return Fail(ImagingError::kCorrupt);
  const WebPRGBABuffer& rgba = config.output.u.RGBA;
  // A stride of zero or less is passed as 0, which PackRgbRows refuses as kTooLarge because it is
  // shorter than four bytes a pixel.
  return PackRgbRows(rgba.rgba, rgba.stride > 0 ? static_cast<std::size_t>(rgba.stride) : 0, config.output.width,
                     config.output.height, 4, limits);
}

}  // namespace

ModernReadResult ReadWebpPicture(const std::string& path, const PictureRequest& request) {
  // The demuxer, the bitstream and the chunks all point into these bytes, so they must outlive
  // every use of them.
  auto bytes = ReadFileBytes(path, request.limits.maxAllocation);
  if (!bytes) return Fail(bytes.error());
  const WebPData data{bytes->data(), bytes->size()};
  std::unique_ptr<WebPDemuxer, DemuxDelete> demux(WebPDemux(&data));
  if (!demux) return Fail(ImagingError::kCorrupt);
  WebPIterator frame;
  if (!WebPDemuxGetFrame(demux.get(), 1, &frame)) return Fail(ImagingError::kCorrupt);
  const std::span<const std::uint8_t> bitstream(frame.fragment.bytes, frame.fragment.size);
  WebPDemuxReleaseIterator(&frame);

  DecoderOutput decoder;
  WebPDecoderConfig& config = decoder.config;
  // Fills width, height and has_alpha from the bitstream's headers without decoding pixels.
  if (WebPGetFeatures(bitstream.data(), bitstream.size(), &config.input) != VP8_STATUS_OK) {
    return Fail(ImagingError::kCorrupt);
  }
  const int width = config.input.width, height = config.input.height;
  // Refused here, before any pixels are allocated.
  if (!AdmitsClaimedPicture(bytes->size(), width, height, request.limits)) return Fail(ImagingError::kTooLarge);
  const int orientation = TiffExifOrientation(Chunk(demux.get(), "EXIF"));
  if (!request.fullSize) {
    const PictureSize shown = ShownSize(width, height, orientation);
    // Decoding happens in stored orientation, so for a turned picture the target's sides swap:
    // orientation 6 turns a 96 x 72 target into 72 x 96.
    const PictureSize target = OrientationSwapsSides(orientation)
                                   ? PictureSize{request.target.height, request.target.width}
                                   : request.target;
    const int reduction = ChooseDecodeReduction(width, height, target);
    if (reduction > 1 && shown.width > 0) {
      config.options.use_scaling = 1;
      // Integer division with a floor of 1: a 4000 x 3000 picture reduced by 4 decodes at 1000 x
      // 750, and a 3-pixel side still gets 1.
      config.options.scaled_width = std::max(1, width / reduction);
      config.options.scaled_height = std::max(1, height / reduction);
    }
  }
  const bool alpha = config.input.has_alpha != 0;
  auto dib = alpha ? DecodeOnWhite(bitstream, config, request.limits) : DecodeIntoDib(bitstream, config, request.limits);
  if (!dib) return Fail(dib.error());
  ConvertProfileToSrgb(*dib, Chunk(demux.get(), "ICCP"));
  ModernPicture picture;
  picture.dib = ApplyOrientation(std::move(*dib), orientation);
  // The reported size comes from the input, not the scaled decode, so a reduced load still gives
  // the full picture's shown size.
  const PictureSize shown = ShownSize(width, height, orientation);
  picture.width = shown.width;
  picture.height = shown.height;
  // Translucent pictures report 32 bits though the picture itself is packed to 24.
  picture.bits = alpha ? 32 : 24;
  return picture;
}

}  // namespace orvane
