// The preview pane on camera-sized photos (ORVANE_BENCH_JPEGS: two JPEG
// paths separated by ':', bench/run-preview.sh makes them): showing the next
// picture, and repainting while panning at several zooms. Runs on Qt's
// offscreen platform, which paints into a backing-store image like a real
// window does, without the final copy to the screen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "preview/list_preview_host.h"
#include "preview/preview_drawer.h"
#include "preview/preview_pane.h"

namespace orvane {
namespace {

std::vector<std::string> Photos() {
  std::vector<std::string> paths;
  const char* list = std::getenv("ORVANE_BENCH_JPEGS");
  std::stringstream in(list ? list : "");
  for (std::string path; std::getline(in, path, ':');) paths.push_back(path);
  return paths;
}

// The pane in a window of the size of a preview on a 1920 x 1080 screen.
struct PreviewRig {
  PreviewRig() {
    host.paths = Photos();
    drawer.SetLook({Qt::black, 0});
    window.resize(1200, 800);
    pane.setGeometry(0, 0, 1200, 800);
    window.show();
    QApplication::processEvents();
  }
  void Show(int index) {
    host.current = index;
    pane.ShowPreviewItem(index);
  }

  ListPreviewHost host;
  PreviewViewState view;
  PictureLoadContext context;
  PreviewDrawer drawer{view, context};
  QWidget window;
  PreviewPane pane{view, drawer, host, &window};
};

std::unique_ptr<PreviewRig>& Rig() {
  static std::unique_ptr<PreviewRig> rig;
  if (!rig) rig = std::make_unique<PreviewRig>();
  return rig;
}

// ShowPreviewItem on the next photo, fitted: the full-size load, the fitted
// copy and the paint. The two photos alternate, so each call loads.
void BM_ShowNextPhoto(benchmark::State& state) {
  PreviewRig& rig = *Rig();
  if (rig.host.paths.size() < 2) {
    state.SkipWithError("set ORVANE_BENCH_JPEGS");
    return;
  }
  rig.pane.mPrev_FitNClick(PreviewFit::kAuto);
  int next = 0;
  rig.Show(next);
  for (auto _ : state) {
    next = 1 - next;
    rig.Show(next);
  }
  if (!rig.drawer.HasPicture()) state.SkipWithError("no picture");
}
BENCHMARK(BM_ShowNextPhoto)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// Repaints while the picture is dragged across the pane at a zoom (tag =
// zoom × 1000): a sweep of 4-pixel moves back and forth over the whole
// picture. Reports the mean and the slowest repaint of the sweep.
void BM_PanRepaint(benchmark::State& state) {
  PreviewRig& rig = *Rig();
  if (rig.host.paths.empty()) {
    state.SkipWithError("set ORVANE_BENCH_JPEGS");
    return;
  }
  rig.Show(0);
  rig.pane.MenuZoom_Actions(static_cast<int>(state.range(0)));
  PreviewViewState& view = rig.view;
  const int reachX = std::max(0, view.ScaledWidth - view.PaneWidth);
  const int reachY = std::max(0, view.ScaledHeight - view.PaneHeight);
  view.PanX = view.PanY = view.DragX = view.DragY = 0;
  rig.pane.repaint();
  double slowest = 0;
  int step = 0;
  for (auto _ : state) {
    // Diagonal sweep: out to the far corner and back, 4 pixels per move.
    const int moves = std::max(1, std::max(reachX, reachY) / 4);
    const int phase = step++ % (2 * moves);
    const int along = phase < moves ? phase : 2 * moves - phase;
    view.DragX = -along * reachX / moves;
    view.DragY = -along * reachY / moves;
    const auto start = std::chrono::steady_clock::now();
    rig.pane.repaint();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    slowest = std::max(slowest, took.count());
  }
  state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_PanRepaint)->Arg(250)->Arg(500)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(600);

// The first repaint at a new zoom: the scaled copy is rendered anew.
void BM_ZoomChangeRepaint(benchmark::State& state) {
  PreviewRig& rig = *Rig();
  if (rig.host.paths.empty()) {
    state.SkipWithError("set ORVANE_BENCH_JPEGS");
    return;
  }
  rig.Show(0);
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    rig.pane.MenuZoom_Actions(static_cast<int>(flip ? state.range(0) : state.range(0) + 1));
  }
}
BENCHMARK(BM_ZoomChangeRepaint)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orvane

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  orvane::Rig().reset();
  benchmark::Shutdown();
  return 0;
}
