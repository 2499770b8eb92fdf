/*
 * Runs a real BrowsingController inside a real MainWindow, with a RecordingGrid standing in for
 * the thumbnail grid, on a temporary tree of small solid-colour pictures. SetUp writes the
 * pictures and stores photos and b.jpg as the last folder and file. StartWindow then builds the
 * run state, the window, fake navigation backends and the controller, attaches the grid, starts
 * the controller and waits for the first thumbnail run to end. Each test reads the grid's call
 * log, the status bar boxes, the preview's last drawn name and the settings store to see what the
 * controller did.
 */
#include "shell/browsing/browsing_controller.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QImage>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "browser/file_list/file_selection.h"
#include "browser/file_list/media_kinds.h"
#include "navigation/folder_tree.h"
#include "platform/fake_volume_source.h"
#include "preview/preview_drawer.h"
#include "preview/preview_pane.h"
#include "shell/browsing/filter_panel.h"
#include "qt_test_application.h"
#include "shell/start/run_state.h"
#include "shell/window/main_window.h"
#include "settings/settings_access.h"
#include "shell/window/skinned_status_bar.h"
#include "support/no_prompts.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

using testing::NoPrompts;
using testing::TempFolder;

// The grid as the window sees it: every call is logged; activating an item
// shows it, as the real grid does.
class RecordingGrid : public ThumbnailGridControl {
 public:
  // The host is the controller itself, so it must outlive this grid; ActivateItem forwards to it
  // so that preview and status bar react as they would with the real grid.
  explicit RecordingGrid(ThumbnailGridHost& host) : host_(host) {}
  // One entry per call, in call order; tests either search it with logged() or clear it to watch
  // only later calls.
  std::vector<std::string> log;

  bool logged(const std::string& call) const { return std::find(log.begin(), log.end(), call) != log.end(); }

  void ResetForFolder() override { log.push_back("reset"); }
  void ClearThumbnailPanes() override { log.push_back("clear"); }
  void LayoutGrid() override { log.push_back("layoutGrid"); }
  void LayoutPane() override { log.push_back("layoutPane"); }
  // Always the same request, whatever the list holds; its only use here is the "range" entry,
  // whose presence shows that a thumbnail run asked the grid for its priority range.
  GridRequest PriorityRange() override {
    log.push_back("range");
    return {0, 8, 8};
  }
  // A fixed four columns, so any column arithmetic in the controller sees the same layout in every
  // test.
  int UpperPaneColumns() override { return 4; }
  void ActivateItem(int index) override {
    log.push_back("activate " + std::to_string(index));
    host_.ShowCurrentItem(index);
  }
  void ScrollToItem(int index, bool centred) override {
    log.push_back("scroll " + std::to_string(index) + (centred ? " centred" : ""));
  }
  void StopAutoScroll() override { log.push_back("stopAutoScroll"); }
  void ListChanged() override { log.push_back("listChanged"); }
  // The two entries keep apart the first screenful's readiness from later batches; the start test
  // expects "ready first".
  void ThumbnailsReady(bool firstScreenful) override { log.push_back(firstScreenful ? "ready first" : "ready"); }

 private:
  ThumbnailGridHost& host_;
};

class BrowsingControllerTest : public ::testing::Test {
 protected:
  // Pointing XDG_CACHE_HOME into the temporary folder keeps the thumbnail cache there, and the 1
  // overwrites any value already set; desktop and documents are the folders the fake special
  // folders hand back, and "more" holds a second listing for hand-off and folder tests.
  void SetUp() override {
    ::setenv("XDG_CACHE_HOME", folder.file("cache").c_str(), 1);
    for (const char* name : {"photos", "more", "documents", "desktop"})
      std::filesystem::create_directories(folder.file(name));
    Picture("photos/a.jpg", QSize(64, 48), Qt::red);
    Picture("photos/b.jpg", QSize(80, 60), Qt::green);
    Picture("photos/c.png", QSize(40, 30), Qt::blue);
    Picture("more/d.jpg", QSize(32, 32), Qt::yellow);
    // Start reopens photos and looks for b.jpg, which sorts second after a.jpg, so the expected
    // current index is 1.
    WriteSettingValue(store, kSectionStartUp, "LastFolder", photos);
    WriteSettingValue(store, kSectionStartUp, "LastFile", "b.jpg");
  }

  // The image format follows the name's extension through QImage::save; a failed save ends only
  // this helper, not the calling test.
  void Picture(const std::string& name, QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(folder.file(name))));
  }

  // Makes the window and its controller, and lists the start folder.
  void StartWindow(StartRequest request = {}) {
    // The last argument supplies the media kinds, so the listing accepts the default picture types
    // such as .jpg and .png.
    run = std::make_unique<RunState>(store, request, [] { return MediaKindLines(DefaultMediaKinds()); });
    window = std::make_unique<MainWindow>(*run);
    window->resize(1000, 700);
    // Only the root volume exists, and only the desktop and documents kinds resolve, to folders
    // inside the temporary tree; any other kind yields no folder.
    NavigationBackends backends;
    auto volumes = std::make_unique<testing::FakeVolumeSource>();
    volumes->volumes = {testing::MakeVolume("/", DriveType::Fixed, "System")};
    backends.volumes = std::move(volumes);
    const std::string root = folder.path();
    backends.specialFolders = std::make_unique<SpecialFolders>([root](int kind) -> std::optional<QByteArray> {
      if (kind == kDesktopFolder) return QByteArray::fromStdString(root + "/desktop");
      if (kind == kDocumentsFolder) return QByteArray::fromStdString(root + "/documents");
      return std::nullopt;
    });
    backends.prompts = std::make_unique<NoPrompts>();
    owned = std::make_unique<BrowsingController>(*window, *run, std::move(backends));
    controller = owned.get();
    // The grid needs the controller as its host, so it is made after the controller and attached
    // before Start, which lets the log catch the very first reset.
    grid = std::make_unique<RecordingGrid>(*controller);
    controller->sequence().AttachGrid(*grid);
    controller->Start();
    // Every test begins from an idle worker; 20 seconds covers a slow thumbnail run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->sequence().workerRunning(); }, 20000));
  }

  // The pointer to member picks one of the status bar's box texts, e.g.
  // &SkinnedStatusBar::BoxTexts::left.
  QString StatusBox(QString SkinnedStatusBar::BoxTexts::*box) const {
    return window->skinnedStatusBar()->boxTexts().*box;
  }

  TempFolder folder;
  std::string photos = folder.file("photos");
  SettingsStore store{folder.file("config/settings.reg")};
  std::unique_ptr<RunState> run;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<RecordingGrid> grid;  // outlives the controller's sequence
  std::unique_ptr<BrowsingController> owned;
  BrowsingController* controller = nullptr;
};

TEST_F(BrowsingControllerTest, StartListsTheStoredFolderShowsTheRememberedFileAndMakesThumbnails) {
  StartWindow();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(controller->shownFolder(), photos);
  ASSERT_EQ(controller->sequence().list().size(), 3u);
  EXPECT_EQ(grid->log.front(), "reset");
  for (const char* call : {"layoutGrid", "activate 1", "scroll 1 centred", "range", "ready first"})
    EXPECT_TRUE(grid->logged(call)) << call;
  ASSERT_TRUE(controller->sequence().buffer());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(controller->sequence().buffer()->entry(i)) << i;

  EXPECT_EQ(controller->CurrentIndex(), 1);
  EXPECT_TRUE(controller->previewPane().isVisible());
  EXPECT_EQ(controller->previewView().LastDrawnName, photos + "/b.jpg");
  // b.jpg is index 1, shown one-based as "no. 2"; LastOK reads 0 while the window runs and 1 after
  // close, which marks a clean end.
  EXPECT_TRUE(StatusBox(&SkinnedStatusBar::BoxTexts::right).startsWith(QStringLiteral("3 objects   ")));
  // The size comes from the worker, which read the picture after it was shown.
  EXPECT_EQ(StatusBox(&SkinnedStatusBar::BoxTexts::left), QStringLiteral("no. 2  b.jpg   80x60 pixel - 24bit"));
  EXPECT_FALSE(StatusBox(&SkinnedStatusBar::BoxTexts::middle).isEmpty());
  EXPECT_EQ(window->searchLabel()->text(), QStringLiteral("Search:  "));
  EXPECT_EQ(run->folderHistory.folders().front(), photos);
  EXPECT_EQ(controller->fileTypes(), (std::vector<std::string>{".jpg", ".png"}));
  EXPECT_EQ(ReadSettingInteger(store, kSectionStartUp, "LastOK", 1), 0);

  window->close();
  EXPECT_EQ(ReadSettingInteger(store, kSectionStartUp, "LastOK", 0), 1);
  EXPECT_EQ(ReadSettingString(store, kSectionStartUp, "LastFolder", ""), photos);
  EXPECT_EQ(ReadSettingString(store, kSectionStartUp, "LastFile", ""), "b.jpg");
}

TEST_F(BrowsingControllerTest, ARunWithoutAUsableCacheStillShowsTheListedFiles) {
  std::filesystem::create_directories(folder.file("cache"));
  // A plain file where the cache folder belongs stops thumbnails from being stored: entry 0 stays
  // empty, yet the listing has three files and the run still reports its first screenful.
  std::ofstream(folder.file("cache/Orvane1000")) << "a file where the cache folder belongs";
  StartWindow();
  ASSERT_EQ(controller->sequence().list().size(), 3u);
  EXPECT_FALSE(controller->sequence().buffer()->entry(0));
  EXPECT_TRUE(grid->logged("ready first"));
}

TEST_F(BrowsingControllerTest, AThumbnailSizeStepSizesTheNextThumbnails) {
  Picture("more/wide.jpg", QSize(400, 300), Qt::gray);
  StartWindow();
  for (int step = 0; step < 4; ++step) window->ZoomThumbnails(true);  // 96 -> 128
  controller->SelectFolder(folder.file("more"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->sequence().workerRunning(); }, 20000));
  const FileList& list = controller->sequence().list();
  const int wide = FindFileByName(list, "wide.jpg");
  ASSERT_GE(wide, 0);
  const auto entry = controller->sequence().buffer()->entry(static_cast<std::size_t>(wide));
  ASSERT_TRUE(entry);
  // The 400x300 picture keeps its 4:3 shape at the new size: 128 wide gives 128 x 300/400 = 96
  // high.
  const QImage thumb = QImage::fromData(entry->Bytes.data(), static_cast<int>(entry->Bytes.size()));
  EXPECT_EQ(thumb.size(), QSize(128, 96));
}

TEST_F(BrowsingControllerTest, AHandOffInTheShownFolderOnlyMovesTheSelection) {
  StartWindow();
  grid->log.clear();
  window->OpenHandedOverFile(QString::fromStdString(photos + "/c.png"));
  // c.png sorts third, so index 2; no "reset" shows that the folder was not listed again.
  EXPECT_FALSE(grid->logged("reset"));
  EXPECT_TRUE(grid->logged("activate 2"));
  EXPECT_EQ(controller->CurrentIndex(), 2);
  EXPECT_EQ(CountSelected(controller->sequence().list()), 1);
  EXPECT_TRUE(IsSelected(controller->sequence().list(), 2));
}

TEST_F(BrowsingControllerTest, AHandOffElsewhereListsThatFolderAndSelectsTheFile) {
  StartWindow();
  grid->log.clear();
  const std::string more = folder.file("more");
  window->OpenHandedOverFile(QString::fromStdString(more + "/d.jpg"));
  EXPECT_TRUE(grid->logged("reset"));
  EXPECT_TRUE(grid->logged("activate 0"));
  EXPECT_EQ(controller->shownFolder(), more);
  EXPECT_EQ(controller->previewView().LastDrawnName, more + "/d.jpg");
  // A path that is no file is ignored.
  grid->log.clear();
  // A folder path is no file, so the hand-off leaves the grid untouched and the log stays empty.
  window->OpenHandedOverFile(QString::fromStdString(more));
  EXPECT_TRUE(grid->log.empty());
}

TEST_F(BrowsingControllerTest, AfterACrashedRunTheFirstFolderIsOnlyListed) {
  // LastOK 0 at start stands for a run that did not close cleanly: the folder is listed but no
  // worker runs, the grid is never asked for a range and b.jpg is not activated.
  WriteSettingInteger(store, kSectionStartUp, "LastOK", 0);
  StartWindow();
  EXPECT_EQ(controller->sequence().list().size(), 3u);
  EXPECT_EQ(controller->sequence().worker(), nullptr);
  EXPECT_FALSE(grid->logged("range"));
  EXPECT_FALSE(grid->logged("activate 1"));
  EXPECT_TRUE(StatusBox(&SkinnedStatusBar::BoxTexts::right).startsWith(QStringLiteral("3 objects")));
  // The next listing (F5) works normally.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::keyClick(window.get(), Qt::Key_F5);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->sequence().workerRunning(); }, 20000));
  EXPECT_TRUE(grid->logged("range"));
}

TEST_F(BrowsingControllerTest, TheWatcherListsTheFolderAgainWhenFilesChangeAndLeavesAVanishedOne) {
  StartWindow();
  Picture("photos/e.jpg", QSize(20, 20), Qt::white);
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->sequence().list().size() == 4; }, 20000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->sequence().workerRunning(); }, 20000));

  // Once photos is removed, the shown folder falls back to its parent, the tree drops its node and
  // the listing empties.
  std::filesystem::remove_all(photos);
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->shownFolder() != photos; }, 20000));
  EXPECT_EQ(controller->shownFolder(), folder.path());
  EXPECT_EQ(controller->folderTree().FindLoadedNode(QByteArray::fromStdString(photos)), nullptr);
  EXPECT_TRUE(controller->sequence().list().empty());
}

TEST_F(BrowsingControllerTest, TheNameFilterRescansTheShownFolder) {
  StartWindow();
  FilterPanel& panel = controller->filterPanel();
  // The edit text is set directly and the button's signal emitted by hand, so the rescan runs
  // without typing or clicks; only c.png begins with "c".
  panel.nameFilterBox_->setEditText(QStringLiteral("c"));
  emit panel.searchButton_->clicked();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->sequence().workerRunning(); }, 20000));
  ASSERT_EQ(controller->sequence().list().size(), 1u);
  EXPECT_EQ(controller->sequence().list()[0].Name, "c.png");
  EXPECT_EQ(window->searchLabel()->text(), QStringLiteral("Search:  Name beginning with \"c\"  "));
}

}  // namespace
}  // namespace orvane
