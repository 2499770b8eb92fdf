#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "common/result.h"
#include "imaging/image_limits.h"
#include "imaging/packed_dib.h"
#include "imaging/video/media_input.h"
#include "imaging/video/video_module.h"

namespace orvane {

enum class VideoFrameError {
  kCannotOpen,  // the file cannot be read
  kNotMedia,    // no container format recognises the contents
  kTimedOut,    // the time limit ran out before the contents were recognised
};

std::string_view VideoFrameErrorText(VideoFrameError error);

// Bounds on the work one hostile file can cause.
struct VideoFrameLimits {
  // The frame as shown, after aspect correction: room for 8K video and more.
  ImageLimits picture{16384, 16384, std::int64_t{1} << 26, std::int64_t{3} << 26};
  int maxPackets = 1000;                      // packets read while looking for the first frame
  std::chrono::milliseconds timeLimit{3000};  // for the whole read
};

struct VideoFrame {
  PackedDib picture;       // 24 bits; the placeholder picture when the file has no frame to show
  std::int32_t width = 0;  // the size to record: the frame as shown, or 320 × 240
  std::int32_t height = 0;
  int bits = 24;
  bool placeholder = false;
};

// The first frame of the first video stream (cover pictures of sound files do
// not count), as shown: pixels that are not square are corrected by widening
// or heightening the frame. A media file without a video stream or without a
// frame that decodes gives the placeholder picture; contents that no
// container format recognises give an error. FFmpeg does the work in the
// video module; without the module every video gives the placeholder.
Result<VideoFrame, VideoFrameError> ReadVideoFrame(const std::filesystem::path& file,
                                                   const VideoFrameLimits& limits = {},
                                                   VideoModule& module = ProgramVideoModule());
// The same from any byte source; `nameHint` (a file name) helps recognise
// containers by extension and is never opened.
Result<VideoFrame, VideoFrameError> ReadVideoFrame(MediaInput& input, const VideoFrameLimits& limits = {},
                                                   const char* nameHint = nullptr,
                                                   VideoModule& module = ProgramVideoModule());

}  // namespace orvane
