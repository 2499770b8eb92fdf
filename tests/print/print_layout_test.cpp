/*
 * Tests the print layout and its helpers: printer pages and lengths become preview pixels at 40
 * per inch, and pictures on a PrintLayout are placed, resized, aligned, scaled, spaced, selected
 * and moved between pages. Most cases share the page kPage. The tests build a layout through
 * SetPage before adding pictures, because placement is measured against the page. The PrintLayout
 * lists its newest or front-most picture first, so index 0 is the one just added. The
 * SelectedThree fixture rebuilds three selected pictures before each case so that every command
 * starts from the same bounds.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "print/picture_grab.h"
#include "print/picture_resolution.h"
#include "print/print_captions.h"
#include "print/print_layout.h"
#include "print/print_units.h"

namespace orvane {

// Prints a LayoutRect as "left,top widthxheight" when an EXPECT_EQ on it fails. It sits in orvane
// rather than the anonymous namespace so that gtest's argument-dependent lookup can find it next
// to the type.
void PrintTo(const LayoutRect& r, std::ostream* out) {
  *out << r.left << "," << r.top << " " << r.width << "x" << r.height;
}

namespace {

// A letter page at 600 dpi, placed where a window would put it.
constexpr PrinterPage kLetter600{600, 600, 4800, 6600};
// The letter page in preview pixels: 4800 / 600 dpi = 8 inches, times 40 = 320 wide, and 6600 /
// 600 = 11 inches, times 40 = 440 high.
const LayoutRect kPage{20, 50, 320, 440};

// Placement and centring in AddPicture are relative to the page set here.
PrintLayout LayoutWithPage() {
  PrintLayout layout;
  layout.SetPage(kPage);
  return layout;
}

// Each printer's page is 8 x 11 inches, so every case comes out at 320 x 440 preview pixels,
// swapped for landscape. For example, 768 / 96 = 8 inches when no resolution is given, and 3300 /
// 300 = 11 inches with the mixed 600 x 300 dpi.
TEST(PrintUnits, PageSizeFollowsThePrinter) {
  struct Case {
    PrinterPage printer;
    PictureSize page;
  } cases[] = {
      {kLetter600, {320, 440}},
      {{300, 300, 2400, 3300}, {320, 440}},
      {{0, 0, 768, 1056}, {320, 440}},   // no resolution: 96 dpi
      {{600, 300, 4800, 3300}, {320, 440}},
      {{600, 600, 6600, 4800}, {440, 320}},  // landscape
  };
  for (const Case& c : cases) {
    // Resolution and width identify the failing case, because PictureSize may have no printer.
    EXPECT_EQ(PreviewPageSize(c.printer), c.page) << c.printer.dpiX << " " << c.printer.printableWidth;
  }
}

// 40 preview pixels are one inch, which is 2.54 cm, so 2.54 cm goes back to 40 and 1.5 inches to
// 60.
TEST(PrintUnits, InchesAndCentimetres) {
  EXPECT_DOUBLE_EQ(PreviewToUnit(40, LengthUnit::kInch), 1.0);
  EXPECT_DOUBLE_EQ(PreviewToUnit(40, LengthUnit::kCentimetre), 2.54);
  EXPECT_DOUBLE_EQ(ConvertUnit(1.0, LengthUnit::kInch, LengthUnit::kCentimetre), 2.54);
  EXPECT_DOUBLE_EQ(ConvertUnit(2.54, LengthUnit::kCentimetre, LengthUnit::kInch), 1.0);
  EXPECT_EQ(UnitToPreview(2.54, LengthUnit::kCentimetre), 40);
  EXPECT_EQ(UnitToPreview(1.5, LengthUnit::kInch), 60);
}

TEST(PrintUnits, OutputRectsScaleFromNinetySixPerInch) {
  // 40 preview pixels are one inch: 600 printer pixels, 96 saved pixels.
  EXPECT_EQ(OutputRect({40, 80, 400, 300}, 600, 600), (LayoutRect{600, 1200, 6000, 4500}));
  // At 96 dpi the factor is 96 / 40 = 2.4: 40 becomes 96 and 400 becomes 960.
  EXPECT_EQ(OutputRect({40, 80, 400, 300}, 96, 96), (LayoutRect{96, 192, 960, 720}));
}

// A natural size of 960 x 720 picture pixels at 96 per inch is 10 x 7.5 inches, which is 400 x 300
// preview pixels.
TEST(PrintLayout, APictureComesAtItsNaturalSizeAndActualSizeBringsItBack) {
  PrintLayout layout = LayoutWithPage();
  // The empty facts, no drop point and false for samePage make the picture start a page of its
  // own.
  layout.AddPicture({960, 720}, {}, std::nullopt, false);
  const PrintPicture& added = layout.pictures()[0];
  EXPECT_EQ(added.bounds.width, 400);
  EXPECT_EQ(added.bounds.height, 300);
  // Narrower in one direction than the page: centred on it.
  EXPECT_EQ(added.bounds.left, kPage.left + (320 - 400) / 2);
  // Left is 20 + (320 - 400) / 2 = -20, so the picture hangs over both sides; top is 50 + 70 =
  // 120.
  EXPECT_EQ(added.bounds.top, kPage.top + (440 - 300) / 2);
  layout.SetBounds(0, {30, 60, 100, 75});
  // ActualSize keeps the top-left corner (30, 60) and restores the natural 400 x 300.
  layout.ActualSize();
  EXPECT_EQ(layout.pictures()[0].bounds, (LayoutRect{30, 60, 400, 300}));
}

// 240 x 240 picture pixels are 100 x 100 preview pixels. Centring gives 20 + (320 - 100) / 2 = 130
// and 50 + (440 - 100) / 2 = 220. 960 x 1200 is 400 x 500, larger than the page both ways, so it
// goes near the page's corner. A drop at (100, 200) centres the picture at 50, 150.
TEST(PrintLayout, PlacementOfAddedPictures) {
  struct Case {
    const char* what;
    PictureSize natural;
    std::optional<LayoutPoint> drop;
    bool samePage;
    LayoutPoint topLeft;
  } cases[] = {
      {"small: centred on the page", {240, 240}, std::nullopt, false, {kPage.left + 110, kPage.top + 170}},
      {"covering the page: its top-left + 4", {960, 1200}, std::nullopt, false, {kPage.left + 4, kPage.top + 4}},
      {"dropped on the same page: centred on the drop", {240, 240}, LayoutPoint{100, 200}, true, {50, 150}},
      {"dropped onto a new page: centred on the page", {240, 240}, LayoutPoint{100, 200}, false,
       {kPage.left + 110, kPage.top + 170}},
      {"a drop at x 0 counts as none", {240, 240}, LayoutPoint{0, 200}, true, {kPage.left + 110, kPage.top + 170}},
  };
  for (const Case& c : cases) {
    PrintLayout layout = LayoutWithPage();
    layout.AddPicture(c.natural, {}, c.drop, c.samePage);
    const LayoutRect& b = layout.pictures()[0].bounds;
    EXPECT_EQ((LayoutPoint{b.left, b.top}), c.topLeft) << c.what;
  }
}

// Each add with samePage false opens a new page and shows it; page numbers start at 0, so the
// third add shows page 2.
TEST(PrintLayout, OnePicturePerPageMakesAPageEachAndShowsTheLast) {
  PrintLayout layout = LayoutWithPage();
  for (int i = 0; i < 3; ++i) layout.AddPicture({240, 240}, {}, std::nullopt, false);
  EXPECT_EQ(layout.pageCount(), 3);
  EXPECT_EQ(layout.shownPage(), 2);
  EXPECT_EQ(layout.PicturesOnPage(0).size(), 1u);
  EXPECT_EQ(layout.PicturesOnPage(2).size(), 1u);
  // With several per page, the next ones join the shown page.
  layout.ShowPage(1);
  layout.AddPicture({240, 240}, {}, std::nullopt, true);
  EXPECT_EQ(layout.PicturesOnPage(1).size(), 2u);
  EXPECT_EQ(layout.pageCount(), 3);
}

TEST(PrintLayout, MovingTheOnlyPictureOfAPageRemovesThePage) {
  PrintLayout layout = LayoutWithPage();
  std::vector<int> ids;
  for (int i = 0; i < 3; ++i) {
    layout.AddPicture({240, 240}, {}, std::nullopt, false);
    // The newest picture is at index 0, so this records the id of the one just added.
    ids.push_back(layout.pictures()[0].id);
  }
  layout.ShowPage(1);
  layout.SelectOnly(layout.IndexOfId(ids[1]));
  // Page 1 is left empty and is removed, so the former page 2 becomes page 1 and the view goes to
  // page 0, where the picture now is.
  ASSERT_TRUE(layout.MoveSelectedToPage(0));
  EXPECT_EQ(layout.pageCount(), 2);
  EXPECT_EQ(layout.shownPage(), 0);
  EXPECT_EQ(layout.pictures()[layout.IndexOfId(ids[1])].page, 0);
  EXPECT_EQ(layout.pictures()[layout.IndexOfId(ids[2])].page, 1);  // the former page 3
  // Moving forward past an emptied page lands where the picture now is.
  layout.ShowPage(0);
  layout.SelectAll();
  // Both pictures on page 0 go to page 1; page 0 empties and is dropped, so all three end on the
  // single page 0.
  ASSERT_TRUE(layout.MoveSelectedToPage(1));
  EXPECT_EQ(layout.pageCount(), 1);
  EXPECT_EQ(layout.shownPage(), 0);
  EXPECT_EQ(layout.PicturesOnPage(0).size(), 3u);
  // A move to the page the pictures are already on, or to a page that does not exist, returns
  // false.
  EXPECT_FALSE(layout.MoveSelectedToPage(0));
  EXPECT_FALSE(layout.MoveSelectedToPage(5));
}

// On a 100 x 100 picture, corners are checked before edges. (95, 2) is near both the top and the
// right, so it counts as top-right, and (8, 8) shows that the corner zones end before 8 pixels.
TEST(PictureGrab, ZonesCornersBeforeEdges) {
  struct Case {
    LayoutPoint at;
    GrabMode mode;
  } cases[] = {
      {{0, 0}, GrabMode::kTopLeft},     {{3, 95}, GrabMode::kBottomLeft}, {{99, 99}, GrabMode::kBottomRight},
      {{95, 2}, GrabMode::kTopRight},   {{2, 50}, GrabMode::kLeft},       {{97, 50}, GrabMode::kRight},
      {{50, 1}, GrabMode::kTop},        {{50, 98}, GrabMode::kBottom},    {{50, 50}, GrabMode::kMove},
      {{8, 8}, GrabMode::kMove},
  };
  for (const Case& c : cases) EXPECT_EQ(GrabModeAt(c.at, 100, 100), c.mode) << c.at.x << "," << c.at.y;
}

// The old bounds are 200 x 100, an aspect of 2:1. An edge sets one side and scales the other to
// keep 2:1, so 100 wide gives 50 high. A corner sets both sides freely. Any result under 25 pixels
// on a side, or reaching past the left side, yields nullopt, and so does kMove.
TEST(PictureGrab, EdgesKeepTheAspectCornersDoNotAndTheFloorHolds) {
  const LayoutRect old{10, 20, 200, 100};
  struct Case {
    const char* what;
    GrabMode mode;
    LayoutPoint pointer, offset;
    std::optional<LayoutRect> result;
  } cases[] = {
      {"right edge to 100 wide", GrabMode::kRight, {100, 50}, {-100, 0}, LayoutRect{10, 20, 100, 50}},
      {"right edge wider", GrabMode::kRight, {300, 50}, {100, 0}, LayoutRect{10, 20, 300, 150}},
      {"left edge in by 100", GrabMode::kLeft, {100, 50}, {100, 0}, LayoutRect{110, 20, 100, 50}},
      {"bottom edge to 50", GrabMode::kBottom, {100, 50}, {0, -50}, LayoutRect{10, 20, 100, 50}},
      {"top edge down 50", GrabMode::kTop, {100, 50}, {0, 50}, LayoutRect{10, 70, 100, 50}},
      {"bottom-right corner", GrabMode::kBottomRight, {150, 150}, {-50, 50}, LayoutRect{10, 20, 150, 150}},
      {"top-left corner", GrabMode::kTopLeft, {10, 10}, {10, 10}, LayoutRect{20, 30, 190, 90}},
      {"25 wide passes", GrabMode::kBottomRight, {25, 80}, {0, 0}, LayoutRect{10, 20, 25, 80}},
      {"24 wide is refused", GrabMode::kBottomRight, {24, 80}, {0, 0}, std::nullopt},
      {"right edge to 48 makes 24 high: refused", GrabMode::kRight, {48, 50}, {0, 0}, std::nullopt},
      {"past the left side is refused", GrabMode::kBottomRight, {-30, 80}, {0, 0}, std::nullopt},
      {"a move is no resize", GrabMode::kMove, {50, 50}, {5, 5}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ResizedBounds(c.mode, old, c.pointer, c.offset), c.result) << c.what;
}

// Three pictures on one page, all selected; their boxes run from 30 to 80 wide and from 40 to 90
// high, so min and max differ for every command.
class SelectedThree : public ::testing::Test {
 protected:
  void SetUp() override {
    layout.SetPage(kPage);
    for (const LayoutRect& b : {LayoutRect{40, 60, 50, 40}, LayoutRect{100, 200, 80, 60}, LayoutRect{60, 120, 30, 90}}) {
      layout.AddPicture({240, 240}, {}, std::nullopt, true);
      // SetBounds(0) reaches the picture just added, since the newest is at the front.
      layout.SetBounds(0, b);
    }
    layout.SelectAll();
  }
  void Restart() {
    // Clear empties the layout before SetUp adds the three again, so each case starts from the
    // original bounds and selection.
    layout.Clear();
    SetUp();
  }
  // Bounds in the order the pictures were added.
  std::vector<LayoutRect> Bounds() const {
    std::vector<LayoutRect> out;
    // Reversed because pictures() lists the newest first.
    for (auto it = layout.pictures().rbegin(); it != layout.pictures().rend(); ++it) out.push_back(it->bounds);
    return out;
  }
  PrintLayout layout;
};

// Left and Top take the smallest left (40) and top (60). Right takes the largest right, 180, and
// Bottom the largest bottom, 260. The centre commands use the page centre: 20 + 160 = 180 across,
// since 155 + 25 = 140 + 40 = 180. Down it is 50 + 220 = 270, since 250 + 20 = 240 + 30 = 270.
// Each picture keeps its size.
TEST_F(SelectedThree, Align) {
  struct Case {
    AlignCommand command;
    std::vector<LayoutRect> bounds;
  } cases[] = {
      {AlignCommand::kLeft, {{40, 60, 50, 40}, {40, 200, 80, 60}, {40, 120, 30, 90}}},
      {AlignCommand::kRight, {{130, 60, 50, 40}, {100, 200, 80, 60}, {150, 120, 30, 90}}},
      {AlignCommand::kTop, {{40, 60, 50, 40}, {100, 60, 80, 60}, {60, 60, 30, 90}}},
      {AlignCommand::kBottom, {{40, 220, 50, 40}, {100, 200, 80, 60}, {60, 170, 30, 90}}},
      {AlignCommand::kCenterHorizontal, {{155, 60, 50, 40}, {140, 200, 80, 60}, {165, 120, 30, 90}}},
      {AlignCommand::kCenterVertical, {{40, 250, 50, 40}, {100, 240, 80, 60}, {60, 225, 30, 90}}},
      {AlignCommand::kCenterToPage, {{155, 250, 50, 40}, {140, 240, 80, 60}, {165, 225, 30, 90}}},
  };
  for (const Case& c : cases) {
    Restart();
    layout.Align(c.command);
    EXPECT_EQ(Bounds(), c.bounds) << static_cast<int>(c.command);
  }
}

// Each picture keeps its top-left and aspect, and the computed side is rounded to the nearest
// pixel. To the smallest width, 30, 80 x 60 becomes 30 x 22.5, so 23. To the largest height, 90,
// 50 x 40 becomes 112.5 x 90, so 113.
TEST_F(SelectedThree, ScaleKeepsEachAspect) {
  struct Case {
    ScaleCommand command;
    std::vector<LayoutRect> bounds;
  } cases[] = {
      {ScaleCommand::kWidthToSmallest, {{40, 60, 30, 24}, {100, 200, 30, 23}, {60, 120, 30, 90}}},
      {ScaleCommand::kWidthToLargest, {{40, 60, 80, 64}, {100, 200, 80, 60}, {60, 120, 80, 240}}},
      {ScaleCommand::kHeightToSmallest, {{40, 60, 50, 40}, {100, 200, 53, 40}, {60, 120, 13, 40}}},
      {ScaleCommand::kHeightToLargest, {{40, 60, 113, 90}, {100, 200, 120, 90}, {60, 120, 30, 90}}},
  };
  for (const Case& c : cases) {
    Restart();
    layout.Scale(c.command);
    EXPECT_EQ(Bounds(), c.bounds) << static_cast<int>(c.command);
  }
}

TEST_F(SelectedThree, SpacingLinesThemUpInOrder) {
  // Horizontally the pictures are ordered by their left edge, not by the order they were added.
  // The first keeps 40; each next starts 16 pixels after the previous right edge: 90 + 16 = 106,
  // then 136 + 16 = 152.
  layout.Space(true, 10);
  EXPECT_EQ(Bounds(), (std::vector<LayoutRect>{{40, 60, 50, 40}, {152, 200, 80, 60}, {106, 120, 30, 90}}));
  // Vertically the order is by top (60, 120, 200), with 38 pixels from one bottom to the next top:
  // 100 + 38 = 138 and 228 + 38 = 266. The left edges from the horizontal pass stay.
  layout.Space(false, 10);
  // Under each other with three caption lines and 8 pixels between.
  EXPECT_EQ(Bounds(), (std::vector<LayoutRect>{{40, 60, 50, 40}, {152, 266, 80, 60}, {106, 138, 30, 90}}));
}

TEST_F(SelectedThree, BandSelectsWhatLiesWhollyInsideAndOrderCommandsKeepTheRest) {
  // The band covers 30..100 x 50..110. Only the first-added picture, 40..90 x 60..100, lies wholly
  // inside; the others reach past it.
  layout.SelectInBand({30, 50, 70, 60});
  EXPECT_EQ(layout.pictures()[2].selection, PictureSelection::kSelected);
  EXPECT_EQ(layout.pictures()[1].selection, PictureSelection::kNone);
  EXPECT_EQ(layout.pictures()[0].selection, PictureSelection::kNone);
  const int firstId = layout.pictures()[2].id;
  layout.BringToFront();
  EXPECT_EQ(layout.pictures()[0].id, firstId);
  // PictureAt returns the front-most picture under the point, so after BringToFront that is index
  // 0.
  EXPECT_EQ(layout.PictureAt({45, 65}), 0);
  layout.SendToBack();
  EXPECT_EQ(layout.pictures().back().id, firstId);
  layout.ClearSelected();
  EXPECT_EQ(layout.pictures().size(), 2u);
  // ClearSelected removes only the selected picture, and IndexOfId gives -1 for an id no longer in
  // the layout.
  EXPECT_EQ(layout.IndexOfId(firstId), -1);
}

TEST(PrintLayout, PicturesMoveWithThePageAndThePrimaryGoesWhereTyped) {
  PrintLayout layout = LayoutWithPage();
  layout.AddPicture({240, 240}, {}, std::nullopt, true);
  // Moving the page by (+5, -10) moves its pictures by the same amount.
  layout.SetPage({kPage.left + 5, kPage.top - 10, 320, 440});
  EXPECT_EQ(layout.pictures()[0].bounds.left, kPage.left + 110 + 5);
  EXPECT_EQ(layout.pictures()[0].bounds.top, kPage.top + 170 - 10);
  // The typed position is relative to the page's left edge: 2.54 cm is 40 preview pixels, so left
  // becomes page left + 40. Nullopt leaves top as it is.
  layout.MovePrimaryTo(UnitToPreview(2.54, LengthUnit::kCentimetre), std::nullopt);
  EXPECT_EQ(layout.pictures()[0].bounds.left, kPage.left + 5 + 40);
}

TEST(PrintCaptions, LinesStackWithoutGaps) {
  // The C locale makes the size read "12.3 KB", with a point, on any machine.
  QLocale::setDefault(QLocale::c());
  PrintPicture picture;
  picture.natural = {640, 480};
  picture.facts = {"/photos/cat.jpg", 12345, 24};
  struct Case {
    CaptionSettings settings;
    QStringList lines;
  } cases[] = {
      {{}, {"cat.jpg", "12.3 KB  ", "640x480 pixels, 24bit"}},
      {{true, true, false, false}, {"/photos/cat.jpg"}},
      {{false, false, true, false}, {"12.3 KB  "}},  // "Hide All", then "Show file size"
      {{false, false, false, true}, {"640x480 pixels, 24bit"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PictureCaptionLines(picture, c.settings), c.lines) << c.lines.join('|').toStdString();
  }
  CaptionSettings hidden;
  hidden.path = true;
  // ShowAll(false) turns off every shown line but leaves path, which only picks the full path over
  // the bare name; with nothing shown there are no lines.
  hidden.ShowAll(false);
  EXPECT_TRUE(hidden.path);
  EXPECT_TRUE(PictureCaptionLines(picture, hidden).isEmpty());
}

// The reduction is the largest of 1, 2, 4 and 8 that still covers the need, then raised while the
// kept pixels exceed a nonzero budget. From 6000 x 4000, 1/4 is 1500 x 1000, which covers 800 x
// 533; 1/8 is 750 x 500, which does not. The full-size need stops at 1/4, so the budget is under
// the 6 million pixels of 1/2. A budget of 0 sets no cap.
TEST(PictureResolution, KeepsWhatThePrintedSizeNeedsWithinTheBudget) {
  struct Case {
    const char* what;
    PictureSize natural, need;
    std::int64_t budget;
    int reduction;
  } cases[] = {
      {"a sixth of a 600-dpi page", {6000, 4000}, {800, 533}, kKeptPixelBudget, 4},
      {"a tiny print", {6000, 4000}, {300, 200}, kKeptPixelBudget, 8},
      {"full size needed, budget caps it", {6000, 4000}, {6000, 4000}, kKeptPixelBudget, 4},
      {"full size needed, no budget", {6000, 4000}, {6000, 4000}, 0, 1},
      {"small pictures stay whole", {640, 480}, {4000, 3000}, kKeptPixelBudget, 1},
      {"half just covers", {6000, 4000}, {3000, 2000}, 0, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(ReductionFor(c.natural, c.need, c.budget), c.reduction) << c.what;
  // 80 x 40 preview pixels are 2 x 1 inches, which at 600 dpi is 1200 x 600.
  EXPECT_EQ(PrintedSize({0, 0, 80, 40}, 600, 600), (PictureSize{1200, 600}));
}

}  // namespace
}  // namespace orvane
