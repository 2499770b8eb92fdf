// The video module: the first frame of a media file through FFmpeg, behind
// the plain calls of video_module_interface.h.
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "imaging/image_limits.h"
#include "imaging/video/video_module_interface.h"

#define ORVANE_VIDEO_MODULE_EXPORT __attribute__((visibility("default")))

namespace orvane {
namespace {

using Clock = std::chrono::steady_clock;

struct Deadline {
  Clock::time_point end;
  bool passed() const { return Clock::now() >= end; }
};

int InterruptWhenLate(void* opaque) { return static_cast<const Deadline*>(opaque)->passed() ? 1 : 0; }

// FFmpeg consults the interrupt callback only between its own steps; reads
// and seeks check the deadline themselves so that no demuxer can loop on
// them past it.
struct Source {
  const OrvaneVideoInput* input;
  const Deadline* deadline;
};

int ReadInput(void* opaque, std::uint8_t* buffer, int size) {
  const auto* source = static_cast<const Source*>(opaque);
  if (source->deadline->passed()) return AVERROR_EXIT;
  const OrvaneVideoInput& input = *source->input;
  const int count = input.read(input.context, buffer, size);
  if (count < 0) return AVERROR(EIO);
  return count == 0 ? AVERROR_EOF : count;
}

std::int64_t SeekInput(void* opaque, std::int64_t offset, int whence) {
  const auto* source = static_cast<const Source*>(opaque);
  if (source->deadline->passed()) return AVERROR_EXIT;
  const OrvaneVideoInput& input = *source->input;
  const std::int64_t position = input.position(input.context), size = input.size(input.context);
  switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE: return size;
    case SEEK_SET: return input.seek_to(input.context, offset);
    case SEEK_CUR: return offset > INT64_MAX - position ? -1 : input.seek_to(input.context, position + offset);
    case SEEK_END: return offset > INT64_MAX - size ? -1 : input.seek_to(input.context, size + offset);
    default: return -1;
  }
}

// Playlists and reference files name other files and URLs; we read nothing
// but the one input.
int RefuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) { return AVERROR(EPERM); }

// FFmpeg reports every oddity of a damaged file on stderr; a picture browser
// reports nothing. Its demuxers size some blocks by what the file claims (a
// WAV's info chunk of 2 GB), so no single block may exceed what the largest
// admitted frame needs.
void PrepareLibrary() {
  static std::once_flag once;
  std::call_once(once, [] {
    av_log_set_level(AV_LOG_QUIET);
    av_max_alloc(std::size_t{320} << 20);
  });
}

struct IoFree {
  void operator()(AVIOContext* io) const {
    av_freep(&io->buffer);
    avio_context_free(&io);
  }
};
struct FormatClose {
  void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
struct CodecFree {
  void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct PacketFree {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameFree {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct ScalerFree {
  void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;

struct Limits {
  ImageLimits picture;
  int maxPackets;
};

Limits LimitsOf(const OrvaneVideoLimits& limits) {
  return {ImageLimits{limits.max_width, limits.max_height, limits.max_pixels, limits.max_allocation},
          limits.max_packets};
}

AVStream* FirstVideoStream(AVFormatContext& format) {
  AVStream* found = nullptr;
  for (unsigned i = 0; i < format.nb_streams; ++i) {
    AVStream* stream = format.streams[i];
    const bool video =
        stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) == 0;
    if (video && !found)
      found = stream;
    else
      stream->discard = AVDISCARD_ALL;  // the demuxer then skips their packets
  }
  return found;
}

// Takes the next decoded frame if the decoder has one.
FramePtr ReceiveFrame(AVCodecContext& codec) {
  FramePtr frame(av_frame_alloc());
  if (frame && avcodec_receive_frame(&codec, frame.get()) == 0) return frame;
  return nullptr;
}

FramePtr DecodeFirstFrame(AVFormatContext& format, const AVStream& stream, const Limits& limits,
                          const Deadline& deadline) {
  const AVCodecParameters& parameters = *stream.codecpar;
  if (parameters.width > limits.picture.maxWidth || parameters.height > limits.picture.maxHeight) return nullptr;
  const AVCodec* decoder = avcodec_find_decoder(parameters.codec_id);
  if (!decoder) return nullptr;
  std::unique_ptr<AVCodecContext, CodecFree> codec(avcodec_alloc_context3(decoder));
  if (!codec || avcodec_parameters_to_context(codec.get(), &parameters) < 0) return nullptr;
  codec->thread_count = 1;  // the caller is a worker thread already
  codec->max_pixels = limits.picture.maxPixels;
  if (avcodec_open2(codec.get(), decoder, nullptr) < 0) return nullptr;

  std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
  if (!packet) return nullptr;
  for (int read = 0; read < limits.maxPackets && !deadline.passed(); ++read) {
    if (av_read_frame(&format, packet.get()) < 0) break;
    const bool ours = packet->stream_index == stream.index;
    // A packet that does not decode is skipped; a later key frame may.
    if (ours && avcodec_send_packet(codec.get(), packet.get()) == 0) {
      av_packet_unref(packet.get());
      if (FramePtr frame = ReceiveFrame(*codec)) return frame;
    }
    av_packet_unref(packet.get());
  }
  if (deadline.passed() || avcodec_send_packet(codec.get(), nullptr) < 0) return nullptr;
  return ReceiveFrame(*codec);
}

struct ShownSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// Non-square pixels stretch the frame rather than squeeze it, so no detail
// is lost; implausible ratios from damaged headers are ignored.
ShownSize SizeAsShown(const AVFrame& frame, AVRational aspect) {
  ShownSize size{frame.width, frame.height};
  if (aspect.num <= 0 || aspect.den <= 0) return size;
  const double ratio = av_q2d(aspect);
  if (ratio < 0.25 || ratio > 4.0) return size;
  if (ratio > 1.0)
    size.width = static_cast<std::int32_t>(std::lround(frame.width * ratio));
  else if (ratio < 1.0)
    size.height = static_cast<std::int32_t>(std::lround(frame.height / ratio));
  return size;
}

bool HasFullRange(const AVFrame& frame) {
  switch (frame.format) {
    case AV_PIX_FMT_YUVJ420P:
    case AV_PIX_FMT_YUVJ422P:
    case AV_PIX_FMT_YUVJ444P:
    case AV_PIX_FMT_YUVJ440P:
    case AV_PIX_FMT_YUVJ411P: return true;
    default: return frame.color_range == AVCOL_RANGE_JPEG;
  }
}

// The frame as shown into the caller's picture; false when it cannot be had.
bool ToPicture(const AVFrame& frame, AVRational aspect, const ImageLimits& limits, const OrvaneVideoPicture& picture) {
  const auto format = static_cast<AVPixelFormat>(frame.format);
  if (!limits.admits(frame.width, frame.height) || !sws_isSupportedInput(format)) return false;
  const ShownSize shown = SizeAsShown(frame, aspect);
  if (!limits.admits(shown.width, shown.height)) return false;
  const std::int64_t bytes = std::int64_t{shown.width} * shown.height * 3;
  if (bytes > limits.maxAllocation) return false;
  std::unique_ptr<SwsContext, ScalerFree> scaler(sws_getContext(frame.width, frame.height, format, shown.width,
                                                                shown.height, AV_PIX_FMT_BGR24, SWS_BICUBIC, nullptr,
                                                                nullptr, nullptr));
  if (!scaler) return false;
  // Use the frame's own colour matrix and range (studio or full swing).
  const int space = frame.colorspace == AVCOL_SPC_UNSPECIFIED ? SWS_CS_DEFAULT : frame.colorspace;
  sws_setColorspaceDetails(scaler.get(), sws_getCoefficients(space), HasFullRange(frame) ? 1 : 0,
                           sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);

  // swscale writes whole vector blocks; give it an aligned buffer of its own.
  std::uint8_t* rows[4] = {};
  int rowBytes[4] = {};
  if (av_image_alloc(rows, rowBytes, shown.width, shown.height, AV_PIX_FMT_BGR24, 64) < 0) return false;
  const std::unique_ptr<std::uint8_t, decltype(&av_free)> scaled(rows[0], av_free);
  if (sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, rows, rowBytes) != shown.height)
    return false;
  if (!picture.make(picture.context, shown.width, shown.height)) return false;
  for (std::int32_t y = 0; y < shown.height; ++y)
    std::memcpy(picture.row(picture.context, y), rows[0] + static_cast<std::ptrdiff_t>(y) * rowBytes[0],
                static_cast<std::size_t>(shown.width) * 3);
  return true;
}

OrvaneVideoStatus ReadFirstFrame(const OrvaneVideoInput& input, const char* nameHint,
                                 const OrvaneVideoLimits& givenLimits, const OrvaneVideoPicture& picture) {
  PrepareLibrary();
  if (input.seek_to(input.context, 0) != 0) return ORVANE_VIDEO_CANNOT_OPEN;
  const Limits limits = LimitsOf(givenLimits);
  Deadline deadline{Clock::now() + std::chrono::milliseconds(givenLimits.time_limit_ms)};
  Source source{&input, &deadline};
  constexpr int kBufferSize = 32 * 1024;
  auto* buffer = static_cast<std::uint8_t*>(av_malloc(kBufferSize));
  if (!buffer) return ORVANE_VIDEO_CANNOT_OPEN;
  std::unique_ptr<AVIOContext, IoFree> io(
      avio_alloc_context(buffer, kBufferSize, 0, &source, ReadInput, nullptr, SeekInput));
  if (!io) {
    av_free(buffer);
    return ORVANE_VIDEO_CANNOT_OPEN;
  }
  AVFormatContext* opened = avformat_alloc_context();
  if (!opened) return ORVANE_VIDEO_CANNOT_OPEN;
  opened->pb = io.get();
  opened->flags |= AVFMT_FLAG_CUSTOM_IO;
  opened->io_open = RefuseNestedOpen;
  opened->interrupt_callback = AVIOInterruptCB{InterruptWhenLate, &deadline};
  // On failure this frees the context (not our I/O).
  if (avformat_open_input(&opened, nameHint ? nameHint : "", nullptr, nullptr) < 0)
    return deadline.passed() ? ORVANE_VIDEO_TIMED_OUT : ORVANE_VIDEO_NOT_MEDIA;
  const std::unique_ptr<AVFormatContext, FormatClose> format(opened);
  // Fills in stream details some containers lack; the streams are usable without it.
  avformat_find_stream_info(format.get(), nullptr);

  AVStream* stream = FirstVideoStream(*format);
  if (!stream) return ORVANE_VIDEO_NO_FRAME;
  const FramePtr frame = DecodeFirstFrame(*format, *stream, limits, deadline);
  if (!frame) return ORVANE_VIDEO_NO_FRAME;
  const AVRational aspect = av_guess_sample_aspect_ratio(format.get(), stream, frame.get());
  return ToPicture(*frame, aspect, limits.picture, picture) ? ORVANE_VIDEO_FRAME : ORVANE_VIDEO_NO_FRAME;
}

}  // namespace
}  // namespace orvane

extern "C" ORVANE_VIDEO_MODULE_EXPORT int orvane_video_module_version(void) { return ORVANE_VIDEO_MODULE_VERSION; }

extern "C" ORVANE_VIDEO_MODULE_EXPORT int orvane_video_read_first_frame(const OrvaneVideoInput* input,
                                                                        const char* name_hint,
                                                                        const OrvaneVideoLimits* limits,
                                                                        const OrvaneVideoPicture* picture) {
  return orvane::ReadFirstFrame(*input, name_hint, *limits, *picture);
}
