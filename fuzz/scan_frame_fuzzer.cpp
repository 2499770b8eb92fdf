// Frames from a scanner: the first bytes give the frame's format, the rest its
// data; whatever comes in, a picture that comes out is 24-bit and as large as
// the frame said.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "platform/sane/sane_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kHeader = 7;
  std::span<const std::uint8_t> input(data, size);
  orvane::ScanAssembler assembler;
  orvane::ScanFrameFormat last{};
  // Up to three frames, each with its own small header.
  for (int frame = 0; frame < 3 && input.size() >= kHeader; ++frame) {
    orvane::ScanFrameFormat format;
    format.kind = static_cast<orvane::ScanFrameFormat::Kind>(input[0] % 5);
    format.bytesPerLine = input[1] + 1;
    format.pixelsPerLine = input[2] + 1;
    format.lines = input[3] == 0 ? -1 : input[3];
    format.depth = input[4] % 3 == 0 ? 1 : input[4] % 3 == 1 ? 8 : 16;
    const std::size_t length = std::min<std::size_t>(input.size() - kHeader, std::size_t{input[5]} * 256 + input[6]);
    if (assembler.AddFrame(format, input.subspan(kHeader, length))) last = format;
    input = input.subspan(kHeader + length);
  }
  if (const std::optional<QImage> picture = assembler.Picture()) {
    if (picture->format() != QImage::Format_RGB888 || picture->width() != last.pixelsPerLine) std::abort();
  }
  return 0;
}
