// The video frame reader on arbitrary bytes: FFmpeg demuxes and decodes them
// through our memory input. The last byte picks the name hint, so probing by
// extension is exercised too. The video module's code is linked in rather
// than loaded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "imaging/video/video_frame_reader.h"

namespace {

constexpr const char* kNames[] = {"clip.avi", "clip.mpg", "clip.mov", "clip.wmv", "clip.3gp", "sound.mp3", nullptr};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* name = size > 0 ? kNames[data[size - 1] % std::size(kNames)] : nullptr;
  orvane::VideoFrameLimits limits;
  limits.picture.maxWidth = 2048;
  limits.picture.maxHeight = 2048;
  limits.picture.maxPixels = 1 << 21;
  limits.picture.maxAllocation = 3 << 21;
  limits.maxPackets = 64;
  limits.timeLimit = std::chrono::milliseconds(2000);
  static orvane::VideoModule linkedModule(orvane_video_read_first_frame);
  orvane::MemoryMediaInput input(std::span<const std::uint8_t>(data, size));
  const auto frame = orvane::ReadVideoFrame(input, limits, name, linkedModule);
  if (frame.ok()) {
    const orvane::PackedDib& picture = frame->picture;
    // Whatever comes back is a whole 24-bit picture of the recorded size.
    if (picture.empty() || picture.bitsPerPixel() != 24 || picture.width() != frame->width ||
        picture.height() != frame->height || !limits.picture.admits(frame->width, frame->height))
      std::abort();
  }
  return 0;
}
