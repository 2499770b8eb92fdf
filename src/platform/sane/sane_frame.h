#pragma once

#include <QImage>
#include <cstdint>
#include <optional>
#include <span>

namespace orvane {

// What a scanner said about one frame of its picture.
struct ScanFrameFormat {
  enum class Kind { Gray, Rgb, Red, Green, Blue };
  Kind kind = Kind::Rgb;
  int bytesPerLine = 0;
  int pixelsPerLine = 0;
  int lines = -1;  // -1: unknown until the data ends
  int depth = 8;
};

// The largest picture a scan may produce.
inline constexpr std::int64_t kMaxScanBytes = std::int64_t{1} << 30;

// Puts the bytes of a scan's frames into one 24-bit colour picture. Gray and
// RGB come in one frame; a three-pass scan sends red, green and blue frames
// of equal size. Depths 1, 8 and 16 are read (16 keeps the high byte).
// Nothing when the formats and bytes do not fit together.
class ScanAssembler {
 public:
  bool AddFrame(const ScanFrameFormat& format, std::span<const std::uint8_t> bytes);
  std::optional<QImage> Picture() const;

 private:
  QImage picture_;
  int channelsSeen_ = 0;
};

}  // namespace orvane
