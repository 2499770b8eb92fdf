// The wipes and curtains on a recording canvas: every effect ends on the
// whole frame, and the wipes open from the middle outwards.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <vector>

#include "viewer/viewer_transitions.h"

namespace orvane {
namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;

// A frame whose every pixel differs from the black canvas.
QImage Composed() {
  QImage frame(kWidth, kHeight, QImage::Format_RGB32);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) frame.setPixel(x, y, qRgb(40 + x, 40 + y, 200));
  return frame;
}

// Plays `effect` onto a black canvas; `shots` gets the canvas at each pause.
QImage Play(int effect, std::vector<QImage>* shots = nullptr) {
  QImage canvas(kWidth, kHeight, QImage::Format_RGB32);
  canvas.fill(Qt::black);
  const QImage composed = Composed();
  QPainter painter(&canvas);
  ViewerTransitions player([&](int) {
    if (shots) shots->push_back(canvas.copy());
  });
  player.PlayTransition(painter, composed, 8, 0, kWidth - 16, kWidth, kHeight, effect);
  painter.end();
  return canvas;
}

bool ColumnShown(const QImage& shot, int x) { return shot.pixel(x, kHeight / 2) != qRgb(0, 0, 0); }
bool RowShown(const QImage& shot, int y) { return shot.pixel(kWidth / 2, y) != qRgb(0, 0, 0); }

TEST(ViewerTransitionsTest, EveryEffectEndsOnTheWholeFrame) {
  for (int effect = 0; effect <= 5; ++effect) EXPECT_EQ(Play(effect), Composed()) << "effect " << effect;
}

TEST(ViewerTransitionsTest, TheHorizontalWipeOpensEightPixelColumnsFromTheCentre) {
  std::vector<QImage> shots;
  Play(1, &shots);
  ASSERT_EQ(shots.size(), static_cast<std::size_t>(kWidth / 8 / 2 + 1));
  const QImage& first = shots.front();
  EXPECT_TRUE(ColumnShown(first, kWidth / 2 - 8));
  EXPECT_TRUE(ColumnShown(first, kWidth / 2 + 7));
  EXPECT_FALSE(ColumnShown(first, kWidth / 2 - 9));
  EXPECT_FALSE(ColumnShown(first, kWidth / 2 + 8));
  // Each step adds a column on either side, nothing further out.
  for (std::size_t i = 1; i < shots.size(); ++i) {
    const int reach = 8 * static_cast<int>(i + 1);
    EXPECT_TRUE(ColumnShown(shots[i], std::max(0, kWidth / 2 - reach)));
    if (kWidth / 2 - reach - 1 >= 0) {
      EXPECT_FALSE(ColumnShown(shots[i], kWidth / 2 - reach - 1)) << "step " << i;
    }
  }
}

TEST(ViewerTransitionsTest, TheVerticalWipeOpensRowsFromTheCentre) {
  std::vector<QImage> shots;
  Play(2, &shots);
  ASSERT_EQ(shots.size(), static_cast<std::size_t>(kHeight / 8 / 2 + 1));
  EXPECT_TRUE(RowShown(shots.front(), kHeight / 2 - 8));
  EXPECT_TRUE(RowShown(shots.front(), kHeight / 2 + 7));
  EXPECT_FALSE(RowShown(shots.front(), kHeight / 2 - 9));
  EXPECT_FALSE(RowShown(shots.front(), kHeight / 2 + 8));
}

TEST(ViewerTransitionsTest, TheWipeFromTheTopGoesFromBothSidesOfThePictureInwards) {
  std::vector<QImage> shots;
  Play(3, &shots);
  ASSERT_FALSE(shots.empty());
  // The picture starts at x 8: its first columns on both sides come first.
  EXPECT_TRUE(ColumnShown(shots.front(), 8));
  EXPECT_TRUE(ColumnShown(shots.front(), kWidth - 8));
  EXPECT_FALSE(ColumnShown(shots.front(), kWidth / 2));
  EXPECT_FALSE(ColumnShown(shots.front(), 12)) << "only four of every eight columns";
}

}  // namespace
}  // namespace orvane
