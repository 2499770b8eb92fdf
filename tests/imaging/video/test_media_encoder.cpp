/*
 * Builds small AVI and WAV files in memory with libavformat and libavcodec for the video tests. A
 * Muxer owns one output context, one stream and its encoder, and calls must come in a fixed order.
 * First set fields through codec(), then call start(), then encode() once per frame, then
 * finish(), which flushes, writes the trailer and returns the bytes. Output goes through a custom
 * AVIO context whose write and seek callbacks work on the Sink's growing vector rather than a
 * file. EncodeTestVideo paints each frame as two flat colour halves, and EncodeTestSound writes
 * one block of sine samples.
 */
#include "test_media_encoder.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

namespace orvane::testing {
namespace {

// A seekable in-memory output: AVI and WAV go back to fill in sizes.
struct Sink {
  // Grows on demand. A seek past the end followed by a write leaves zero bytes in the gap, because
  // resize value-initialises the new elements.
  std::vector<std::uint8_t> bytes;
  // The offset of the next write. SeekInSink can move it anywhere, including beyond bytes.size().
  std::size_t position = 0;
};

// Writes at the current position and extends the vector only when the block runs past its end, so
// rewriting earlier bytes after a seek back keeps the size. For example, with 100 bytes, position
// 90 and a 20-byte block, the vector becomes 110 bytes. Returning size reports every byte as
// written.
int WriteToSink(void* opaque, std::uint8_t* data, int size) {
  auto* sink = static_cast<Sink*>(opaque);
  if (sink->position + static_cast<std::size_t>(size) > sink->bytes.size())
    sink->bytes.resize(sink->position + static_cast<std::size_t>(size));
  std::memcpy(sink->bytes.data() + sink->position, data, static_cast<std::size_t>(size));
  sink->position += static_cast<std::size_t>(size);
  return size;
}

// AVSEEK_FORCE is masked off because the vector can always seek. AVSEEK_SIZE asks for the total
// length without moving. Returns the new position, or -1 for any other whence.
std::int64_t SeekInSink(void* opaque, std::int64_t offset, int whence) {
  auto* sink = static_cast<Sink*>(opaque);
  switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE: return static_cast<std::int64_t>(sink->bytes.size());
    case SEEK_SET: sink->position = static_cast<std::size_t>(offset); break;
    case SEEK_CUR: sink->position = static_cast<std::size_t>(static_cast<std::int64_t>(sink->position) + offset); break;
    case SEEK_END:
      sink->position = static_cast<std::size_t>(static_cast<std::int64_t>(sink->bytes.size()) + offset);
      break;
    default: return -1;
  }
  return static_cast<std::int64_t>(sink->position);
}

// Turns a failed libav call into an exception carrying a short label, so a failing test shows
// which step broke.
void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

// One output file with one stream, encoded by `encoder`.
class Muxer {
 public:
  // The AVIO context is attached and AVFMT_FLAG_CUSTOM_IO set before any header is written, so the
  // format writes into sink_ and opens no file. The global-header flag must reach the encoder
  // before start() opens it.
  Muxer(const char* format, AVCodecID codecId) {
    Check(avformat_alloc_output_context2(&output_, nullptr, format, nullptr) >= 0, "output format");
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(4096));
    io_ = avio_alloc_context(buffer, 4096, 1, &sink_, nullptr, WriteToSink, SeekInSink);
    output_->pb = io_;
    output_->flags |= AVFMT_FLAG_CUSTOM_IO;
    encoder_ = avcodec_find_encoder(codecId);
    Check(encoder_ != nullptr, "encoder");
    codec_ = avcodec_alloc_context3(encoder_);
    stream_ = avformat_new_stream(output_, nullptr);
    if (output_->oformat->flags & AVFMT_GLOBALHEADER) codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  }
  // Frees the encoder, then the AVIO buffer through io_->buffer, then the AVIO context, and last
  // the format context. With custom I/O the format context does not free pb, so io_ has to be
  // released here.
  ~Muxer() {
    avcodec_free_context(&codec_);
    av_freep(&io_->buffer);
    avio_context_free(&io_);
    avformat_free_context(output_);
  }

  Muxer(const Muxer&) = delete;
  Muxer& operator=(const Muxer&) = delete;

  AVCodecContext& codec() { return *codec_; }

  // Call this only after every codec field is set. Opening the encoder fixes those fields, and the
  // stream copies its parameters, time base and aspect ratio from the opened encoder before the
  // header is written.
  void start() {
    Check(avcodec_open2(codec_, encoder_, nullptr) >= 0, "open encoder");
    Check(avcodec_parameters_from_context(stream_->codecpar, codec_) >= 0, "parameters");
    stream_->time_base = codec_->time_base;
    stream_->sample_aspect_ratio = codec_->sample_aspect_ratio;
    Check(avformat_write_header(output_, nullptr) >= 0, "header");
  }

  // Encodes a frame (none: flush) and writes what the encoder gives back.
  void encode(AVFrame* frame) {
    // Drains every packet the encoder has ready. Each packet is rescaled from the codec's time
    // base to the stream's, because the muxer may choose its own stream time base when it writes
    // the header.
    Check(avcodec_send_frame(codec_, frame) >= 0, "send frame");
    AVPacket* packet = av_packet_alloc();
    while (avcodec_receive_packet(codec_, packet) == 0) {
      av_packet_rescale_ts(packet, codec_->time_base, stream_->time_base);
      packet->stream_index = stream_->index;
      Check(av_interleaved_write_frame(output_, packet) >= 0, "write packet");
    }
    av_packet_free(&packet);
  }

  // A null frame flushes the packets the encoder still holds. avio_flush moves the last buffered
  // bytes into sink_ before the vector is copied out.
  std::vector<std::uint8_t> finish() {
    encode(nullptr);
    Check(av_write_trailer(output_) >= 0, "trailer");
    avio_flush(io_);
    return sink_.bytes;
  }

 private:
  Sink sink_;
  AVFormatContext* output_ = nullptr;
  AVIOContext* io_ = nullptr;
  const AVCodec* encoder_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVStream* stream_ = nullptr;
};

// Clamps to 0..255, then rounds half away from zero. For example, 271.3 gives 255, -4.2 gives 0
// and 127.5 gives 128.
std::uint8_t Clamp(double v) { return static_cast<std::uint8_t>(std::lround(std::fmin(255.0, std::fmax(0.0, v)))); }

// BT.601 luma and chroma of an RGB colour, in full or studio swing.
std::array<std::uint8_t, 3> ToYuv(const std::array<int, 3>& rgb, bool fullRange) {
  const double r = rgb[0], g = rgb[1], b = rgb[2];
  const double y = 0.299 * r + 0.587 * g + 0.114 * b;
  const double cb = -0.168736 * r - 0.331264 * g + 0.5 * b;
  const double cr = 0.5 * r - 0.418688 * g - 0.081312 * b;
  if (fullRange) return {Clamp(y), Clamp(128 + cb), Clamp(128 + cr)};
  // Studio swing fits luma into 16..235 and chroma into 16..240 around 128. For red {220, 30, 30},
  // y is about 86.8. Full range stores 87; studio stores 16 + 86.8 * 219 / 255, about 90.6, so 91.
  return {Clamp(16 + y * 219 / 255), Clamp(128 + cb * 224 / 255), Clamp(128 + cr * 224 / 255)};
}

}  // namespace

std::vector<std::uint8_t> EncodeTestVideo(const TestVideo& video) {
  const bool mjpeg = video.codec == TestVideoCodec::kMjpeg;
  Muxer muxer("avi", mjpeg ? AV_CODEC_ID_MJPEG : AV_CODEC_ID_MPEG4);
  AVCodecContext& codec = muxer.codec();
  codec.width = video.width;
  codec.height = video.height;
  // MJPEG takes the full-range YUVJ420P format and MPEG-4 the studio-range one, so ToYuv below is
  // called with mjpeg as its fullRange flag.
  codec.pix_fmt = mjpeg ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
  codec.time_base = AVRational{1, 25};
  codec.framerate = AVRational{25, 1};
  // start() copies this ratio to the stream. The reader tests expect 2:1 on a 64 x 48 clip to be
  // shown as 128 x 48.
  codec.sample_aspect_ratio = AVRational{video.aspectNum, video.aspectDen};
  codec.gop_size = 12;
  // Fixes the quantiser at 2, expressed in lambda units, instead of encoding to a bitrate.
  codec.global_quality = FF_QP2LAMBDA * 2;
  codec.flags |= AV_CODEC_FLAG_QSCALE;
  muxer.start();

  AVFrame* frame = av_frame_alloc();
  frame->format = codec.pix_fmt;
  frame->width = video.width;
  frame->height = video.height;
  Check(av_frame_get_buffer(frame, 0) >= 0, "frame buffer");
  const auto top = ToYuv(video.topRgb, mjpeg), bottom = ToYuv(video.bottomRgb, mjpeg);
  for (int i = 0; i < video.frames; ++i) {
    // The encoder may still hold a reference to the buffers of the previous frame. make_writable
    // gives this frame its own copy first, so painting cannot change a frame already sent.
    Check(av_frame_make_writable(frame) >= 0, "writable");
    for (int plane = 0; plane < 3; ++plane) {
      // The 4:2:0 chroma planes have half the rows and columns of the luma plane. With 48 rows,
      // luma rows 0..23 and chroma rows 0..11 take the top colour, so all three planes split at
      // the same picture line.
      const int rows = plane == 0 ? video.height : video.height / 2;
      const int columns = plane == 0 ? video.width : video.width / 2;
      for (int y = 0; y < rows; ++y)
        std::memset(frame->data[plane] + y * frame->linesize[plane],
                    (y < rows / 2 ? top : bottom)[static_cast<std::size_t>(plane)], static_cast<std::size_t>(columns));
    }
    // Counts frames in the 1/25 time base, so frame i is shown at i / 25 seconds.
    frame->pts = i;
    muxer.encode(frame);
  }
  av_frame_free(&frame);
  return muxer.finish();
}

// Writes a single mono block of 800 samples at 8000 Hz, which is 0.1 s of tone.
std::vector<std::uint8_t> EncodeTestSound() {
  Muxer muxer("wav", AV_CODEC_ID_PCM_S16LE);
  AVCodecContext& codec = muxer.codec();
  codec.sample_fmt = AV_SAMPLE_FMT_S16;
  codec.sample_rate = 8000;
  codec.time_base = AVRational{1, 8000};
  av_channel_layout_default(&codec.ch_layout, 1);
  muxer.start();

  AVFrame* frame = av_frame_alloc();
  frame->format = AV_SAMPLE_FMT_S16;
  frame->sample_rate = 8000;
  frame->nb_samples = 800;
  av_channel_layout_copy(&frame->ch_layout, &codec.ch_layout);
  Check(av_frame_get_buffer(frame, 0) >= 0, "sound buffer");
  auto* samples = reinterpret_cast<std::int16_t*>(frame->data[0]);
  // An amplitude of 8000 stays inside int16. A step of 0.3 radians per sample at 8000 Hz makes a
  // tone of about 382 Hz.
  for (int i = 0; i < 800; ++i) samples[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.3));
  frame->pts = 0;
  muxer.encode(frame);
  av_frame_free(&frame);
  return muxer.finish();
}

}  // namespace orvane::testing
