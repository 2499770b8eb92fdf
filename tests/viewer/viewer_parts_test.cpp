// The viewer's small rules: where its menu opens, when the resting pointer
// goes, where the wallpaper is saved and which program sets it.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <vector>

#include "viewer/idle_pointer.h"
#include "viewer/viewer_menu.h"
#include "viewer/viewer_panel.h"
#include "viewer/viewer_wallpaper.h"

namespace orvane {
namespace {

// x always lands 12 left of the pointer. On an 800-pixel screen, the complete form opens 132 above
// the pointer only for y 132 to 596, and otherwise at the pointer. The short form opens 9 above up
// to y 725. The media form opens at the pointer's y.
TEST(ViewerMenuPlaceTest, OpensAboveThePointerWhenTheMenuFits) {
  constexpr int kScreen = 800;
  const struct {
    ViewerMenuForm form;
    QPoint pointer;
    QPoint expected;
  } cases[] = {
      {ViewerMenuForm::kComplete, {100, 400}, {88, 268}},
      {ViewerMenuForm::kComplete, {100, 131}, {88, 131}},  // would open above the screen
      {ViewerMenuForm::kComplete, {100, 132}, {88, 0}},
      {ViewerMenuForm::kComplete, {100, 596}, {88, 464}},
      {ViewerMenuForm::kComplete, {100, 597}, {88, 597}},  // too near the bottom
      {ViewerMenuForm::kShort, {50, 300}, {38, 291}},
      {ViewerMenuForm::kShort, {50, 725}, {38, 716}},
      {ViewerMenuForm::kShort, {50, 726}, {38, 726}},
      {ViewerMenuForm::kMedia, {50, 300}, {38, 300}},
  };
  for (const auto& c : cases) EXPECT_EQ(ViewerMenuPlace(c.form, c.pointer, kScreen), c.expected) << c.pointer.y();
}

// The panel top is -62 hidden and 0 shown. A hidden panel slides in for a pointer above y 16, a
// shown one slides out for y 187 or below, and a panel part way, at -30, stays.
TEST(PanelSlideTest, ThePanelComesAtTheTopEdgeAndGoesWellBelowIt) {
  const struct {
    int pointerY;
    int panelTop;
    PanelSlide expected;
  } cases[] = {
      {15, -62, PanelSlide::kIn},   {16, -62, PanelSlide::kStay}, {0, 0, PanelSlide::kStay},
      {0, -30, PanelSlide::kStay},  // on its way
      {187, 0, PanelSlide::kOut},   {186, 0, PanelSlide::kStay},  {400, -62, PanelSlide::kStay},
  };
  for (const auto& c : cases) EXPECT_EQ(DecidePanelSlide(c.pointerY, c.panelTop), c.expected) << c.pointerY;
}

// Ticks until the pointer is hidden, at most `limit`; 0 when it stays.
int TicksUntilHidden(IdlePointer& pointer, const std::vector<int>& xs, int limit) {
  for (int tick = 1; tick <= limit; ++tick)
    if (pointer.Sample(xs[static_cast<std::size_t>(tick - 1) % xs.size()])) return tick;
  return 0;
}

TEST(IdlePointerTest, ARestingPointerGoesOnTheNinthTickAndComesBackWhenMoved) {
  IdlePointer pointer;
  EXPECT_EQ(TicksUntilHidden(pointer, {640}, 20), 9);
  EXPECT_TRUE(pointer.hidden());
  // Once hidden, Sample reports no new hiding until Moved resets it.
  EXPECT_EQ(TicksUntilHidden(pointer, {640}, 20), 0) << "hidden once, not again";
  pointer.Moved();
  EXPECT_FALSE(pointer.hidden());
  EXPECT_EQ(TicksUntilHidden(pointer, {10}, 20), 9);
}

TEST(IdlePointerTest, AMovingPointerStaysWhileTheSumMissesTheCount) {
  IdlePointer pointer;
  // Nine samples summing to 100 and 101: neither divisible by nine.
  std::vector<int> xs(9, 11);
  xs[0] = 12;
  EXPECT_EQ(TicksUntilHidden(pointer, xs, 9), 0);
  xs[1] = 12;
  EXPECT_EQ(TicksUntilHidden(pointer, xs, 9), 0);
  // The pointer is still shown after both runs.
  EXPECT_FALSE(pointer.hidden());
}

TEST(ViewerWallpaperTest, SavesABitmapUnderTheWallpaperFolder) {
  QTemporaryDir data;
  QImage shot(40, 30, QImage::Format_ARGB32);
  shot.fill(Qt::red);
  // The second argument is the data folder; the picture goes into its Wallpaper subfolder as a
  // BMP.
  const QString saved = SaveWallpaperPicture(shot, data.path());
  EXPECT_EQ(saved, data.filePath(QStringLiteral("Wallpaper/Orvane-Wallpaper01.bmp")));
  const QImage read(saved, "BMP");
  EXPECT_EQ(read.size(), shot.size());
  EXPECT_EQ(read.pixelColor(5, 5), QColor(Qt::red));

  // A file where the folder should be: nothing saved.
  QFile blocker(data.filePath(QStringLiteral("blocked")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  // With a plain file as the data folder, the Wallpaper folder cannot be made, and the empty
  // string marks the failure.
  EXPECT_TRUE(SaveWallpaperPicture(shot, blocker.fileName()).isEmpty());
}

// GNOME, a colon-separated list naming it, and Cinnamon get gsettings with a file URI, while MATE
// gets gsettings with the plain path. LXQt and an empty desktop name get no commands.
TEST(ViewerWallpaperTest, EachDesktopGetsItsOwnProgram) {
  const QString file = QStringLiteral("/home/u/w.bmp");
  const QString uri = QStringLiteral("file:///home/u/w.bmp");
  const struct {
    const char* desktop;
    QString program;
    QString lastArgument;
  } cases[] = {
      {"GNOME", "gsettings", uri},
      {"ubuntu:GNOME", "gsettings", uri},
      {"X-Cinnamon", "gsettings", uri},
      {"MATE", "gsettings", file},
      {"KDE", "plasma-apply-wallpaperimage", file},
      {"XFCE", "xfconf-query", file},
  };
  for (const auto& c : cases) {
    const std::vector<DesktopCommand> commands = WallpaperCommands(QString::fromLatin1(c.desktop), file);
    ASSERT_FALSE(commands.empty()) << c.desktop;
    EXPECT_EQ(commands.front().program, c.program) << c.desktop;
    EXPECT_EQ(commands.front().arguments.last(), c.lastArgument) << c.desktop;
  }
  EXPECT_TRUE(WallpaperCommands(QStringLiteral("LXQt"), file).empty());
  EXPECT_TRUE(WallpaperCommands(QString(), file).empty());
}

}  // namespace
}  // namespace orvane
