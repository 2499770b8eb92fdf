/*
 * Tests ToolBarControl at several client widths: button rectangles, hit testing, hints, painting,
 * toggle and hover looks, and the regions that state changes ask to repaint. Paint copies from a
 * coded skin, and SourceOf turns each painted pixel back into the skin column, band and row it
 * came from. Band 0 is the normal look; in these tests band 1 is the hover or "on" look and band 2
 * the pressed or "off" look. HotTrack, ClearHot and SetCaption return a QRegion, and the tests
 * compare it exactly.
 */
#include "media/panel_tool_bar_control.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "qt_test_application.h"

namespace orvane {
namespace {

using namespace top_bar;

// A skin whose every pixel names where it came from: red and the low bits of
// green the column, the rest of green the band, blue the row in the band.
QImage CodedSkin() {
  QImage skin(kSkinWidth, kSkinHeight, QImage::Format_RGB32);
  for (int y = 0; y < kSkinHeight; ++y)
    for (int x = 0; x < kSkinWidth; ++x) skin.setPixel(x, y, qRgb(x & 0xFF, (x >> 8) | (y / kHeight) << 2, y % kHeight));
  return skin;
}

struct Source {
  int x, band, row;
};

// Unpacks what CodedSkin packed. Red 2 with green 3 gives column 770 in band 0, and green 7 would
// give the same column in band 1.
Source SourceOf(QRgb pixel) { return {qRed(pixel) | (qGreen(pixel) & 3) << 8, qGreen(pixel) >> 2, qBlue(pixel)}; }

QImage Painted(const ToolBarControl& bar, const QImage& skin) {
  QImage dest(bar.clientWidth(), kHeight, QImage::Format_RGB32);
  // Black decodes as column 0, band 0, row 0, so a pixel Paint misses shows up as a wrong source.
  dest.fill(Qt::black);
  QPainter painter(&dest);
  bar.Paint(painter, skin);
  return dest;
}

TEST(TopBar, RightAnchoredButtonsFollowTheRightEdgeOnlyBeyondTheDesignWidth) {
  const struct {
    int width;
    int left7, left13;
  } cases[] = {{640, 532, 757}, {800, 532, 757}, {1000, 732, 957}, {1601, 1333, 1558}};
  for (const auto& c : cases) {
    ToolBarControl bar(c.width);
    EXPECT_EQ(bar.ButtonRect(7), QRect(c.left7, 32, 30, 32)) << c.width;
    EXPECT_EQ(bar.ButtonRect(13), QRect(c.left13, 32, 30, 32)) << c.width;
    EXPECT_EQ(bar.ButtonRect(0), QRect(10, 31, 34, 32)) << c.width;  // the left ones stay
  }
}

TEST(TopBar, HitTestFindsTheFirstButtonHoldingThePoint) {
  const struct {
    int width;
    QPoint point;
    int index;
  } cases[] = {
      {1000, {10, 31}, 0},   {1000, {43, 62}, 0},  {1000, {44, 40}, 1},  // right edges lie outside
      {1000, {115, 40}, -1}, {1000, {5, 5}, -1},   {1000, {9, 4}, 14},   {1000, {211, 17}, 18},
      {1000, {12, 70}, 19},  {1000, {103, 70}, 20}, {1000, {104, 70}, 21}, {1000, {150, 70}, -1},
      {1000, {540, 40}, -1}, {800, {540, 40}, 7},   {1000, {740, 40}, 7},  {1000, {986, 63}, 13},
      {640, {786, 63}, 13},  {1000, {500, 90}, -1},
  };
  // Rects hold their left and top edges but not their right and bottom ones. Button 0 spans x 10
  // to 43, so 44 already falls in button 1. At 800 x 540 is button 7; at 1000 that button has
  // moved to 732, leaving 540 empty.
  for (const auto& c : cases) {
    ToolBarControl bar(c.width);
    const ToolBarControl::Hit hit = bar.HitTest(c.point);
    EXPECT_EQ(hit.index, c.index) << c.width << " " << c.point.x() << "," << c.point.y();
    if (hit.index >= 0) {
      // A hit also returns its rect, which must match the one ButtonRect gives.
      EXPECT_EQ(hit.rect, bar.ButtonRect(hit.index));
    }
  }
}

TEST(TopBar, HintsAndRectsOutsideTheTableAreEmpty) {
  ToolBarControl bar(800);
  // An index inside the table can still lack a hint, as 16 does; -1 and 22 lie outside the table.
  EXPECT_EQ(bar.ButtonHint(2), QStringLiteral("Open using the default application"));
  EXPECT_EQ(bar.ButtonHint(21), QStringLiteral("Show or hide Thumbnail area"));
  EXPECT_TRUE(bar.ButtonHint(16).isEmpty());
  EXPECT_TRUE(bar.ButtonHint(-1).isEmpty());
  EXPECT_TRUE(bar.ButtonHint(22).isEmpty());
  EXPECT_TRUE(bar.ButtonRect(22).isEmpty());
}

TEST(TopBar, PaintingStretchesTheMiddleAndKeepsBothEnds) {
  const QImage skin = CodedSkin();
  const struct {
    int width;
    int destX;
    int sourceFrom, sourceTo;  // the source column lies in [from, to)
  } cases[] = {
      {1000, 10, 10, 11},    {1000, 267, 267, 268}, {1000, 300, 268, 340}, {1000, 500, 400, 401},
      {1000, 650, 460, 532}, {1000, 732, 532, 533}, {1000, 999, 799, 800}, {700, 300, 300, 301},
      {700, 600, 600, 601},  {700, 699, 699, 700},  {800, 799, 799, 800},
  };
  // At 1000 the left columns up to 267 and the right end copy one to one: 732 comes from 532 and
  // 999 from 799. Between them, dest 500 maps exactly to 400, while dest 300 and 650 only fall
  // within a source range. At 700 and 800 each tested column maps to itself. Every sampled row
  // comes from band 0 at the same row.
  for (const auto& c : cases) {
    ToolBarControl bar(c.width);
    const QImage painted = Painted(bar, skin);
    for (int row : {0, 17, 40, 85}) {
      const Source source = SourceOf(painted.pixel(c.destX, row));
      EXPECT_GE(source.x, c.sourceFrom) << c.width << " x " << c.destX << " row " << row;
      EXPECT_LT(source.x, c.sourceTo) << c.width << " x " << c.destX << " row " << row;
      EXPECT_EQ(source.band, 0) << c.width << " x " << c.destX;
      EXPECT_EQ(source.row, row) << c.width << " x " << c.destX;
    }
  }
}

TEST(TopBar, TogglesShowOnFromTheHoverBandAndOffFromThePressedBand) {
  const QImage skin = CodedSkin();
  ToolBarControl bar(900);
  (void)bar.SetPreviewShown(false);
  // With the preview hidden, the toggle at x 80 is drawn from the pressed band 2 and the other two
  // from the hover band 1. Each keeps its own column and row.
  const QImage painted = Painted(bar, skin);
  const struct {
    QPoint point;
    int band;
  } toggles[] = {{{30, 75}, 1}, {{80, 75}, 2}, {{130, 75}, 1}};
  for (const auto& t : toggles) {
    const Source source = SourceOf(painted.pixel(t.point));
    EXPECT_EQ(source.band, t.band) << t.point.x();
    EXPECT_EQ(source.x, t.point.x());
    EXPECT_EQ(source.row, t.point.y());
  }
}

TEST(TopBar, TheHotButtonShowsItsHoverOrPressedLookAtItsPlace) {
  const QImage skin = CodedSkin();
  ToolBarControl bar(1000);
  // Right-anchored button 8 moved 200 pixels: drawn from its home in the skin.
  QRegion dirty = bar.HotTrack(false, QPoint(770, 40));
  // Button 8 now sits 200 pixels right of its skin home, so its hover look at x 770 is read from
  // column 570 of band 1. Only its rect needs repainting.
  EXPECT_EQ(bar.hotIndex(), 8);
  EXPECT_EQ(dirty, QRegion(bar.ButtonRect(8)));
  Source source = SourceOf(Painted(bar, skin).pixel(770, 40));
  EXPECT_EQ(source.band, 1);
  EXPECT_EQ(source.x, 570);

  dirty = bar.HotTrack(true, QPoint(20, 40));
  EXPECT_EQ(bar.hotIndex(), 0);
  // Moving the hot button repaints both the old rect and the new one.
  EXPECT_EQ(dirty, QRegion(bar.ButtonRect(8)) | bar.ButtonRect(0));
  const QImage pressed = Painted(bar, skin);
  EXPECT_EQ(SourceOf(pressed.pixel(20, 40)).band, 2);
  EXPECT_EQ(SourceOf(pressed.pixel(770, 40)).band, 0);

  // A toggle held down shows its "on" look, whatever its state.
  (void)bar.SetFolderShown(false);
  bar.HotTrack(true, QPoint(30, 75));
  EXPECT_EQ(SourceOf(Painted(bar, skin).pixel(30, 75)).band, 1);

  // A point on no button clears the hot index and dirties only the held toggle's rect, button 19.
  // Once released, the off toggle shows band 2 again, and a second ClearHot has nothing to
  // repaint.
  dirty = bar.HotTrack(false, QPoint(500, 5));
  EXPECT_EQ(bar.hotIndex(), -1);
  EXPECT_EQ(dirty, QRegion(bar.ButtonRect(19)));
  EXPECT_EQ(SourceOf(Painted(bar, skin).pixel(30, 75)).band, 2);
  EXPECT_TRUE(bar.ClearHot().isEmpty());
}

TEST(TopBar, TheCaptionRepaintsTheTitleStripOnly) {
  ToolBarControl bar(1000);
  // A caption change repaints only the top kTitleStripHeight rows, across the full width.
  EXPECT_EQ(bar.SetCaption(QStringLiteral("/home/u/Pictures")), QRegion(0, 0, 1000, kTitleStripHeight));
  EXPECT_EQ(bar.caption(), QStringLiteral("/home/u/Pictures"));
}

}  // namespace
}  // namespace orvane
