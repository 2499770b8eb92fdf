/*
 * Builds YUV frames in four planar and semi-planar layouts whose quadrants hold known colours, and
 * checks that ScaleVideoFrame turns each one into an RGB image of the asked size. QuadrantFrame
 * writes the luma plane at full size and the chroma at half size in each axis, placing U and V as
 * the format lays them out. Each parameterised case pairs a layout with a matrix and range, and
 * every quadrant centre must land within 4 of its colour per channel. Two further tests cover
 * reuse of a passed image's buffer and the null image for unsupported formats and empty sizes.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <array>
#include <cstdlib>
#include <cstring>

#include "media/video_frame_scaling.h"

namespace orvane {
namespace {

struct Yuv {
  int y, u, v;
};
struct Rgb {
  int r, g, b;
};
// Pairs one quadrant's code values with the colour the scaler must produce from them.
struct Quadrant {
  Yuv yuv;
  Rgb rgb;
};
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

// Red, green, blue and white in the published code values of each matrix.
struct Case {
  const char* name;
  QVideoFrameFormat::PixelFormat format;
  QVideoFrameFormat::ColorSpace space;
  QVideoFrameFormat::ColorRange range;
  std::array<Quadrant, 4> quadrants;
};

// The BT.709 video table serves both YV12 and NV21, so the same values are checked through two
// different layouts.
constexpr std::array<Quadrant, 4> kBt601Video = {{{{81, 90, 240}, kRed},
                                                  {{145, 54, 34}, kGreen},
                                                  {{41, 240, 110}, kBlue},
                                                  {{235, 128, 128}, kWhite}}};
constexpr std::array<Quadrant, 4> kBt709Video = {{{{63, 102, 240}, kRed},
                                                  {{173, 42, 26}, kGreen},
                                                  {{32, 240, 118}, kBlue},
                                                  {{235, 128, 128}, kWhite}}};
// Full-range values, used only with NV12, where white's luma reaches 255 instead of 235.
constexpr std::array<Quadrant, 4> kBt601Full = {{{{76, 85, 255}, kRed},
                                                 {{150, 44, 21}, kGreen},
                                                 {{29, 255, 107}, kBlue},
                                                 {{255, 128, 128}, kWhite}}};

// A 64 x 48 frame of four quadrants (top left, top right, bottom left,
// bottom right), written into the planes as `format` lays them out.
QVideoFrame QuadrantFrame(const Case& c) {
  // 64 x 48 halves evenly to 32 x 24 chroma, so each chroma sample covers a 2 x 2 block lying
  // wholly inside one quadrant.
  QVideoFrameFormat format(QSize(64, 48), c.format);
  format.setColorSpace(c.space);
  format.setColorRange(c.range);
  QVideoFrame frame(format);
  // Mapping write-only gives pointers to the planes; the writes only reach the frame once unmap
  // runs at the end.
  EXPECT_TRUE(frame.map(QVideoFrame::WriteOnly));
  const auto quadrant = [&](int x, int y, int width, int height) {
    // x * 2 / width is 0 on the left half and 1 on the right, and the y term picks the row; luma
    // pixel (40, 30) gives (30 * 2 / 48) * 2 + 40 * 2 / 64 = 2 + 1 = 3, the bottom-right quadrant.
    return c.quadrants[static_cast<std::size_t>((y * 2 / height) * 2 + x * 2 / width)].yuv;
  };
  for (int y = 0; y < 48; ++y) {
    // Rows advance by bytesPerLine rather than the width, since a plane's stride can be larger
    // than its width.
    uchar* row = frame.bits(0) + y * frame.bytesPerLine(0);
    for (int x = 0; x < 64; ++x) row[x] = static_cast<uchar>(quadrant(x, y, 64, 48).y);
  }
  // The chroma planes are half size in each axis, so the quadrant lookup gets their own 32 x 24
  // size.
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 32; ++x) {
      const Yuv q = quadrant(x, y, 32, 24);
      switch (c.format) {
        case QVideoFrameFormat::Format_YUV420P:
        case QVideoFrameFormat::Format_YV12: {
          // YUV420P keeps U in plane 1 and V in plane 2; YV12 has them the other way round.
          const bool uFirst = c.format == QVideoFrameFormat::Format_YUV420P;
          frame.bits(uFirst ? 1 : 2)[y * frame.bytesPerLine(uFirst ? 1 : 2) + x] = static_cast<uchar>(q.u);
          frame.bits(uFirst ? 2 : 1)[y * frame.bytesPerLine(uFirst ? 2 : 1) + x] = static_cast<uchar>(q.v);
          break;
        }
        default: {
          // NV12 and NV21 share one interleaved chroma plane, plane 1, of byte pairs: U then V for
          // NV12, V then U for NV21; each pair is two bytes wide, hence 2 * x.
          const bool uFirst = c.format == QVideoFrameFormat::Format_NV12;
          uchar* pair = frame.bits(1) + y * frame.bytesPerLine(1) + 2 * x;
          pair[uFirst ? 0 : 1] = static_cast<uchar>(q.u);
          pair[uFirst ? 1 : 0] = static_cast<uchar>(q.v);
          break;
        }
      }
    }
  }
  frame.unmap();
  return frame;
}

class VideoFrameScalingTest : public ::testing::TestWithParam<Case> {};

TEST_P(VideoFrameScalingTest, EachQuadrantComesOutInItsColourAtAQuarterOfTheSize) {
  const Case& c = GetParam();
  // A quarter of the size in each axis turns each 32 x 24 quadrant into an 8 x 6 block.
  const QImage image = ScaleVideoFrame(QuadrantFrame(c), QSize(16, 12));
  ASSERT_EQ(image.size(), QSize(16, 12));
  // Each point is the centre of an 8 x 6 block, away from the borders between quadrants.
  const std::array<QPoint, 4> centres = {QPoint(4, 3), QPoint(12, 3), QPoint(4, 9), QPoint(12, 9)};
  for (std::size_t q = 0; q < 4; ++q) {
    const QColor got = image.pixelColor(centres[q]);
    const Rgb want = c.quadrants[q].rgb;
    EXPECT_LE(std::abs(got.red() - want.r), 4) << q << " " << got.name().toStdString();
    EXPECT_LE(std::abs(got.green() - want.g), 4) << q << " " << got.name().toStdString();
    EXPECT_LE(std::abs(got.blue() - want.b), 4) << q << " " << got.name().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, VideoFrameScalingTest,
    ::testing::Values(
        Case{"I420_601", QVideoFrameFormat::Format_YUV420P, QVideoFrameFormat::ColorSpace_BT601,
             QVideoFrameFormat::ColorRange_Video, kBt601Video},
        Case{"YV12_709", QVideoFrameFormat::Format_YV12, QVideoFrameFormat::ColorSpace_BT709,
             QVideoFrameFormat::ColorRange_Video, kBt709Video},
        Case{"NV12_601full", QVideoFrameFormat::Format_NV12, QVideoFrameFormat::ColorSpace_BT601,
             QVideoFrameFormat::ColorRange_Full, kBt601Full},
        Case{"NV21_709", QVideoFrameFormat::Format_NV21, QVideoFrameFormat::ColorSpace_BT709,
             QVideoFrameFormat::ColorRange_Video, kBt709Video}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST(VideoFrameScaling, APictureOfTheSameSizeIsFilledInPlace) {
  const QVideoFrame frame = QuadrantFrame({"I420", QVideoFrameFormat::Format_YUV420P,
                                           QVideoFrameFormat::ColorSpace_BT601, QVideoFrameFormat::ColorRange_Video,
                                           kBt601Video});
  // The first call allocates a 20 x 10 image; the second gets it by move at the same size and must
  // fill that same buffer, so the pixel pointer must not change.
  QImage first = ScaleVideoFrame(frame, QSize(20, 10));
  const uchar* pixels = first.constBits();
  const QImage second = ScaleVideoFrame(frame, QSize(20, 10), std::move(first));
  EXPECT_EQ(second.constBits(), pixels);
}

TEST(VideoFrameScaling, OtherPixelFormatsAndEmptySizesGiveNoPicture) {
  // ARGB8888 is not one of the YUV layouts, a default frame has no format, and a zero width leaves
  // nothing to draw; each must give a null image.
  QVideoFrame rgb(QVideoFrameFormat(QSize(8, 8), QVideoFrameFormat::Format_ARGB8888));
  EXPECT_TRUE(ScaleVideoFrame(rgb, QSize(4, 4)).isNull());
  EXPECT_TRUE(ScaleVideoFrame(QVideoFrame(), QSize(4, 4)).isNull());
  QVideoFrame yuv(QVideoFrameFormat(QSize(8, 8), QVideoFrameFormat::Format_YUV420P));
  EXPECT_TRUE(ScaleVideoFrame(yuv, QSize(0, 4)).isNull());
}

}  // namespace
}  // namespace orvane
