/*
 * Checks that MainWindowCommands connects MainWindow's signals to the commands. Tool bar buttons
 * step the stored thumbnail width, and the history and refresh signals reach FakeTarget. Each test
 * builds a RunState over a settings store in a temporary folder, then a MainWindow from it, and
 * installs the commands last.
 */
#include "shell/commands/main_window_commands.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QMenu>

#include "fake_browser.h"
#include "qt_test_application.h"
#include "shell/commands/browser_commands.h"
#include "shell/start/run_state.h"
#include "shell/window/main_window.h"
#include "settings/settings_access.h"
#include "support/temp_folder.h"

namespace orvane {
namespace {

using testing::TempFolder;

class MainWindowCommandsTest : public ::testing::Test {
 protected:
  // Points XDG_CACHE_HOME into the temporary folder, so cache files written during a test stay
  // there. The last argument 1 makes setenv replace any value already set.
  void SetUp() override { ::setenv("XDG_CACHE_HOME", folder.file("cache").c_str(), 1); }

  // Reads the width the commands stored, or 0 when no value has been written.
  std::int32_t StoredThumbWidth() { return ReadSettingInteger(store, "AppRenderer", "ThumbSizeWidth", 0); }

  // Declared before store, so the folder exists when store's path is built from it.
  TempFolder folder;
  SettingsStore store{folder.file("config/settings.reg")};
  FakeTarget target;
};

// Steps start from the shown size, which the loader holds at 180, so the
// stored width tops out one step above it; the 240 bound is the stepping's own.
TEST_F(MainWindowCommandsTest, ThumbnailButtonsStepTheSizeAndStopAtTheLimits) {
  RunState run(store, StartRequest{}, [] { return std::vector<std::string>{"JPG=1"}; });
  MainWindow window(run);
  MainWindowCommands installed(window, run, target);
  emit window.toolBarCommand(12);
  EXPECT_EQ(StoredThumbWidth(), 104);
  // Thirty presses go past the limit, so the stored width stops at 188 while the shown size in the
  // settings stays 180.
  for (int i = 0; i < 30; ++i) emit window.toolBarCommand(12);
  EXPECT_EQ(StoredThumbWidth(), 188);
  EXPECT_EQ(run.settings.Geometry.ThumbWidth, 180);
  // Button 11 steps the other way and stops at 64.
  for (int i = 0; i < 30; ++i) emit window.toolBarCommand(11);
  EXPECT_EQ(StoredThumbWidth(), 64);
}

TEST_F(MainWindowCommandsTest, HistorySpotAndRefreshReachTheCommands) {
  RunState run(store, StartRequest{}, [] { return std::vector<std::string>{"JPG=1"}; });
  MainWindow window(run);
  run.folderHistory.assign({"/pictures/2024", "/pictures"});
  MainWindowCommands installed(window, run, target);
  window.show();
  emit window.folderHistoryRequested();
  QMenu* history = installed.commands().historyMenu();
  ASSERT_TRUE(history->isVisible());
  // The test expects the action at index 3 to stand for "/pictures"; triggering it reaches
  // SelectFolder.
  history->actions().at(3)->trigger();
  EXPECT_EQ(target.TakeLog(), "folder /pictures");
  // The menu is closed before the next signal is sent.
  history->close();
  emit window.refreshRequested();
  EXPECT_EQ(target.TakeLog(), "rescan");
}

}  // namespace
}  // namespace orvane
