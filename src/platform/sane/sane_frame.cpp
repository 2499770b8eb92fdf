/*
 * Decodes the raw samples a scanner sends into one RGB888 QImage. AddFrame checks each frame's
 * format against its byte count. The first accepted frame creates the picture, and any later frame
 * may only fill one colour channel of a picture of the same size. channelsSeen_ counts the filled
 * channels, so Picture returns the image once at least three are present: after one Gray or Rgb
 * frame, or after a red, a green and a blue frame.
 */
#include "platform/sane/sane_frame.h"

namespace orvane {
namespace {

// Returns sample x of a row as 0..255. Depth 1 packs eight samples per byte, highest bit first,
// and a set bit gives 0: for x=10 it reads bit 5 of byte 1. Any depth other than 1 or 8 is read as
// two bytes per sample, taking the second.
int SampleAt(std::span<const std::uint8_t> row, int x, int depth) {
  switch (depth) {
    case 1: return (row[static_cast<std::size_t>(x / 8)] >> (7 - x % 8)) & 1 ? 0 : 255;  // 1 is black
    case 8: return row[static_cast<std::size_t>(x)];
    default: return row[static_cast<std::size_t>(x) * 2 + 1];  // 16 bits, little-endian: the high byte
  }
}

// Rounds bits up to whole bytes: 10 samples at depth 1 are 10 bits, so 2 bytes.
std::int64_t BytesNeeded(int samples, int depth) {
  const std::int64_t bits = std::int64_t{samples} * depth;
  return (bits + 7) / 8;
}

}  // namespace

bool ScanAssembler::AddFrame(const ScanFrameFormat& format, std::span<const std::uint8_t> bytes) {
  using Kind = ScanFrameFormat::Kind;
  if (format.depth != 1 && format.depth != 8 && format.depth != 16) return false;
  if (format.pixelsPerLine <= 0 || format.bytesPerLine <= 0) return false;
  const bool rgb = format.kind == Kind::Rgb;
  if (format.depth == 1 && rgb) return false;
  const int samples = format.pixelsPerLine * (rgb ? 3 : 1);
  if (BytesNeeded(samples, format.depth) > format.bytesPerLine) return false;
  // With the line count unknown (-1), it comes from the byte count: 1000 bytes at 300 bytes per
  // line give 3 lines, and the 100 leftover bytes are ignored.
  const std::int64_t lines = format.lines >= 0 ? format.lines : static_cast<std::int64_t>(bytes.size()) / format.bytesPerLine;
  if (lines <= 0 || lines * format.bytesPerLine > static_cast<std::int64_t>(bytes.size())) return false;
  // Bounds the final RGB888 size at 3 bytes per pixel, whatever the frame's own depth; lines is
  // 64-bit, so the product cannot overflow.
  if (lines * format.pixelsPerLine * 3 > kMaxScanBytes) return false;
  const bool separate = format.kind == Kind::Red || format.kind == Kind::Green || format.kind == Kind::Blue;
  if (picture_.isNull()) {
    picture_ = QImage(format.pixelsPerLine, static_cast<int>(lines), QImage::Format_RGB888);
    if (picture_.isNull()) return false;
    // Starts black so that channels a three-pass scan has not sent yet stay zero.
    picture_.fill(Qt::black);
  } else if (!separate || picture_.width() != format.pixelsPerLine || picture_.height() != lines) {
    return false;
  }
  for (int y = 0; y < picture_.height(); ++y) {
    // Row y starts at y * bytesPerLine; the check above keeps every row inside `bytes`.
    const auto row = bytes.subspan(static_cast<std::size_t>(y) * static_cast<std::size_t>(format.bytesPerLine),
                                   static_cast<std::size_t>(format.bytesPerLine));
    std::uint8_t* out = picture_.scanLine(y);
    for (int x = 0; x < picture_.width(); ++x) {
      std::uint8_t* pixel = out + static_cast<std::ptrdiff_t>(x) * 3;
      switch (format.kind) {
        case Kind::Gray: pixel[0] = pixel[1] = pixel[2] = static_cast<std::uint8_t>(SampleAt(row, x, format.depth)); break;
        case Kind::Rgb:
          // RGB samples are interleaved, so colour c of pixel x is sample x*3+c.
          for (int c = 0; c < 3; ++c) pixel[c] = static_cast<std::uint8_t>(SampleAt(row, x * 3 + c, format.depth));
          break;
        case Kind::Red: pixel[0] = static_cast<std::uint8_t>(SampleAt(row, x, format.depth)); break;
        case Kind::Green: pixel[1] = static_cast<std::uint8_t>(SampleAt(row, x, format.depth)); break;
        case Kind::Blue: pixel[2] = static_cast<std::uint8_t>(SampleAt(row, x, format.depth)); break;
      }
    }
  }
  channelsSeen_ += separate ? 1 : 3;
  return true;
}

std::optional<QImage> ScanAssembler::Picture() const {
  if (picture_.isNull() || channelsSeen_ < 3) return std::nullopt;
  return picture_;
}

}  // namespace orvane
