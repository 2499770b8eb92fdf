/*
 * Checks BrowserCommands against a FakeWindow and a FakeTarget, together with a scripted Open With
 * chooser, scanner and program starter, each of which records how it was used. Keys sent to the
 * fake window and triggered menu actions reach the commands, which act on the target; each test
 * compares the target's log, read through TakeLog, with the expected calls, and successive
 * expectations show that it holds only what came after the previous read. Free-standing tests
 * cover learned programs, the history popup width rule, which menu items each opening shows and
 * enables, and view menu groups.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QWheelEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "fake_browser.h"
#include "qt_test_application.h"
#include "shell/commands/browser_commands.h"
#include "shell/commands/menu_preparation.h"
#include "shell/commands/open_with_dialog.h"

namespace orvane {
namespace {

// Hands back whatever answer the test stored and counts the calls, so a test can show that the
// chooser was never reached.
class ScriptedChooser : public OpenWithChooser {
 public:
  std::optional<LearnedProgram> answer;
  int asked = 0;
  std::optional<LearnedProgram> Choose(QWidget*, const QString&) override {
    ++asked;
    return answer;
  }
};

// SelectSource counts its calls and returns the stored source; Acquire always yields an 8x6 image,
// which is why every save in the log reads "save 8x6".
class ScriptedScanner : public ScannerService {
 public:
  bool available = true;
  std::optional<QString> source;
  int asked = 0;
  bool Available() override { return available; }
  std::optional<QString> SelectSource(QWidget*) override {
    ++asked;
    return source;
  }
  std::optional<QImage> Acquire(const QString&) override { return QImage(8, 6, QImage::Format_RGB888); }
};

// Records each program start and URL and always reports success, so no process or browser is
// launched.
class RecordingStarter : public ProgramStarter {
 public:
  QList<QStringList> started;
  QStringList urls;
  bool Start(const QStringList& arguments) override {
    started << arguments;
    return true;
  }
  bool OpenUrl(const QString& url) override {
    urls << url;
    return true;
  }
};

class CommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Three names begin with "a", at 0, 2 and 4, for type-ahead; End lands on the last of the
    // five.
    target.names = {"apple.jpg", "berry.jpg", "avocado.jpg", "cherry.jpg", "apricot.jpg"};
    target.currentPath = dir.filePath("my picture (1).jpg");
    // The current file must exist on disk for Open With; its name holds spaces and parentheses.
    QFile file(target.currentPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The window is shown so that key clicks reach it.
    window.window.show();
  }

  QTemporaryDir dir;
  FakeTarget target;
  FakeWindow window;
  ScriptedChooser chooser;
  ScriptedScanner scanner;
  RecordingStarter starter;
  // Members are made in declaration order, so the chooser, scanner and starter exist before the
  // commands that hold them.
  BrowserCommands commands{window, target, {chooser, scanner, starter}};
};

TEST_F(CommandsTest, KeysReachTheirCommands) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    FocusArea focus;
    const char* log;
  } cases[] = {
      {Qt::Key_C, Qt::ControlModifier, FocusArea::ThumbnailPanel, "copy to"},
      {Qt::Key_M, Qt::ControlModifier, FocusArea::ThumbnailPanel, "move to"},
      {Qt::Key_T, Qt::ControlModifier, FocusArea::ThumbnailPanel, "toggle tag"},
      {Qt::Key_Delete, Qt::NoModifier, FocusArea::ThumbnailPanel, "delete"},
      {Qt::Key_Delete, Qt::NoModifier, FocusArea::FilterBox, ""},
      {Qt::Key_F5, Qt::NoModifier, FocusArea::FilterBox, "rescan"},
      {Qt::Key_0, Qt::KeypadModifier, FocusArea::Preview, "zoom 0"},
      {Qt::Key_0, Qt::NoModifier, FocusArea::Preview, "zoom 0"},
      {Qt::Key_End, Qt::NoModifier, FocusArea::ThumbnailPanel, "activate 4"},
      {Qt::Key_Right, Qt::NoModifier, FocusArea::ThumbnailPanel, "activate 1"},
      {Qt::Key_Left, Qt::NoModifier, FocusArea::Preview, "pan 1 0,end pan"},
      {Qt::Key_Plus, Qt::NoModifier, FocusArea::Preview, "zoom in"},
      {Qt::Key_Minus, Qt::KeypadModifier, FocusArea::Preview, "zoom out"},
      {Qt::Key_H, Qt::NoModifier, FocusArea::Preview, "fit 3"},
  };
  for (const Case& c : cases) {
    target.focus = c.focus;
    // Each case starts with no current item, so the arrows and End act from the same state each
    // time.
    target.current = -1;
    QTest::keyClick(&window.window, static_cast<Qt::Key>(c.key), c.modifiers);
    EXPECT_EQ(target.TakeLog(), c.log) << c.key;
  }
}

TEST_F(CommandsTest, RenameConvertOpensOnlyOnSelectedFiles) {
  // F2 and Ctrl+R open the same batch rename/convert; with first and last selected at -1 nothing
  // happens, with 1..2 it opens.
  for (const int key : {int(Qt::Key_F2), int(Qt::Key_R)}) {
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_R ? Qt::ControlModifier : Qt::NoModifier;
    target.focus = FocusArea::ThumbnailPanel;
    target.firstSelected = target.lastSelected = -1;
    QTest::keyClick(&window.window, static_cast<Qt::Key>(key), modifiers);
    EXPECT_EQ(target.TakeLog(), "") << key;
    target.firstSelected = 1;
    target.lastSelected = 2;
    QTest::keyClick(&window.window, static_cast<Qt::Key>(key), modifiers);
    EXPECT_EQ(target.TakeLog(), "batch") << key;
  }
  EXPECT_TRUE(commands.fileMenu().mFile_Rename->isEnabled());
}

TEST_F(CommandsTest, CtrlXClosesTheWindow) {
  QTest::keyClick(&window.window, Qt::Key_X, Qt::ControlModifier);
  EXPECT_FALSE(window.window.isVisible());
}

TEST_F(CommandsTest, TypeAheadMakesCurrentWithoutShowing) {
  // Each A moves to the next name beginning with "a": 0, then 2, then 4; a fifth A wraps back to
  // 0. The item becomes current without being activated.
  for (int i = 0; i < 4; ++i) QTest::keyClick(&window.window, Qt::Key_A);
  EXPECT_EQ(target.TakeLog(), "clear,current 0,clear,current 2,clear,current 4");
  QTest::keyClick(&window.window, Qt::Key_A);
  EXPECT_EQ(target.TakeLog(), "clear,current 0");
}

TEST_F(CommandsTest, WheelOverThePreviewScrollsItAndHalfNotchesAddUp) {
  window.preview.resize(100, 100);
  // A delta of 120 is one wheel notch; a held right button turns the wheel sideways.
  const auto turn = [&](int delta, Qt::MouseButtons buttons) {
    QWheelEvent wheel(QPointF(50, 50), window.preview.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, delta),
                      buttons, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&window.preview, &wheel);
  };
  turn(120, Qt::NoButton);
  turn(-120, Qt::RightButton);
  // Half notches add up: the first +60 logs nothing, and the second completes one notch and logs
  // "wheel 1".
  turn(60, Qt::NoButton);
  EXPECT_EQ(target.TakeLog(), "wheel 1,wheel -1 sideways");
  turn(60, Qt::NoButton);
  EXPECT_EQ(target.TakeLog(), "wheel 1");
}

TEST_F(CommandsTest, ShiftArrowExtendsTheSelection) {
  target.current = 3;
  target.firstSelected = 3;
  target.lastSelected = 3;
  QTest::keyPress(&window.window, Qt::Key_Shift, Qt::ShiftModifier);
  // Shift+Right from 3 makes 4 current and selects 3-4; a plain Up from 4 with four columns goes
  // one row up to 0 and activates it.
  QTest::keyClick(&window.window, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyRelease(&window.window, Qt::Key_Shift);
  EXPECT_EQ(target.TakeLog(), "clear,current 4,select 3-4");
  target.current = 4;
  QTest::keyClick(&window.window, Qt::Key_Up);  // 4 columns: one row up
  EXPECT_EQ(target.TakeLog(), "activate 0");
}

TEST_F(CommandsTest, EscapeStopsWorkerAndScrolling) {
  target.workerRunning = true;
  target.autoScrolling = true;
  // Escape stops both the worker and the auto-scroll, unchecks both scroll buttons ("00") and the
  // menu item, and sets the speed back from 4 to 1.
  target.speed = 4;
  commands.viewMenu().mView_Scroll->setChecked(true);
  QTest::keyClick(&window.window, Qt::Key_Escape);
  EXPECT_EQ(target.TakeLog(), "stop worker,stop scroll,buttons 00");
  EXPECT_EQ(target.speed, 1);
  EXPECT_FALSE(commands.viewMenu().mView_Scroll->isChecked());
}

TEST_F(CommandsTest, AutoScrollItemsAreAPairOfToggles) {
  // The two digits give the checked state of the up and down scroll toggles; checking one unchecks
  // the other, and triggering the checked one again stops scrolling. With no names the button
  // still toggles but no scroll starts.
  commands.viewMenu().mView_Scroll->trigger();
  EXPECT_EQ(target.TakeLog(), "buttons 10,scroll up 1");
  commands.viewMenu().mView_Scroll2->trigger();
  EXPECT_FALSE(commands.viewMenu().mView_Scroll->isChecked());
  EXPECT_EQ(target.TakeLog(), "buttons 01,scroll down 1");
  commands.viewMenu().mView_Scroll2->trigger();
  EXPECT_EQ(target.TakeLog(), "buttons 00,stop scroll");
  target.names.clear();
  commands.viewMenu().mView_Scroll->trigger();
  EXPECT_EQ(target.TakeLog(), "buttons 10");
}

TEST_F(CommandsTest, ToolBarButtonsRunTheirCommands) {
  // Buttons 11 and 12 size the thumbnails through the window; 9 toggles tag and untag, 10 lists
  // tagged images, 6 deletes, and 13 pops up the sort menu, which is closed so that it does not
  // stay open.
  commands.RunToolBarButton(11);
  commands.RunToolBarButton(12);
  EXPECT_EQ(window.log, (QStringList{"smaller", "bigger"}));
  commands.RunToolBarButton(9);
  commands.RunToolBarButton(9);
  commands.RunToolBarButton(10);
  commands.RunToolBarButton(6);
  EXPECT_EQ(target.TakeLog(), "tag,untag,tagged only,delete");
  commands.RunToolBarButton(13);
  EXPECT_TRUE(commands.sortMenu()->isVisible());
  commands.sortMenu()->close();
}

TEST_F(CommandsTest, SortMenuSortsOnlyAnIdleNonEmptyList) {
  // The fourth sort menu action sorts by date; while the worker runs, sorting is refused.
  QAction* byDate = commands.sortMenu()->actions().at(3);
  byDate->trigger();
  EXPECT_EQ(target.TakeLog(), QStringLiteral("sort %1").arg(static_cast<int>(SortMenuEntry::Date)));
  target.workerRunning = true;
  byDate->trigger();
  EXPECT_EQ(target.TakeLog(), "");
}

TEST_F(CommandsTest, LaterCommandsAreDisabledNotDead) {
  FileMenu& m = commands.fileMenu();
  for (QAction* item : {m.mFile_Copy, m.mFile_Paste, m.mFile_Crop, m.mFile_Save, m.mFile_Enhance}) {
    EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
  }
  // Even with every edit state flag set, Copy stays disabled, while the file commands enable Copy
  // To.
  PrepareEditCommands(m, EditMenuState{true, true, true, true, true, true, true});
  EXPECT_FALSE(m.mFile_Copy->isEnabled());
  PrepareFileCommands(m, false);
  EXPECT_TRUE(m.mFile_CopyTo->isEnabled());
}

TEST_F(CommandsTest, OpenWithLearnsTheChosenProgramOnce) {
  // The marker stands for the current file, so the first start receives currentPath as one
  // argument.
  chooser.answer = LearnedProgram{FileMenu::LearnedCaption("Viewer"), {"viewer", LearnedProgram::kFileMarker}};
  commands.OpenWithClick();
  commands.OpenWithClick();
  FileMenu& m = commands.fileMenu();
  // Choosing the same program twice learns it once but starts it both times; the learned item sits
  // right below Open With, and triggering it starts a third time.
  EXPECT_EQ(m.LearnedCount(), 1);
  const QList<QAction*> items = m.menu->actions();
  QAction* learned = items.at(items.indexOf(m.mFile_OpenEdit) + 1);
  EXPECT_EQ(learned->text(), "   :: Viewer ::");
  ASSERT_EQ(starter.started.size(), 2);
  EXPECT_EQ(starter.started[0], (QStringList{"viewer", target.currentPath}));
  learned->trigger();
  EXPECT_EQ(starter.started.size(), 3);
  // A second program stands directly below "Open With...", above the first.
  chooser.answer = LearnedProgram{FileMenu::LearnedCaption("Paint"), {"paint", LearnedProgram::kFileMarker}};
  commands.OpenWithClick();
  const QList<QAction*> after = m.menu->actions();
  EXPECT_EQ(after.at(after.indexOf(m.mFile_OpenEdit) + 1)->text(), "   :: Paint ::");
  EXPECT_EQ(after.at(after.indexOf(m.mFile_OpenEdit) + 2), learned);
}

TEST_F(CommandsTest, OpenWithNeedsAnExistingFile) {
  chooser.answer = LearnedProgram{FileMenu::LearnedCaption("Viewer"), {"viewer", LearnedProgram::kFileMarker}};
  // A missing file and an empty path both stop Open With before the chooser is asked.
  target.currentPath = dir.filePath("gone.jpg");
  commands.OpenWithClick();
  target.currentPath.clear();
  commands.OpenWithClick();
  EXPECT_EQ(chooser.asked, 0);
  EXPECT_TRUE(starter.started.isEmpty());
}

TEST_F(CommandsTest, ScanAsksForASourceUntilOneIsChosen) {
  // With no source chosen nothing is saved; once a source is picked it is kept, so a later scan
  // saves without asking again (asked stays 2), and an unavailable scanner does nothing.
  commands.ScanClick();
  EXPECT_EQ(scanner.asked, 1);
  EXPECT_EQ(target.TakeLog(), "");
  scanner.source = QStringLiteral("test:0");
  commands.ScanClick();
  commands.ScanClick();
  EXPECT_EQ(scanner.asked, 2);
  EXPECT_EQ(target.TakeLog(), "save 8x6 New_Scanned.jpg,save 8x6 New_Scanned.jpg");
  scanner.available = false;
  commands.ScanClick();
  EXPECT_EQ(target.TakeLog(), "");
}

TEST_F(CommandsTest, HelpOpensThePageOnlyWhenItExists) {
  // Help looks for orva1000-help/index.html under the program folder and opens its URL only once
  // the file exists.
  window.programFolder = dir.path();
  commands.OnHelp();
  EXPECT_TRUE(starter.urls.isEmpty());
  QDir(dir.path()).mkdir("orva1000-help");
  QFile page(dir.filePath("orva1000-help/index.html"));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.close();
  commands.OnHelp();
  ASSERT_EQ(starter.urls.size(), 1);
  EXPECT_TRUE(starter.urls[0].endsWith("orva1000-help/index.html"));
}

TEST(LearnedPrograms, FileTakesTheMarkersPlaceAsOneArgument) {
  // The path holds spaces, a semicolon, $( ), quotes and %; it must come back as one unchanged
  // argument.
  const QString odd = QStringLiteral("/p/a b; rm x $(id) \"q\" %f.jpg");
  const std::optional<LearnedProgram> app =
      LearnDesktopApp(QStringLiteral("Viewer"), QStringLiteral("viewer --file=%f %U"), {}, {});
  ASSERT_TRUE(app);
  EXPECT_EQ(app->caption, "   :: Viewer ::");
  // %f is replaced inside "--file=%f", %U leaves no argument of its own, and an unbalanced quote
  // makes the entry unusable.
  EXPECT_EQ(app->ArgumentsFor(odd), (QStringList{"viewer", "--file=" + odd}));
  EXPECT_FALSE(LearnDesktopApp(QStringLiteral("Broken"), QStringLiteral("viewer \"open"), {}, {}));
  const LearnedProgram program = LearnExecutable(QStringLiteral("/opt/tools/my-viewer"));
  // For an executable the caption is its base name and the file follows as its only argument.
  EXPECT_EQ(program.caption, "   :: my-viewer ::");
  EXPECT_EQ(program.ArgumentsFor(odd), (QStringList{"/opt/tools/my-viewer", odd}));
}

TEST(HistoryPopup, ItemWidthRule) {
  struct Case {
    int caption, screen, width;
  } cases[] = {{100, 1600, 200}, {183, 1600, 200}, {184, 1600, 200}, {300, 1600, 316}, {900, 1600, 800}};
  for (const Case& c : cases) EXPECT_EQ(BrowserCommands::HistoryItemWidth(c.caption, c.screen), c.width) << c.caption;
}

// Which items each opening shows and enables.
TEST(MenuPreparation, RulesPerOpening) {
  QWidget owner;
  FileMenu m(&owner, AvailableCommands::All());
  // Lists visible non-separator items, each cut at its tab so that shortcut text drops out, joined
  // by |.
  const auto visible = [&] {
    QStringList shown;
    for (QAction* item : m.menu->actions()) {
      if (item->isVisible() && !item->isSeparator()) shown << item->text().section(u'\t', 0, 0);
    }
    return shown.join(u'|');
  };
  PrepareFileCommands(m, false);
  EXPECT_EQ(visible(),
            "Fullscreen/Slidesho&w   [ENTER]|Tag Image|List Tagged Image|Open With...|Select All|Copy To...|"
            "Move To...|&Rename/Convert Files|&Save|&Delete Files|Scan/Aquire...|&Print Preview|E&xit");
  // The thumbnail menu adds Preview and shows Untag in place of Tag, and hides Save, Scan and
  // Exit; RestoreAfterThumbnailMenu brings those three back.
  PrepareThumbnailMenu(m, true, true);
  EXPECT_EQ(visible(),
            "Preview|Fullscreen/Slidesho&w   [ENTER]|Untag Image|List Tagged Image|Open With...|Select All|"
            "Copy To...|Move To...|&Rename/Convert Files|&Delete Files|&Print Preview");
  RestoreAfterThumbnailMenu(m);
  EXPECT_TRUE(m.mFile_Save->isVisible() && m.scanAction_->isVisible() && m.exitAction_->isVisible());
  PrepareEditCommands(m, {});
  EXPECT_EQ(visible(), "Undo|Copy|Paste|Crop|Clear Selection|Enhance Image...");
  // The file undo shows only with something to undo, and only among the file commands.
  m.SetFileUndo(QStringLiteral("&Undo Move"));
  EXPECT_EQ(visible(), "Undo|Copy|Paste|Crop|Clear Selection|Enhance Image...");
  PrepareFileCommands(m, false);
  EXPECT_TRUE(visible().contains("|&Delete Files|&Undo Move|"));
  m.SetFileUndo({});
  PrepareFileCommands(m, false);
  EXPECT_FALSE(visible().contains("&Undo"));

  struct Case {
    EditMenuState state;
    bool copy, crop, undo, clear, paste;
  } cases[] = {
      {{}, false, false, false, false, false},
      {{.pictureShown = true, .previewVisible = true}, true, false, false, false, false},
      {{.pictureShown = true}, false, false, false, false, false},
      {{.enhancePanelVisible = true, .selectionFrameVisible = true}, false, true, false, false, false},
      {{.enhancePanelVisible = true}, false, false, false, false, false},
      {{.hasSelectionObject = true}, false, false, true, true, false},
      {{.hasWorkingCopy = true}, false, false, true, false, false},
      {{.previewVisible = true, .clipboardHasBitmap = true}, false, false, false, false, true},
      {{.clipboardHasBitmap = true}, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    PrepareEditCommands(m, c.state);
    EXPECT_EQ((std::array{m.mFile_Copy->isEnabled(), m.mFile_Crop->isEnabled(), m.mFile_Undo->isEnabled(),
                          m.mFile_Clear->isEnabled(), m.mFile_Paste->isEnabled()}),
              (std::array{c.copy, c.crop, c.undo, c.clear, c.paste}));
  }
}

TEST(ViewMenuGroups, EachOpeningShowsOneGroup) {
  QWidget owner;
  ViewMenu m(&owner);
  // Only the help group stays visible: its two separators, Help and About.
  m.ShowOnlyGroup(ViewMenu::kHelpGroup);
  QStringList shown;
  for (QAction* item : m.menu->actions()) {
    if (item->isVisible()) shown << (item->isSeparator() ? QStringLiteral("-") : item->text());
  }
  EXPECT_EQ(shown, (QStringList{"-", "Help", "-", "About Orvane10..."}));
}

}  // namespace
}  // namespace orvane
