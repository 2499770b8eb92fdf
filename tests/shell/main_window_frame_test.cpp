// The main window's frame: the pane layout rules, the tool bar in the top
// band, the status bar's boxes and the custom window style.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include "media/panel_tool_bar_control.h"
#include "qt_test_application.h"
#include "shell/window/custom_window_style.h"
#include "shell/window/layout_menu.h"
#include "shell/start/run_state.h"
#include "shell/window/main_window.h"
#include "settings/settings_access.h"
#include "shell/window/skinned_status_bar.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

using testing::TempFolder;

class MainWindowFrameTest : public ::testing::Test {
 protected:
  // Runs before each test body so that cache files the window writes go under the temporary
  // folder.
  void SetUp() override { ::setenv("XDG_CACHE_HOME", folder.file("cache").c_str(), 1); }

  // A window of `width` × `height` with the given layout record, shown.
  std::unique_ptr<MainWindow> Open(int width, int height, const DesktopInfo& layout, bool customStyle = false) {
    {
      // This store goes out of scope before the window's own store on the same path is created.
      SettingsStore setup(path);
      // The last two fields are right and bottom edges, so adding width and height places a width
      // × height window at (20, 30).
      WriteWindowInfo(setup, WindowInfo{WindowInfo::Normal, 20, 30, 20 + width, 30 + height});
      WriteDesktopInfo(setup, layout);
      WriteSettingInteger(setup, kSectionAppLayout, "BE_OS", customStyle ? 1 : 0);
    }
    // run was built from the old store, so it is dropped before that store is replaced.
    run.reset();
    store = std::make_unique<SettingsStore>(path);
    run = std::make_unique<RunState>(*store, StartRequest{});
    auto window = std::make_unique<MainWindow>(*run);
    window->show();
    // Waits until the window is shown on screen, so later geometry checks and grabs see a laid-out
    // window.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
  }

  // Right alignment gives the vertical layout and Bottom the horizontal one. The first test shows
  // the width is the extent kept for vertical and the height for horizontal.
  static DesktopInfo Layout(bool vertical, int width = 300, int height = 200) {
    DesktopInfo layout;
    layout.thumbnailAlignment = static_cast<std::uint8_t>(vertical ? PaneAlignment::Right : PaneAlignment::Bottom);
    layout.thumbnailWidth = width;
    layout.thumbnailHeight = height;
    return layout;
  }

  // Finds a child by its object name; the result is null if no child has that name.
  static QWidget* Child(MainWindow& window, const char* name) {
    return window.findChild<QWidget*>(QString::fromLatin1(name));
  }

  TempFolder folder;
  std::string path = folder.file("config/settings.reg");
  // store and run are kept as members so tests can read the saved settings after the window
  // closes.
  std::unique_ptr<SettingsStore> store;
  std::unique_ptr<RunState> run;
};

TEST_F(MainWindowFrameTest, HidingThePreviewLetsTheThumbnailsFillTheBaseAndShowingItRestoresTheirSize) {
  // Each pass opens a new window. The expected extent is the stored width when vertical and the
  // height when horizontal.
  for (const bool vertical : {true, false}) {
    auto window = Open(1000, 700, Layout(vertical));
    const LayoutMenu& menu = *window->layoutMenu();
    QWidget* base = Child(*window, "basePanel");
    QWidget* splitter = Child(*window, "thumbnailSplitter");
    const int extent = vertical ? 300 : 200;
    EXPECT_EQ(window->thumbnailExtent(), extent) << vertical;
    EXPECT_TRUE(splitter->isVisible()) << vertical;

    // Hiding the preview switches the thumbnails to Client alignment and hides the splitter. QTRY
    // waits for the pane to fill the base once the layout settles.
    menu.showPreviewAction->trigger();
    EXPECT_TRUE(window->previewPane()->isHidden()) << vertical;
    EXPECT_EQ(window->thumbnailAlignment(), PaneAlignment::Client) << vertical;
    EXPECT_FALSE(splitter->isVisible()) << vertical;
    QTRY_COMPARE(window->thumbnailPane()->geometry(), base->rect());
    EXPECT_FALSE(window->toolBar().previewShown()) << vertical;

    // Showing the preview again restores the earlier alignment and the same extent.
    menu.showPreviewAction->trigger();
    EXPECT_FALSE(window->previewPane()->isHidden()) << vertical;
    EXPECT_EQ(window->thumbnailAlignment(), vertical ? PaneAlignment::Right : PaneAlignment::Bottom) << vertical;
    EXPECT_EQ(window->thumbnailExtent(), extent) << vertical;
    QTRY_COMPARE(vertical ? window->thumbnailPane()->width() : window->thumbnailPane()->height(), extent);
    EXPECT_TRUE(splitter->isVisible()) << vertical;
    window->close();
  }
}

TEST_F(MainWindowFrameTest, HidingTheFolderPaneTakesItsSplitterAlong) {
  auto window = Open(1000, 700, Layout(true));
  QWidget* base = Child(*window, "basePanel");
  // The base starts at 12 + 250 + 8 = 270. With the folder pane and its splitter hidden, only the
  // 12 remains.
  EXPECT_EQ(base->x(), 12 + 250 + 8);
  window->layoutMenu()->showFolderAction->trigger();
  EXPECT_TRUE(window->folderPane()->isHidden());
  EXPECT_TRUE(Child(*window, "folderSplitter")->isHidden());
  QTRY_COMPARE(base->x(), 12);
  window->close();
  // Closing the window writes the layout record with folderShown set to 0.
  EXPECT_EQ(ReadDesktopInfo(*store, run->settings.Geometry).info.folderShown, 0);
}

TEST_F(MainWindowFrameTest, ChoosingALayoutWhileTheThumbnailsAreHiddenShowsThemAndThePreview) {
  auto window = Open(1000, 700, Layout(false));
  const LayoutMenu& menu = *window->layoutMenu();
  menu.showThumbnailsAction->trigger();
  EXPECT_TRUE(window->thumbnailPane()->isHidden());
  // Choosing the vertical layout shows the thumbnails and preview again. The menu, tool bar and
  // window must then all agree.
  menu.verticalLayoutAction->trigger();
  EXPECT_FALSE(window->thumbnailPane()->isHidden());
  EXPECT_FALSE(window->previewPane()->isHidden());
  EXPECT_EQ(window->thumbnailAlignment(), PaneAlignment::Right);
  EXPECT_TRUE(menu.showThumbnailsAction->isChecked());
  EXPECT_TRUE(menu.showPreviewAction->isChecked());
  EXPECT_TRUE(window->toolBar().thumbnailsShown());
  EXPECT_TRUE(window->verticalLayout());
  // The width kept for the vertical layout comes back.
  EXPECT_EQ(window->thumbnailExtent(), 300);
  window->close();
  // After a vertical layout was chosen, DesktopItem is expected to be saved as 1.
  EXPECT_EQ(ReadSettingInteger(*store, kSectionAppLayout, "DesktopItem", -1), 1);
}

TEST_F(MainWindowFrameTest, ShrinkingTheWindowKeepsOneCellBesideTheThumbnails) {
  const struct {
    bool vertical;
    int width, height;
  } cases[] = {{true, 700, 700}, {false, 1000, 420}};
  for (const auto& c : cases) {
    auto window = Open(1000, 700, Layout(c.vertical, 650, 450));
    const ThumbGeometry& g = run->settings.Geometry;
    QWidget* base = Child(*window, "basePanel");
    // The minimum height is 86 + 22 + two cell heights, where 22 matches the status bar height
    // checked below.
    EXPECT_EQ(window->minimumHeight(), 86 + 22 + 2 * g.CellHeight);
    // The height is raised to the minimum height, since the window can't be made shorter.
    window->resize(c.width, std::max(c.height, window->minimumHeight()));
    QTRY_COMPARE(window->width(), c.width);
    // In the vertical case the base is 700 − 12 − 250 − 8 = 430 wide. In the horizontal case it
    // just has to get shorter than before.
    QTRY_VERIFY(c.vertical ? base->width() == c.width - 12 - 250 - 8 : base->height() < 700 - 86 - 22);
    if (c.vertical) {
      // The extent is cut so that one cell plus a scroll bar still fits beside the thumbnails.
      EXPECT_LE(window->thumbnailExtent(), base->width() - (g.CellWidth + kThumbScrollBarWidth));
      EXPECT_EQ(window->thumbnailPane()->width(), window->thumbnailExtent());
    } else {
      // The preview keeps CellHeight + 11, but the extent itself never drops below CellHeight +
      // 11.
      EXPECT_LE(window->thumbnailExtent(), std::max(base->height() - (g.CellHeight + 11), g.CellHeight + 11));
      EXPECT_GE(window->thumbnailExtent(), g.CellHeight + 11);
    }
    // The cut stays when the window grows again.
    const int cut = window->thumbnailExtent();
    window->resize(1000, 700);
    QTRY_COMPARE(window->width(), 1000);
    EXPECT_EQ(window->thumbnailExtent(), cut);
    window->close();
  }
}

TEST_F(MainWindowFrameTest, TheToolBarTogglesShowAndHidePanesButKeepOneOfPreviewAndThumbnails) {
  auto window = Open(1000, 700, Layout(false));
  QWidget* form = Child(*window, "topBand");
  const ToolBarControl& bar = window->toolBar();
  // Clicks go to the window where a person clicks, as the desktop sends them.
  auto click = [&](int button) {
    // ButtonRect is in top-band coordinates, so its centre is mapped into the window before
    // clicking.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, form->mapTo(window.get(), bar.ButtonRect(button).center()));
  };

  // Each toggle must update the pane, the layout menu's check and the tool bar's own state.
  click(top_bar::kToggleFolder);
  EXPECT_TRUE(window->folderPane()->isHidden());
  EXPECT_FALSE(window->layoutMenu()->showFolderAction->isChecked());
  EXPECT_FALSE(bar.folderShown());
  click(top_bar::kToggleFolder);
  EXPECT_FALSE(window->folderPane()->isHidden());

  click(top_bar::kToggleThumbnails);
  EXPECT_TRUE(window->thumbnailPane()->isHidden());
  click(top_bar::kTogglePreview);  // the only pane left stays
  EXPECT_FALSE(window->previewPane()->isHidden());
  EXPECT_TRUE(bar.previewShown());
  // Once the thumbnails are back, the preview may be hidden, and the thumbnails then fill the
  // client area.
  click(top_bar::kToggleThumbnails);
  click(top_bar::kTogglePreview);
  EXPECT_TRUE(window->previewPane()->isHidden());
  EXPECT_EQ(window->thumbnailAlignment(), PaneAlignment::Client);
  window->close();
}

TEST_F(MainWindowFrameTest, ToolBarButtonsHintAndSendTheirCommands) {
  auto window = Open(1000, 700, Layout(false));
  QWidget* form = Child(*window, "topBand");
  QSignalSpy commands(window.get(), &MainWindow::toolBarCommand);
  const ToolBarControl& bar = window->toolBar();
  // Pointer moves and clicks go to the window where a person makes them.
  QWindow* screen = window->windowHandle();
  auto at = [&](QPoint bandPoint) { return form->mapTo(window.get(), bandPoint); };

  // Hovering button 3 makes it the hot button and shows a pointing-hand cursor.
  QTest::mouseMove(screen, at(bar.ButtonRect(3).center()));
  EXPECT_EQ(bar.hotIndex(), 3);
  EXPECT_EQ(form->cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseMove(screen, at(QPoint(500, 95)));  // below the top band
  EXPECT_EQ(bar.hotIndex(), -1);

  // Five clicks emit five toolBarCommand signals, each carrying the clicked button's index; the
  // second is 7 and the fourth 14.
  for (int button : {0, 7, 13, 14, 17}) QTest::mouseClick(screen, Qt::LeftButton, {}, at(bar.ButtonRect(button).center()));
  ASSERT_EQ(commands.count(), 5);
  EXPECT_EQ(commands.at(1).at(0).toInt(), 7);
  EXPECT_EQ(commands.at(3).at(0).toInt(), 14);

  // The layout button opens the layout menu below it.
  QTest::mouseClick(screen, Qt::LeftButton, {}, at(bar.ButtonRect(16).center()));
  // The layout button, 16, emits no command, so the count stays at 5.
  EXPECT_EQ(commands.count(), 5);
  QTRY_VERIFY(window->layoutMenu()->isVisible());
  // The menu opens at the button's left edge at y 20, mapped from band coordinates to screen
  // coordinates.
  EXPECT_EQ(window->layoutMenu()->pos(), form->mapToGlobal(QPoint(bar.ButtonRect(16).left(), 20)));
  window->layoutMenu()->close();
  window->close();
}

TEST_F(MainWindowFrameTest, TheTopBandFollowsTheWindowsWidth) {
  const struct {
    int width;
    int panelX;
  } cases[] = {{700, 260}, {800, 261}, {1200, 461}};
  for (const auto& c : cases) {
    auto window = Open(c.width, 600, Layout(false));
    QWidget* panel = window->mediaControlPanel();
    QTRY_COMPARE(panel->pos(), QPoint(c.panelX, 20));
    EXPECT_EQ(panel->size(), QSize(278, 62));
    EXPECT_FALSE(panel->mask().contains(QPoint(2, 40)));  // cut away beside the slanted sides
    EXPECT_TRUE(panel->mask().contains(QPoint(139, 55)));
    // The label starts 42 pixels left of the panel's right edge and ends 48 pixels past the
    // window's right edge; at 1200 wide that is x 697, width 509.
    EXPECT_EQ(window->searchLabel()->geometry(), QRect(c.panelX + 278 - 42, 68, c.width - c.panelX - 278 + 48, 16));
    // Button 13 is at 757 up to 800 wide and moves by the full extra width beyond that: 1200 gives
    // 1157.
    EXPECT_EQ(window->toolBar().ButtonRect(13).left(), std::max(c.width - 800, 0) + 757);
    window->close();
  }
}

TEST_F(MainWindowFrameTest, TheFrameIsPaintedFromTheTopBarSkin) {
  auto window = Open(1000, 700, Layout(false));
  const QImage skin = run->skins.topBar;
  // The pixel offsets below assume this 800×258 skin.
  ASSERT_EQ(skin.size(), QSize(800, 258));
  const QImage form = Child(*window, "clientArea")->grab().toImage();
  // The left part of the band, and the left border tiled from y 84 down.
  EXPECT_EQ(form.pixel(20, 40), skin.pixel(20, 40));
  // Rows from 84 down repeat 28 skin rows starting at row 172 in column 11. So y 111 maps to row
  // 199 and y 112 wraps back to 172.
  for (int y : {84, 111, 112, 400}) EXPECT_EQ(form.pixel(1, y), skin.pixel(11, 172 + (y - 84) % 28)) << y;

  const QImage status = window->skinnedStatusBar()->grab().toImage();
  // The status bar stretches skin columns 12 to 800 across its width, so x maps to 12 + x × 788 /
  // width.
  EXPECT_EQ(status.pixel(100, 10), skin.pixel(12 + 100 * 788 / status.width(), 172 + 10));
  window->close();
}

TEST_F(MainWindowFrameTest, TheStatusBarBoxesLeaveItsButtonsFree) {
  for (int width : {640, 800, 1400}) {
    auto window = Open(width, 600, Layout(false));
    SkinnedStatusBar& bar = *window->skinnedStatusBar();
    EXPECT_EQ(bar.height(), 22);
    const SkinnedStatusBar::Boxes boxes = bar.BoxRects();
    // The right box ends 18 pixels before the bar's right edge, and the boxes are separated by
    // 8-pixel gaps.
    EXPECT_EQ(boxes.right.right() + 1, bar.width() - 18) << width;
    EXPECT_EQ(boxes.middle.right() + 1, boxes.right.left() - 8) << width;
    EXPECT_EQ(boxes.left.right() + 1, boxes.middle.left() - 8) << width;
    // The enhancement and scroll-button boxes must not overlap any of the three text boxes at any
    // width.
    for (const char* panel : {"enhanceBox", "scrollButtonBox"}) {
      const QRect place = Child(*window, panel)->geometry();
      for (const QRect& box : {boxes.left, boxes.middle, boxes.right})
        EXPECT_FALSE(place.intersects(box)) << panel << " " << width;
    }
    EXPECT_EQ(Child(*window, "enhanceBox")->geometry(), QRect(246, 4, 78, 17));
    // No enhancement panel yet: the button looks and is disabled.
    EXPECT_FALSE(Child(*window, "enhanceButton")->isEnabled());
    // The two scroll buttons are each 26×18, placed side by side with 2 pixels between them.
    EXPECT_EQ(window->scrollDownButton()->geometry(), QRect(1, 0, 26, 18));
    EXPECT_EQ(window->scrollUpButton()->geometry(), QRect(29, 0, 26, 18));
    window->close();
  }
}

TEST_F(MainWindowFrameTest, TheLayoutMenuMeasuresItsPictureItemsTaller) {
  auto window = Open(1000, 700, Layout(false));
  LayoutMenu& menu = *window->layoutMenu();
  menu.popup(QPoint(100, 100));
  QTRY_VERIFY(menu.isVisible());
  const int letter = QFontMetrics(menu.font()).height();
  for (QAction* item : {menu.horizontalLayoutAction, menu.verticalLayoutAction}) {
    // Picture items are one letter height plus 83 tall and at least 108 wide, while plain items
    // stay shorter.
    EXPECT_EQ(menu.actionGeometry(item).height(), letter + 83);
    EXPECT_GE(menu.actionGeometry(item).width(), 108);
  }
  EXPECT_LT(menu.actionGeometry(menu.showFolderAction).height(), letter + 83);
  // The window opened with the horizontal layout, so that item is the checked one.
  EXPECT_TRUE(menu.horizontalLayoutAction->isChecked());
  EXPECT_FALSE(menu.verticalLayoutAction->isChecked());
  menu.close();
  window->close();
}

TEST_F(MainWindowFrameTest, TheFolderTreeKeepsAFootBelowIt) {
  auto window = Open(1000, 700, Layout(false));
  // The frame has no parent. SetFolderTree reparents it into the folder pane, which then owns it.
  auto* tree = new QFrame;
  window->SetFolderTree(tree);
  EXPECT_EQ(tree->parentWidget(), window->folderPane());
  // The tree fills the pane except for the bottom 40 pixels.
  QTRY_COMPARE(tree->geometry(), QRect(0, 0, window->folderPane()->width(), window->folderPane()->height() - 40));
  window->close();
}

TEST_F(MainWindowFrameTest, TheCustomStyleTabClosesOnlyWhenReleasedOverItsButton) {
  // Passing true stores BE_OS as 1 before the window opens, so it starts with the custom style.
  auto window = Open(900, 600, Layout(false), true);
  CustomWindowStyle& style = window->windowStyle();
  ASSERT_TRUE(style.isOn());
  EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
  // The window's shape mask covers the tab at the top left and the body below tabHeight, but not
  // the strip beside the tab.
  EXPECT_TRUE(window->mask().contains(QPoint(5, 5)));                     // the tab
  EXPECT_FALSE(window->mask().contains(QPoint(style.tabWidth() + 20, 5)));  // beside it
  EXPECT_TRUE(window->mask().contains(QPoint(600, style.tabHeight() + 1)));
  // The top content margin is the frame width plus the caption height.
  EXPECT_EQ(window->contentsMargins().top(), style.frameWidth() + style.captionHeight());
  // The close button's right edge sits 4 pixels inside the tab.
  EXPECT_EQ(style.ButtonRect(CustomWindowStyle::kClose).right() + 1, style.tabWidth() - 4);

  const QPoint close = style.ButtonRect(CustomWindowStyle::kClose).center();
  // Pressing marks the close button as pressed. Releasing below the tab clears it without closing
  // the window.
  QTest::mousePress(window.get(), Qt::LeftButton, {}, close);
  EXPECT_EQ(style.pressedButton(), CustomWindowStyle::kClose);
  QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(close.x(), style.tabHeight() + 40));
  EXPECT_EQ(style.pressedButton(), CustomWindowStyle::kNoButton);
  EXPECT_TRUE(window->isVisible());

  // Pressing and releasing over the button closes the window, and BE_OS stays 1 when saved.
  QTest::mousePress(window.get(), Qt::LeftButton, {}, close);
  QTest::mouseRelease(window.get(), Qt::LeftButton, {}, close);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(ReadSettingInteger(*store, kSectionAppLayout, "BE_OS", -1), 1);
}

TEST_F(MainWindowFrameTest, TheWindowMenuTurnsTheCustomStyleOnAndOff) {
  auto window = Open(900, 600, Layout(false));
  EXPECT_FALSE(window->windowStyle().isOn());
  QAction* styleItem = nullptr;
  // The item is matched by its full text, including the "&" shortcut marker.
  for (QAction* action : window->windowMenu()->actions())
    if (action->text() == QStringLiteral("Custom &Window Style")) styleItem = action;
  ASSERT_NE(styleItem, nullptr);
  styleItem->trigger();
  EXPECT_TRUE(window->customWindowStyle());
  EXPECT_FALSE(window->mask().isEmpty());
  // Turning the style off clears the mask, the frameless flag and the margins, and BE_OS is saved
  // as 0 on close.
  styleItem->trigger();
  EXPECT_FALSE(window->customWindowStyle());
  EXPECT_TRUE(window->mask().isEmpty());
  EXPECT_FALSE(window->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(window->contentsMargins(), QMargins());
  window->close();
  EXPECT_EQ(ReadSettingInteger(*store, kSectionAppLayout, "BE_OS", -1), 0);
}

}  // namespace
}  // namespace orvane
