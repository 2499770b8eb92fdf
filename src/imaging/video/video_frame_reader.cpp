/*
 * Runs the video module's first-frame call over a MediaInput and turns its status into a
 * VideoFrame or an error. The module sees the input and the output picture only as void pointers
 * with the plain callbacks below. Each callback casts back to the object that ReadVideoFrame
 * passed in. Statuses other than cannot-open, not-media and timed-out give the placeholder.
 */
#include "imaging/video/video_frame_reader.h"

#include "imaging/video/video_placeholder.h"

namespace orvane {
namespace {

// The input and the picture as the module's plain calls see them.
int ReadBytes(void* input, std::uint8_t* buffer, int size) {
  return static_cast<MediaInput*>(input)->read(buffer, size);
}
std::int64_t SeekTo(void* input, std::int64_t offset) { return static_cast<MediaInput*>(input)->seekTo(offset); }
std::int64_t Position(void* input) { return static_cast<MediaInput*>(input)->position(); }
std::int64_t Size(void* input) { return static_cast<MediaInput*>(input)->size(); }

// The picture the module fills, made within the caller's limits.
struct PictureTarget {
  PackedDib dib;
  ImageLimits limits;
};

// The module calls this once it knows the shown size. NewDib checks that size against the caller's
// limits, and an empty result returns 0, which the module takes as failure.
int MakePicture(void* picture, std::int32_t width, std::int32_t height) {
  auto& target = *static_cast<PictureTarget*>(picture);
  target.dib = NewDib({}, width, height, 24, target.limits);
  return target.dib.empty() ? 0 : 1;
}
std::uint8_t* PictureRow(void* picture, std::int32_t y) { return static_cast<PictureTarget*>(picture)->dib.row(y); }

OrvaneVideoLimits ModuleLimits(const VideoFrameLimits& limits) {
  return {.max_width = limits.picture.maxWidth,
          .max_height = limits.picture.maxHeight,
          .max_pixels = limits.picture.maxPixels,
          .max_allocation = limits.picture.maxAllocation,
          .max_packets = limits.maxPackets,
          .time_limit_ms = limits.timeLimit.count()};
}

VideoFrame Placeholder() {
  return VideoFrame{VideoPlaceholderPicture(), kVideoPlaceholderWidth, kVideoPlaceholderHeight, 24, true};
}

}  // namespace

std::string_view VideoFrameErrorText(VideoFrameError error) {
  switch (error) {
    case VideoFrameError::kCannotOpen: return "the file cannot be read";
    case VideoFrameError::kNotMedia: return "not a media file";
    case VideoFrameError::kTimedOut: return "the file took too long to read";
  }
  // Reached only for a value outside the three enumerators.
  return "unknown video error";
}

Result<VideoFrame, VideoFrameError> ReadVideoFrame(const std::filesystem::path& file, const VideoFrameLimits& limits,
                                                   VideoModule& module) {
  const auto input = FileMediaInput::Open(file);
  if (!input) return Fail(VideoFrameError::kCannotOpen);
  // Only the last path component goes to the module, and only as a name hint.
  return ReadVideoFrame(*input, limits, file.filename().c_str(), module);
}

Result<VideoFrame, VideoFrameError> ReadVideoFrame(MediaInput& input, const VideoFrameLimits& limits,
                                                   const char* nameHint, VideoModule& module) {
  const OrvaneVideoReadFirstFrameCall readFirstFrame = module.readFirstFrame();
  // Without the module, every file gives the placeholder rather than an error.
  if (!readFirstFrame) return Placeholder();
  const OrvaneVideoInput source{&input, ReadBytes, SeekTo, Position, Size};
  const OrvaneVideoLimits bounds = ModuleLimits(limits);
  PictureTarget made{PackedDib{}, limits.picture};
  const OrvaneVideoPicture target{&made, MakePicture, PictureRow};
  switch (readFirstFrame(&source, nameHint, &bounds, &target)) {
    case ORVANE_VIDEO_FRAME: break;
    case ORVANE_VIDEO_CANNOT_OPEN: return Fail(VideoFrameError::kCannotOpen);
    case ORVANE_VIDEO_NOT_MEDIA: return Fail(VideoFrameError::kNotMedia);
    case ORVANE_VIDEO_TIMED_OUT: return Fail(VideoFrameError::kTimedOut);
    default: return Placeholder();
  }
  // A frame status with no picture made still yields the placeholder.
  if (made.dib.empty()) return Placeholder();
  // Width and height are read before the dib is moved out of made.
  const std::int32_t width = made.dib.width(), height = made.dib.height();
  return VideoFrame{std::move(made.dib), width, height, 24, false};
}

}  // namespace orvane
