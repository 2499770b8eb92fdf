#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "preview/picture_area_scaler.h"
#include "preview/scaled_picture_cache.h"
#include "qt_test_application.h"

namespace orvane {
namespace {

using PixelFunction = std::function<QRgb(int x, int y)>;

PackedDib MakePicture(int width, int height, const PixelFunction& pixel) {
  PackedDib dib = NewDib({}, width, height, 24);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = dib.row(y);
    for (int x = 0; x < width; ++x) {
      const QRgb c = pixel(x, y);
      row[3 * x] = static_cast<std::uint8_t>(qBlue(c));
      row[3 * x + 1] = static_cast<std::uint8_t>(qGreen(c));
      row[3 * x + 2] = static_cast<std::uint8_t>(qRed(c));
    }
  }
  return dib;
}

QImage Render(const PackedDib& dib, QSize scaled, QRect area) {
  PictureAreaScaler scaler;
  QImage out(area.size(), QImage::Format_RGB32);
  out.fill(Qt::magenta);
  scaler.Render(RowsOf(dib), scaled, area, out, QPoint(0, 0));
  return out;
}

int MaxChannelDifference(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

TEST(PictureAreaScaler, AFlatColourStaysExactShrunkOrEnlarged) {
  const QRgb colour = qRgb(10, 200, 77);
  const PackedDib dib = MakePicture(37, 23, [&](int, int) { return colour; });
  for (const QSize scaled : {QSize(11, 7), QSize(36, 22), QSize(38, 24), QSize(200, 130)}) {
    const QImage out = Render(dib, scaled, QRect(QPoint(0, 0), scaled));
    for (int y = 0; y < out.height(); ++y) {
      for (int x = 0; x < out.width(); ++x) {
        ASSERT_EQ(out.pixel(x, y), colour) << scaled.width() << " at " << x << "," << y;
      }
    }
  }
}

// One-pixel stripes shrunk blend into grey by the share of white each target
// pixel covers, instead of picking whole black or white columns (which would
// show bands or moiré). Where a target pixel covers 3.09 stripes, that share
// is as low as 1.09 / 3.09.
TEST(PictureAreaScaler, ShrinkingAveragesFineStripes) {
  constexpr int kWidth = 300;
  const PackedDib dib = MakePicture(kWidth, 40, [](int x, int) { return x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0); });
  for (const QSize scaled : {QSize(150, 20), QSize(120, 16), QSize(97, 13)}) {
    const QImage out = Render(dib, scaled, QRect(QPoint(0, 0), scaled));
    const double span = static_cast<double>(kWidth) / scaled.width();
    for (int x = 0; x < out.width(); ++x) {
      const double start = x * span, end = start + span;
      double white = 0;
      for (int s = static_cast<int>(start); s < end; s += 1) {
        if (s % 2) white += std::min<double>(end, s + 1) - std::max<double>(start, s);
      }
      EXPECT_NEAR(qGray(out.pixel(x, out.height() / 2)), 255 * white / span, 2) << scaled.width() << " column " << x;
    }
  }
}

TEST(PictureAreaScaler, ShrinkingWeighsEachSourcePixelByTheAreaItCovers) {
  // Three source columns into two: the middle one is split between them.
  const PackedDib dib = MakePicture(3, 1, [](int x, int) { return qRgb(x * 120, 0, 0); });
  const QImage out = Render(dib, QSize(2, 1), QRect(0, 0, 2, 1));
  EXPECT_NEAR(qRed(out.pixel(0, 0)), (0 * 2 + 120 * 1) / 3, 1);
  EXPECT_NEAR(qRed(out.pixel(1, 0)), (120 * 1 + 240 * 2) / 3, 1);
}

TEST(PictureAreaScaler, EnlargingBlendsBetweenNeighbours) {
  const PackedDib dib = MakePicture(2, 1, [](int x, int) { return x ? qRgb(200, 200, 200) : qRgb(0, 0, 0); });
  const QImage out = Render(dib, QSize(8, 4), QRect(0, 0, 8, 4));
  EXPECT_LT(qGray(out.pixel(0, 1)), 20);
  EXPECT_GT(qGray(out.pixel(7, 1)), 180);
  for (int x = 1; x < 8; ++x) EXPECT_GE(qGray(out.pixel(x, 1)), qGray(out.pixel(x - 1, 1)));
  EXPECT_GT(qGray(out.pixel(4, 1)), 40);
  EXPECT_LT(qGray(out.pixel(3, 1)), 160);
}

// A window rendered on its own matches the same part of the whole scaled
// picture: no seams or shifts where windows meet while panning.
TEST(PictureAreaScaler, AWindowMatchesThatPartOfTheWholePicture) {
  const PackedDib dib = MakePicture(160, 120, [](int x, int y) {
    return qRgb((x * 7 + y * 3) % 256, (x * x + y) % 256, (y * 11) % 256);
  });
  for (const QSize scaled : {QSize(61, 47), QSize(161, 121), QSize(400, 300)}) {
    const QImage whole = Render(dib, scaled, QRect(QPoint(0, 0), scaled));
    const QRect window(scaled.width() / 3, scaled.height() / 4, scaled.width() / 2, scaled.height() / 2);
    const QImage part = Render(dib, scaled, window);
    int worst = 0;
    for (int y = 0; y < part.height(); ++y) {
      for (int x = 0; x < part.width(); ++x) {
        worst = std::max(worst, MaxChannelDifference(part.pixel(x, y), whole.pixel(window.x() + x, window.y() + y)));
      }
    }
    EXPECT_LE(worst, 2) << scaled.width();
  }
}

TEST(ScaledPictureCache, KeepsSmallScaledPicturesWholeAndLargeOnesAsAWindow) {
  const PackedDib dib = MakePicture(64, 64, [](int x, int y) { return qRgb(x * 4, y * 4, 0); });
  ScaledPictureCache cache;
  QImage pane(100, 80, QImage::Format_RGB32);
  QPainter painter(&pane);
  cache.Draw(painter, RowsOf(dib), 1, QSize(200, 200), QPoint(-30, -40), pane.size());
  EXPECT_EQ(cache.window(), QRect(0, 0, 200, 200));

  // 65 x 65 scaled 60 times: far more pixels than are kept whole.
  const QSize huge(3900, 3900);
  cache.Draw(painter, RowsOf(dib), 1, huge, QPoint(-2000, -2000), pane.size());
  EXPECT_TRUE(cache.window().contains(QRect(2000, 2000, 100, 80)));
  EXPECT_LE(cache.window().width(), 200);
  EXPECT_LE(cache.window().height(), 160);
}

// Drawing through the cache puts the same pixels on the pane wherever the
// picture lies, whether the part shown was rendered for this draw or kept
// from an earlier one.
TEST(ScaledPictureCache, DrawsTheVisiblePartAtTheOrigin) {
  const PackedDib dib = MakePicture(50, 40, [](int x, int y) { return qRgb(x * 5, y * 6, (x + y) * 2); });
  const QSize scaled(150, 120);
  const QImage whole = Render(dib, scaled, QRect(QPoint(0, 0), scaled));
  ScaledPictureCache cache;
  for (const QPoint origin : {QPoint(0, 0), QPoint(-40, -25), QPoint(-50, -40), QPoint(10, 5)}) {
    QImage pane(100, 80, QImage::Format_RGB32);
    pane.fill(Qt::magenta);
    QPainter painter(&pane);
    cache.Draw(painter, RowsOf(dib), 7, scaled, origin, pane.size());
    painter.end();
    for (int y = 0; y < pane.height(); ++y) {
      for (int x = 0; x < pane.width(); ++x) {
        const QPoint source = QPoint(x, y) - origin;
        const QRgb expected =
            QRect(QPoint(0, 0), scaled).contains(source) ? whole.pixel(source) : QColor(Qt::magenta).rgb();
        ASSERT_EQ(pane.pixel(x, y), expected) << origin.x() << "," << origin.y() << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace orvane
