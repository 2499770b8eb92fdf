// The thumbnail grid over a folder whose thumbnails are all in the cache
// (ORVANE_GRID_FOLDER, ORVANE_GRID_CACHE: bench/run-grid.sh makes them), in a
// 1600 x 1000 panel: scrolling by one row, repainting the pane, and
// rebuilding its strip. Runs on Qt's offscreen platform, which paints into a
// backing-store image like a real window does. With ORVANE_GRID_SHOT set it
// instead shows the panel for a while (for a look under a display server).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "browser/file_list/file_selection.h"
#include "browser/folder_sequence.h"
#include "browser/grid/thumbnail_grid_panel.h"
#include "browser/thumbnail_cache/thumbnail_cache_store.h"

namespace orvane {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The window around the grid: the folder sequence's grid calls go to the panel.
class BenchWindow : public FolderSequenceView, public ThumbnailGridHost {
 public:
  ThumbnailGridControl* grid = nullptr;
  std::string folder;

  std::optional<FolderSelection> SelectedFolder() override { return FolderSelection{folder, std::nullopt, {}, false}; }
  void ShowSearchSummary(const QString&) override {}
  void ResetForFolder(const std::string&) override { grid->ResetForFolder(); }
  void StopAutoScroll() override { grid->StopAutoScroll(); }
  void EnsureShown() override {}
  void ClearThumbnailPanes() override { grid->ClearThumbnailPanes(); }
  void ShowFileCount(int) override {}
  void LayoutGrid() override { grid->LayoutGrid(); }
  GridRequest PriorityRange() override { return grid->PriorityRange(); }
  int UpperPaneColumns() override { return grid->UpperPaneColumns(); }
  void ActivateItem(int index) override { grid->ActivateItem(index); }
  void ScrollToItem(int index, bool centred) override { grid->ScrollToItem(index, centred); }
  void LayoutPane() override { grid->LayoutPane(); }
  void SetFileTypes(const std::vector<std::string>&) override {}
  void SetSortDefault(std::optional<SortMenuEntry>) override {}
  void SetTaggedOnlyChecked(bool) override {}
  void MarkThumbnailsInProgress() override {}
  void TrimWorkingSet() override {}
  void WatchFolder(const std::string&) override {}
  void AddFolderToHistory(const std::string&) override {}
  void ThumbnailsReady(bool first) override { grid->ThumbnailsReady(first); }
  void ThumbnailRunEnded(const QString&) override {}
  void ReplaceVanishedFolder(const VanishedFolderPlan&) override {}
  void ShowCurrentItem(int) override {}
  void PopupFileMenu(const QPoint&) override {}
  void SelectionChanged() override {}
};

class WorkerEvents : public QObject {
 public:
  FolderSequence* sequence = nullptr;
  bool event(QEvent* e) override { return (sequence && sequence->HandleWorkerEvent(e)) || QObject::event(e); }
};

// The folder listed and all its thumbnails in the buffer, the panel shown.
struct GridRig {
  GridRig()
      : placement{true, Env("ORVANE_GRID_CACHE")},
        maker(ThumbnailOptions{}),
        sequence(window, memory, session, maker, FolderCacheOpener(placement), &events,
                 FolderCacheOpener(placement, CacheOpening::kExistingOnly)) {
    window.folder = Env("ORVANE_GRID_FOLDER");
    events.sequence = &sequence;
    BrowsingSettings settings;
    settings.ThumbJobs = 2;
    sequence.setSettings(settings);
    GridAppearance look;
    look.geometry = ComputeThumbGeometry(96, 72, 6, CaptionLines{}, QFontMetrics(look.font).height(), 0, 0);
    look.back = QApplication::palette().color(QPalette::Button);
    frame.resize(1600, 1000);
    panel = new ThumbnailGridPanel(sequence, window, look, &frame);
    window.grid = panel;
    frame.show();
    sequence.ShowSelectedFolder();
    while (sequence.workerRunning()) QApplication::processEvents(QEventLoop::AllEvents, 10);
    QApplication::processEvents();
    // A few selected and tagged cells, as a user's grid has.
    if (sequence.list().count() > 6) {
      SelectItem(sequence.list(), 3, false);
      SelectItem(sequence.list(), 4, false);
      sequence.list()[6].Tagged = 1;
    }
  }

  CachePlacement placement;
  BenchWindow window;
  FolderMemory memory;
  BrowsingSession session;
  PictureThumbnailMaker maker;
  WorkerEvents events;
  FolderSequence sequence;
  QWidget frame;
  ThumbnailGridPanel* panel = nullptr;
};

// Made on first use and destroyed by main while the application still exists.
std::unique_ptr<GridRig>& RigHolder() {
  static std::unique_ptr<GridRig> rig;
  return rig;
}

GridRig& Rig() {
  if (!RigHolder()) RigHolder() = std::make_unique<GridRig>();
  return *RigHolder();
}

void Report(benchmark::State& state) {
  state.counters["files"] = Rig().sequence.list().count();
  state.counters["columns"] = Rig().panel->paneLayout(0).columns;
  state.counters["rows"] = Rig().panel->paneLayout(0).visibleRows;
}

// One row down, then one row up: each renders one new row of cells and
// repaints the pane.
void BM_ScrollOneRow(benchmark::State& state) {
  QScrollBar* bar = Rig().panel->scrollBar();
  const int row = Rig().panel->appearance().geometry.CellHeight;
  bar->setValue(10 * row);
  int direction = 1;
  for (auto _ : state) {
    bar->setValue(bar->value() + direction * row);
    direction = -direction;
  }
  Report(state);
}
BENCHMARK(BM_ScrollOneRow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The pane painted again where it is.
void BM_RepaintPane(benchmark::State& state) {
  for (auto _ : state) Rig().panel->PaintPane(0);
  Report(state);
}
BENCHMARK(BM_RepaintPane)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Every strip cell rendered anew from the buffer (sorting, a drop, new
// settings), then the pane painted.
void BM_RebuildStrip(benchmark::State& state) {
  for (auto _ : state) Rig().panel->setAppearance(Rig().panel->appearance()), Rig().panel->PaintPane(0);
  Report(state);
}
BENCHMARK(BM_RebuildStrip)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The folder chosen again with every thumbnail in the cache: listing, the
// worker's first screenful and the pane painted with it. Runs last, since
// listing resets the grid.
void BM_ChooseFolderToFirstScreenful(benchmark::State& state) {
  GridRig& rig = Rig();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    rig.sequence.ShowSelectedFolder();
    while (rig.panel->gridNotReady()) QApplication::processEvents(QEventLoop::AllEvents, 1);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    while (rig.sequence.workerRunning()) QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  Report(state);
}
BENCHMARK(BM_ChooseFolderToFirstScreenful)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
}  // namespace orvane

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (!orvane::Env("ORVANE_GRID_SHOT").empty()) {
    orvane::GridRig& rig = orvane::Rig();
    rig.panel->ActivateItem(4, true, orvane::SelectGesture::Add);
    QTimer::singleShot(std::atoi(orvane::Env("ORVANE_GRID_SHOT").c_str()), &app, &QApplication::quit);
    const int result = app.exec();
    orvane::RigHolder().reset();
    return result;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  orvane::RigHolder().reset();
  return 0;
}
