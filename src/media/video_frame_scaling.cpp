/*
 * Converts a mapped 4:2:0 frame to RGB32 at the target size in a single pass. TapsFor picks, for
 * each output column and row, the two source samples around the pixel's centre. Each output pixel
 * averages those 2 x 2 luma samples and takes one chroma sample, unaveraged, from the place of the
 * upper-left tap. MatrixOf supplies fixed-point coefficients for the frame's colour space and
 * range, and Clamp8 turns each channel back into a byte.
 */
#include "media/video_frame_scaling.h"

#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace orvane {

namespace {

// Y'CbCr to R'G'B' in 16.16 fixed point.
struct Matrix {
  int luma;      // factor of (Y - lumaOffset)
  int lumaOffset;
  int rFromV, gFromU, gFromV, bFromU;
};

// BT.709, BT.2020, and undefined frames taller than 576 lines get the weights 0.2126 and 0.0722;
// all other frames get 0.299 and 0.114. Video range stretches luma from offset 16 by 255/219 and
// chroma by 255/224. Example: full-range 0.299 weights give rFromV = round(1.402 * 65536) = 91881.
Matrix MatrixOf(const QVideoFrameFormat& format) {
  const bool hd = format.colorSpace() == QVideoFrameFormat::ColorSpace_BT709 ||
                  format.colorSpace() == QVideoFrameFormat::ColorSpace_BT2020 ||
                  (format.colorSpace() == QVideoFrameFormat::ColorSpace_Undefined && format.frameHeight() > 576);
  const bool full = format.colorRange() == QVideoFrameFormat::ColorRange_Full;
  constexpr auto fixed = [](double value) { return static_cast<int>(value * 65536.0 + 0.5); };
  // Chroma factors scaled from full range onto the 224 steps of video range.
  const double chroma = full ? 1.0 : 255.0 / 224.0;
  const double kr = hd ? 0.2126 : 0.299, kb = hd ? 0.0722 : 0.114, kg = 1.0 - kr - kb;
  return {fixed(full ? 1.0 : 255.0 / 219.0),
          full ? 0 : 16,
          fixed(2.0 * (1.0 - kr) * chroma),
          fixed(2.0 * kb * (1.0 - kb) / kg * chroma),
          fixed(2.0 * kr * (1.0 - kr) / kg * chroma),
          fixed(2.0 * (1.0 - kb) * chroma)};
}

// Drops the 16 fraction bits and clamps to a byte, so negative sums become 0.
std::uint32_t Clamp8(int fixedValue) { return static_cast<std::uint32_t>(std::clamp(fixedValue >> 16, 0, 255)); }

// The two source samples each destination place averages, along one axis.
struct Taps {
  std::vector<int> first, second;
};

// `left` is the centre minus half a sample, rounded down: ((2d + 1) * source - destination) / (2 *
// destination). Example: 1920 to 480 at d = 0 gives (1920 - 480) / 960 = 1, so samples 1 and 2
// straddle the centre at 2.0. Both taps are clamped into the source, so each edge repeats its last
// sample.
Taps TapsFor(int source, int destination) {
  Taps taps{std::vector<int>(static_cast<std::size_t>(destination)), std::vector<int>(static_cast<std::size_t>(destination))};
  for (int d = 0; d < destination; ++d) {
    // The destination pixel's centre in source coordinates, left sample first.
    const std::int64_t centre2 = (2LL * d + 1) * source - destination;  // twice the centre, times destination
    const int left = static_cast<int>(std::clamp<std::int64_t>(centre2 / (2LL * destination), 0, source - 1));
    taps.first[static_cast<std::size_t>(d)] = left;
    taps.second[static_cast<std::size_t>(d)] = std::min(left + 1, source - 1);
  }
  return taps;
}

// Where the chroma samples of a row start: separate planes, or one plane of pairs.
struct ChromaRows {
  const uchar* u;
  const uchar* v;
};

}  // namespace

QImage ScaleVideoFrame(const QVideoFrame& frame, QSize size, QImage reuse) {
  const QVideoFrameFormat::PixelFormat format = frame.pixelFormat();
  const bool planar = format == QVideoFrameFormat::Format_YUV420P || format == QVideoFrameFormat::Format_YV12;
  const bool paired = format == QVideoFrameFormat::Format_NV12 || format == QVideoFrameFormat::Format_NV21;
  const int width = frame.width(), height = frame.height();
  // Only these four formats, with a non-empty target and a non-empty frame, go on; anything else
  // returns a null image.
  if ((!planar && !paired) || size.isEmpty() || width < 1 || height < 1) return {};
  QVideoFrame mapped = frame;
  // The map is made on a local copy so `frame` stays const. Every return after a successful map
  // unmaps first.
  if (!mapped.map(QVideoFrame::ReadOnly)) return {};
  if (mapped.planeCount() < (planar ? 3 : 2)) {
    mapped.unmap();
    return {};
  }
  // `reuse` is taken only with exactly this size and RGB32; otherwise a new image is allocated.
  QImage image = reuse.size() == size && reuse.format() == QImage::Format_RGB32 ? std::move(reuse)
                                                                             : QImage(size, QImage::Format_RGB32);
  const Matrix m = MatrixOf(frame.surfaceFormat());
  const Taps columns = TapsFor(width, size.width()), rows = TapsFor(height, size.height());
  // (width + 1) / 2 counts the chroma columns of an odd width. A step of 2 walks the U/V byte
  // pairs of NV12 and NV21.
  const int chromaWidth = (width + 1) / 2, chromaStep = planar ? 1 : 2;
  std::vector<int> chromaColumns(static_cast<std::size_t>(size.width()));
  for (std::size_t x = 0; x < chromaColumns.size(); ++x)
    chromaColumns[x] = std::min(columns.first[x] / 2, chromaWidth - 1) * chromaStep;
  const uchar* luma = mapped.bits(0);
  const qsizetype lumaLine = mapped.bytesPerLine(0);
  for (int y = 0; y < size.height(); ++y) {
    const int top = rows.first[static_cast<std::size_t>(y)], bottom = rows.second[static_cast<std::size_t>(y)];
    const uchar* upper = luma + top * lumaLine;
    const uchar* lower = luma + bottom * lumaLine;
    // One chroma row serves two luma rows and is chosen from the upper tap.
    const int chromaRow = top / 2;
    ChromaRows chroma{};
    if (planar) {
      // YUV420P keeps U in plane 1 and V in plane 2, YV12 the reverse; 3 - uPlane names the other
      // plane.
      const int uPlane = format == QVideoFrameFormat::Format_YUV420P ? 1 : 2;
      chroma = {mapped.bits(uPlane) + chromaRow * mapped.bytesPerLine(uPlane),
                mapped.bits(3 - uPlane) + chromaRow * mapped.bytesPerLine(3 - uPlane)};
    } else {
      const uchar* pairs = mapped.bits(1) + chromaRow * mapped.bytesPerLine(1);
      const bool uFirst = format == QVideoFrameFormat::Format_NV12;
      // NV12 stores each pair as U then V, NV21 as V then U. Both pointers then advance by
      // chromaStep through the same pairs.
      chroma = {pairs + (uFirst ? 0 : 1), pairs + (uFirst ? 1 : 0)};
    }
    auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      const int left = columns.first[static_cast<std::size_t>(x)], right = columns.second[static_cast<std::size_t>(x)];
      const int sum = upper[left] + upper[right] + lower[left] + lower[right];
      const int c = chromaColumns[static_cast<std::size_t>(x)];
      const int u = chroma.u[c] - 128, v = chroma.v[c] - 128;
      // Averages the four luma samples with rounding, removes the range offset and scales. The
      // added 1 << 15 makes Clamp8's shift round to nearest. Example: full range, four samples of
      // 200 and u = v = 0 give 200 in every channel.
      const int l = (((sum + 2) >> 2) - m.lumaOffset) * m.luma + (1 << 15);
      // Packed as 0xffRRGGBB, the layout Format_RGB32 stores.
      out[x] = 0xff000000u | Clamp8(l + m.rFromV * v) << 16 | Clamp8(l - m.gFromU * u - m.gFromV * v) << 8 |
               Clamp8(l + m.bFromU * u);
    }
  }
  mapped.unmap();
  return image;
}

}  // namespace orvane
