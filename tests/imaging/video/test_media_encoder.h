#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace orvane::testing {

enum class TestVideoCodec { kMjpeg, kMpeg4 };

struct TestVideo {
  TestVideoCodec codec = TestVideoCodec::kMjpeg;
  int width = 64;
  int height = 48;
  int aspectNum = 1;  // sample (pixel) aspect ratio
  int aspectDen = 1;
  int frames = 3;
  std::array<int, 3> topRgb{220, 30, 30};  // upper half of every frame
  std::array<int, 3> bottomRgb{30, 30, 220};
};

// An AVI file, made in memory with FFmpeg's own encoders.
std::vector<std::uint8_t> EncodeTestVideo(const TestVideo& video);

// A WAV file of a short tone: a media file without any video stream.
std::vector<std::uint8_t> EncodeTestSound();

}  // namespace orvane::testing
