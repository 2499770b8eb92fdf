#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <condition_variable>
#include <memory>
#include <mutex>

#include "browser/file_list/file_selection.h"
#include "browser/folder_sequence.h"
#include "browser/grid/thumbnail_grid_panel.h"
#include "support/quiet_folder_view.h"
#include "support/temp_folder.h"
#include "qt_test_application.h"
#include "browser/test_jpeg.h"
#include "browser/thumbnailing_fakes.h"

namespace orvane::testing {

// Real thumbnails of the folder's pictures, held at a gate the test can
// close to keep the worker running.
class GatedMaker : public ThumbnailMaker {
 public:
  MadeThumbnail Make(const std::string& path, ThumbnailScratch& scratch) const override {
    {
      std::unique_lock lock(mutex_);
      opened_.wait(lock, [this] { return open_; });
    }
    return MakeThumbnail(path, ThumbnailOptions{}, scratch);
  }
  void close() {
    std::lock_guard lock(mutex_);
    open_ = false;
  }
  void open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable opened_;
  bool open_ = true;
};

// The window as the grid and the folder sequence see it: the grid's requests
// are logged.
class GridWindow : public QuietFolderView, public ThumbnailGridHost {
 public:
  std::vector<int> shown;
  std::optional<SortMenuEntry> sortDefault;
  int menus = 0;

  void SetSortDefault(std::optional<SortMenuEntry> entry) override { sortDefault = entry; }
  void ShowCurrentItem(int index) override { shown.push_back(index); }
  void PopupFileMenu(const QPoint&) override { ++menus; }
  void SelectionChanged() override {}
};

// A shown thumbnail panel over a temporary folder of small JPEGs, listed by
// the real folder sequence with an in-memory cache.
class GridFixture : public ::testing::Test {
 protected:
  static constexpr int kPaneWidth = 4 * 108 + 40;  // four 108-pixel columns beside the scroll bar

  GridFixture() : sequence(window, memory, session, maker, cache.opener(), &events) {
    events.sequence = &sequence;
    BrowsingSettings settings;
    settings.ThumbJobs = 2;
    sequence.setSettings(settings);
    GridAppearance look;
    look.geometry = ComputeThumbGeometry(96, 72, 6, CaptionLines{}, kDefaultCaptionLetterHeight, 0, 0);
    look.back = QColor(230, 230, 230);
    look.font = QFont(QStringLiteral("DejaVu Sans"), 8);
    frame = std::make_unique<QWidget>();
    frame->resize(kPaneWidth, 400);
    panel = new ThumbnailGridPanel(sequence, window, look, frame.get());
    frame->show();
  }

  // Lists a folder of `count` pictures named p00.jpg, p01.jpg, ... and waits
  // for all their thumbnails.
  void ListPictures(int count) {
    const std::vector<std::uint8_t> jpeg = JpegBytes(160, 120);
    for (int i = 0; i < count; ++i) dir.writeBytes(Name(i), jpeg);
    window.selection = FolderSelection{dir.path(), std::nullopt, {}, false};
    sequence.ShowSelectedFolder();
    ASSERT_TRUE(WaitUntil([&] { return !sequence.workerRunning(); }));
    ASSERT_FALSE(panel->gridNotReady());
  }

  static std::string Name(int i) { return "p" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".jpg"; }

  const ThumbGeometry& geometry() const { return panel->appearance().geometry; }
  // A point inside cell `item` of the upper pane, clear of its zones.
  QPoint CellPoint(int item) const {
    const PaneLayout& layout = panel->paneLayout(0);
    const int column = item % layout.columns, row = item / layout.columns;
    return {column * geometry().CellWidth + geometry().CellWidth / 2,
            layout.scrollOffset + row * geometry().CellHeight + geometry().CellHeight / 3};
  }
  void Click(int item, Qt::KeyboardModifiers keys = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(panel->paintBox(0), button, keys, CellPoint(item));
  }
  std::vector<int> Selected() const {
    std::vector<int> selected;
    for (int i = 0; i < sequence.list().count(); ++i)
      if (IsSelected(sequence.list(), i)) selected.push_back(i);
    return selected;
  }

  TempFolder dir;
  GridWindow window;
  FolderMemory memory;
  BrowsingSession session;
  GatedMaker maker;
  FakeCache cache;
  SequenceEvents events;
  FolderSequence sequence;
  std::unique_ptr<QWidget> frame;
  ThumbnailGridPanel* panel = nullptr;
};

}  // namespace orvane::testing
