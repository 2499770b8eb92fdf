#include <QScrollBar>
#include <QToolButton>

#include <functional>

#include "browser_window_fixture.h"
#include "shell/commands/browser_commands.h"
#include "shell/window/skinned_status_bar.h"

namespace orvane {
namespace {

// The tool bar button that opens the sort menu and the title button of the
// file commands.
constexpr int kSortOptionsButton = 13;
constexpr int kFileCommandsButton = 14;

class BrowserWindowMenusTest : public testing::BrowserWindowTest {
 protected:
  BrowserCommands& commands() { return browser->commands(); }

  // Opens `menu` the way a person does and waits until it shows.
  void Open(QMenu* menu, const std::function<void()>& opener) {
    opener();
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000)) << menu->objectName().toStdString();
  }
  void OpenSortMenu() { Open(commands().sortMenu(), [this] { ClickToolBarButton(kSortOptionsButton); }); }
  void OpenFileCommands() { Open(commands().fileMenu().menu, [this] { ClickToolBarButton(kFileCommandsButton); }); }
  void OpenScrollBarMenu() {
    QScrollBar* bar = browser->grid().scrollBar();
    Open(commands().viewMenu().menu, [this, bar] { RightClick(bar, bar->rect().center()); });
  }

  QAction* SortEntry(const QString& caption) {
    for (QAction* entry : commands().sortMenu()->actions())
      if (entry->text() == caption) return entry;
    return nullptr;
  }

  // A click on the cell, then Ctrl+T.
  void ToggleTagOfCell(int index) {
    ClickCell(index);
    Key(Qt::Key_T, Qt::ControlModifier);
  }
  void PickListTaggedImage() {
    OpenFileCommands();
    PickMenuEntry(commands().fileMenu().menu, commands().fileMenu().listTaggedAction_);
  }
  // What the file menu shows beside "List Tagged Image".
  bool ListTaggedChecked() {
    OpenFileCommands();
    const bool checked = commands().fileMenu().listTaggedAction_->isChecked();
    commands().fileMenu().menu->close();
    return checked;
  }

  // The texts in the status bar's boxes.
  const SkinnedStatusBar::BoxTexts& StatusBar() const { return window->skinnedStatusBar()->boxTexts(); }

  void WaitForListing(int files) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return Listed() == files && !browsing->sequence().workerRunning(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return PictureInCell(0) >= 0; }, 5000));
  }
};

TEST_F(BrowserWindowMenusTest, ASortEntryReordersTheCellsKeepsTheCurrentFileAndBecomesTheBoldEntry) {
  ClickCell(1);
  ASSERT_EQ(PicturesInCells(), (std::vector<int>{0, 1, 2, 3}));
  OpenSortMenu();
  EXPECT_EQ(commands().sortMenu()->defaultAction(), nullptr);
  QAction* byName = SortEntry(QStringLiteral("Sort by Name"));
  ASSERT_TRUE(byName);
  PickMenuEntry(commands().sortMenu(), byName);

  // The first use after a listing sorts Z to A; the clicked file stays current
  // where it went, and the arrows go on from there.
  EXPECT_EQ(PicturesInCells(), (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(browsing->CurrentIndex(), 2);
  EXPECT_EQ(browsing->currentFileName(), "p1.jpg");
  EXPECT_TRUE(StatusBar().left.startsWith(QStringLiteral("no. 3  p1.jpg"))) << StatusBar().left.toStdString();
  Key(Qt::Key_Right);
  EXPECT_EQ(browsing->currentFileName(), "p0.jpg");

  OpenSortMenu();
  EXPECT_EQ(commands().sortMenu()->defaultAction(), byName);
  commands().sortMenu()->close();

  // Listing the folder again restores its sort, and the menu says which.
  Key(Qt::Key_F5);
  WaitForListing(4);
  EXPECT_EQ(PicturesInCells(), (std::vector<int>{3, 2, 1, 0}));
  OpenSortMenu();
  EXPECT_EQ(commands().sortMenu()->defaultAction(), byName);
  PickMenuEntry(commands().sortMenu(), byName);
  EXPECT_EQ(PicturesInCells(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(BrowserWindowMenusTest, ListTaggedImageIsCheckedWhileTheGridShowsOnlyTheTaggedFiles) {
  EXPECT_FALSE(ListTaggedChecked());
  ToggleTagOfCell(2);
  Key(Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(Listed(), 1);
  EXPECT_EQ(PicturesInCells(), (std::vector<int>{2}));
  EXPECT_EQ(PictureInCell(1), -1);
  EXPECT_TRUE(ListTaggedChecked());
  EXPECT_TRUE(StatusBar().left.startsWith(QStringLiteral("no. 1  p2.jpg"))) << StatusBar().left.toStdString();
  EXPECT_TRUE(StatusBar().right.startsWith(QStringLiteral("1 objects"))) << StatusBar().right.toStdString();

  // The menu entry leaves the mode as the key does.
  PickListTaggedImage();
  EXPECT_EQ(PicturesInCells(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_FALSE(ListTaggedChecked());

  // With nothing tagged the entry changes nothing and stays unchecked.
  ToggleTagOfCell(2);
  PickListTaggedImage();
  EXPECT_EQ(Listed(), 4);
  EXPECT_FALSE(ListTaggedChecked());
}

TEST_F(BrowserWindowMenusTest, ANewListingLeavesTheTaggedViewAndTheNextCtrlLEntersItAgain) {
  ToggleTagOfCell(1);
  Key(Qt::Key_L, Qt::ControlModifier);
  ASSERT_EQ(Listed(), 1);

  Key(Qt::Key_F5);
  WaitForListing(4);
  EXPECT_FALSE(ListTaggedChecked());
  ToggleTagOfCell(3);
  Key(Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(Listed(), 1);
  EXPECT_EQ(PicturesInCells(), (std::vector<int>{3}));
  EXPECT_TRUE(ListTaggedChecked());
}

TEST_F(BrowserWindowMenusTest, TheAutoScrollChecksFollowTheScrollingWhateverStartsOrEndsIt) {
  // Enough files for the grid to scroll.
  for (int i = 4; i < 24; ++i)
    std::filesystem::copy_file(photos + "/p0.jpg", photos + "/q" + std::to_string(i) + ".jpg");
  Key(Qt::Key_F5);
  WaitForListing(24);
  ThumbnailGridPanel& grid = browser->grid();
  ASSERT_GT(grid.scrollBar()->maximum(), 0);
  ViewMenu& menu = commands().viewMenu();

  // One click on the entry scrolls down and presses the down button.
  OpenScrollBarMenu();
  EXPECT_FALSE(menu.mView_Scroll2->isChecked());
  PickMenuEntry(menu.menu, menu.mView_Scroll2);
  EXPECT_TRUE(grid.autoScrollActive());
  EXPECT_TRUE(window->scrollDownButton()->isChecked());

  // At the bottom scrolling ends: no entry is checked and the button is up.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !grid.autoScrollActive(); }, 30000));
  EXPECT_EQ(grid.scrollBar()->value(), grid.scrollBar()->maximum());
  EXPECT_FALSE(window->scrollDownButton()->isChecked());
  OpenScrollBarMenu();
  EXPECT_FALSE(menu.mView_Scroll->isChecked());
  EXPECT_FALSE(menu.mView_Scroll2->isChecked());
  menu.menu->close();

  // The up button's scrolling shows in the menu, and one click there ends it.
  QTest::mouseClick(window->scrollUpButton(), Qt::LeftButton);
  EXPECT_TRUE(grid.autoScrollActive());
  OpenScrollBarMenu();
  EXPECT_TRUE(menu.mView_Scroll->isChecked());
  EXPECT_FALSE(menu.mView_Scroll2->isChecked());
  PickMenuEntry(menu.menu, menu.mView_Scroll);
  EXPECT_FALSE(grid.autoScrollActive());
  EXPECT_FALSE(window->scrollUpButton()->isChecked());
  OpenScrollBarMenu();
  EXPECT_FALSE(menu.mView_Scroll->isChecked());
  menu.menu->close();
}

}  // namespace
}  // namespace orvane
