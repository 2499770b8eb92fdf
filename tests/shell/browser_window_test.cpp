/*
 * Builds the real main window, browsing controller, grid and browser assembly on a temp folder of
 * four JPEGs and checks that keys and commands reach them. The settings store points start-up at
 * that folder and its first file, and the cache directory is moved into the temp folder before
 * anything starts. File operations go to RecordingPrompts, which appends each request to the
 * fixture's runs, so a delete can be checked as a request. SetUp waits until the folder is listed
 * and the worker idle, then gives the thumbnails the focus that Key relies on.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QFrame>
#include <QImage>
#include <QTest>

#include <filesystem>

#include "browser/file_list/file_selection.h"
#include "browser/grid/thumbnail_grid_panel.h"
#include "browser/file_list/media_kinds.h"
#include "platform/fake_volume_source.h"
#include "preview/preview_drawer.h"
#include "qt_test_application.h"
#include "shell/browsing/browser_assembly.h"
#include "shell/browsing/browsing_controller.h"
#include "shell/start/run_state.h"
#include "shell/window/main_window.h"
#include "settings/settings_access.h"
#include "support/no_prompts.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

using testing::TempFolder;

// Answers nothing and keeps the file operations it was asked to run.
class RecordingPrompts : public testing::NoPrompts {
 public:
  // Holds a reference: the fixture's runs must outlive the prompts, which the controller owns.
  explicit RecordingPrompts(std::vector<FileOperationRequest>& runs) : runs_(runs) {}
  Status<FileOpError> RunFileOperation(QWidget* owner, const FileOperationRequest& request) override {
    runs_.push_back(request);
    // The recorded request is still handed on, so the outcome is NoPrompts' own.
    return NoPrompts::RunFileOperation(owner, request);
  }

 private:
  std::vector<FileOperationRequest>& runs_;
};

// The real window, controller, grid and commands on a folder of four JPEGs.
class BrowserWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("XDG_CACHE_HOME", folder.file("cache").c_str(), 1);
    std::filesystem::create_directories(photos);
    // Picture i is (120 + 10i) x 90 with hue 60i: p2 is 140 x 90 with hue 120.
    for (int i = 0; i < 4; ++i) Picture(i);
    WriteSettingValue(store, kSectionStartUp, "LastFolder", photos);
    WriteSettingValue(store, kSectionStartUp, "LastFile", "p0.jpg");

    run = std::make_unique<RunState>(store, StartRequest{}, [] { return MediaKindLines(DefaultMediaKinds()); });
    window = std::make_unique<MainWindow>(*run);
    window->resize(1000, 700);
    NavigationBackends backends;
    auto volumes = std::make_unique<testing::FakeVolumeSource>();
    volumes->volumes = {testing::MakeVolume("/", DriveType::Fixed, "System")};
    backends.volumes = std::move(volumes);
    backends.specialFolders = std::make_unique<SpecialFolders>([](int) { return std::optional<QByteArray>(); });
    backends.prompts = std::make_unique<RecordingPrompts>(runs);
    // The controller takes the window and run state by reference, so both are built first, and the
    // assembly after it.
    controller = std::make_unique<BrowsingController>(*window, *run, std::move(backends));
    browsing = controller.get();
    browser = std::make_unique<BrowserAssembly>(*window, *run, *browsing);
    browsing->Start();
    // Waits for the listing and for the worker, so the thumbnails are all made before a test
    // starts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Listed() == 4 && !browsing->sequence().workerRunning(); }, 20000));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Key sends to this widget, so the grid's paint box must hold the focus.
    thumbnails()->setFocus();
  }

  void TearDown() override {
    // Destroyed in reverse order of creation: the assembly and controller refer to the window.
    browser.reset();
    controller.reset();
    window.reset();
  }

  void Picture(int i) {
    QImage image(QSize(120 + 10 * i, 90), QImage::Format_RGB32);
    image.fill(QColor::fromHsv(60 * i, 200, 220));
    ASSERT_TRUE(image.save(QString::fromStdString(photos + "/p" + std::to_string(i) + ".jpg")));
  }

  int Listed() const { return static_cast<int>(browsing->sequence().list().size()); }
  // The paint box of grid pane 0, where key presses are sent.
  QWidget* thumbnails() const { return browser->grid().paintBox(0); }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(thumbnails(), static_cast<Qt::Key>(key), modifiers);
  }

  TempFolder folder;
  std::string photos = folder.file("photos");
  SettingsStore store{folder.file("config/settings.reg")};
  std::vector<FileOperationRequest> runs;
  std::unique_ptr<RunState> run;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<BrowsingController> controller;
  BrowsingController* browsing = nullptr;
  std::unique_ptr<BrowserAssembly> browser;
};

TEST_F(BrowserWindowTest, TheFolderFillsTheGridAndTheKeysDriveItAndThePreview) {
  ThumbnailGridPanel& grid = browser->grid();
  EXPECT_TRUE(grid.isVisible());
  EXPECT_EQ(grid.parentWidget(), static_cast<QWidget*>(window->thumbnailPane()));
  EXPECT_GE(grid.paneLayout(0).columns, 2);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(browsing->sequence().buffer()->entry(i)) << i;
  EXPECT_EQ(browsing->CurrentIndex(), 0);

  Key(Qt::Key_Right);
  EXPECT_EQ(browsing->CurrentIndex(), 1);
  EXPECT_TRUE(IsSelected(browsing->sequence().list(), 1));
  ASSERT_TRUE(QTest::qWaitFor([&] { return browsing->previewView().LastDrawnName == photos + "/p1.jpg"; }, 5000));
  EXPECT_TRUE(browsing->previewDrawer().HasPicture());

  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(CountSelected(browsing->sequence().list()), 4);
}

TEST_F(BrowserWindowTest, F5ListsTheFolderAgain) {
  // With the watcher stopped only F5 can find the new file.
  browsing->StopWatching();
  Picture(4);
  Key(Qt::Key_F5);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Listed() == 5; }, 10000));
}

TEST_F(BrowserWindowTest, DeletingGoesThroughTheFileOperationService) {
  Key(Qt::Key_Right);
  Key(Qt::Key_Delete);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].kind, FileOpKind::Delete);
  EXPECT_EQ(runs[0].sources, (std::vector<QByteArray>{QByteArray::fromStdString(photos + "/p1.jpg")}));
  // The request is recorded, and the listing keeps all four files.
  EXPECT_EQ(Listed(), 4);
}

TEST_F(BrowserWindowTest, AThumbnailSizeStepReachesTheGrid) {
  const int before = browser->grid().appearance().geometry.CellWidth;
  window->ZoomThumbnails(true);
  // One step enlarges the thumbnail to 96 + 8 pixels and each cell by the same 8.
  EXPECT_EQ(browser->grid().appearance().geometry.ThumbWidth, 96 + 8);
  EXPECT_EQ(browser->grid().appearance().geometry.CellWidth, before + 8);
}

}  // namespace
}  // namespace orvane
