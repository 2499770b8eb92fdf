// The wipes and curtains drawn step by step on a canvas: every effect ends
// on the whole frame, and the wipes open from the middle outwards.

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

// Plays `effect` onto a black canvas step by step, then the whole frame as
// the reveal ends; `shots` gets the canvas after each step.
QImage Play(int effect, std::vector<QImage>* shots = nullptr) {
  QImage canvas(kWidth, kHeight, QImage::Format_RGB32);
  canvas.fill(Qt::black);
  const QImage composed = Composed();
  const TransitionArea area{8, 0, kWidth - 16, kWidth, kHeight};
  const ViewerTransitions player;
  QPainter painter(&canvas);
  const int steps = player.StepCount(area, effect);
  for (int step = 0; step < steps; ++step) {
    player.DrawSteps(painter, composed, area, effect, step, step + 1);
    if (shots) shots->push_back(canvas.copy());
  }
  painter.drawImage(0, 0, composed);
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

TEST(ViewerTransitionsTest, TheStepsKeepThePacing) {
  const ViewerTransitions player;
  const TransitionArea area{0, 0, 1920, 1920, 1080};
  struct Case {
    int effect, steps, pause;
  };
  for (const Case& c : {Case{1, 121, 10}, Case{2, 68, 10}, Case{3, 121, 5}, Case{4, 241, 1}, Case{5, 270, 1}}) {
    EXPECT_EQ(player.StepCount(area, c.effect), c.steps) << "effect " << c.effect;
    EXPECT_EQ(player.StepPause(c.effect), c.pause) << "effect " << c.effect;
  }
  EXPECT_EQ(player.StepCount(area, 0), 0);
}

// The curtains draw only their furthest position: the bands of step n
// cover everything the steps before it drew.
TEST(ViewerTransitionsTest, ACurtainFrameOfSeveralStepsLooksLikeTheStepsOneByOne) {
  // The curtains need 256 bands: a frame at least that big.
  const QImage wide = Composed().scaled(kWidth * 3, kHeight * 4);
  const ViewerTransitions player;
  for (int effect : {4, 5}) {
    const TransitionArea big{0, 0, wide.width(), wide.width(), wide.height()};
    QImage a(wide.size(), QImage::Format_RGB32), b(wide.size(), QImage::Format_RGB32);
    a.fill(Qt::black);
    b.fill(Qt::black);
    const int middle = player.StepCount(big, effect) / 2;
    ASSERT_GT(middle, 1) << "effect " << effect;
    {
      QPainter pa(&a), pb(&b);
      for (int step = 0; step < middle; ++step) player.DrawSteps(pa, wide, big, effect, step, step + 1);
      player.DrawSteps(pb, wide, big, effect, 0, middle);
    }
    EXPECT_EQ(a, b) << "effect " << effect;
    EXPECT_NE(a, wide) << "effect " << effect << " is whole half way";
  }
}

}  // namespace
}  // namespace orvane
