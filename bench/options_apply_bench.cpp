// "&Apply" of a new thumbnail size over the running browser, offscreen: the
// real window, controller and grid on a folder of 2,000 camera JPEGs whose
// thumbnails are all in the unified cache (ORVANE_GRID_FOLDER,
// ORVANE_GRID_CACHE: bench/run-grid.sh makes them). Each step clicks "&Apply"
// with the size bar moved and times it up to the grid painted in its new
// cells; the thumbnails then come from the cache behind it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <string>

#include "browser/file_list/media_kinds.h"
#include "browser/grid/thumbnail_grid_panel.h"
#include "options/options_dialog.h"
#include "settings/media_kinds_setting.h"
#include "settings/settings_access.h"
#include "shell/browsing/browser_assembly.h"
#include "shell/browsing/browsing_controller.h"
#include "shell/browsing/navigation_backends.h"
#include "shell/browsing/options_launcher.h"
#include "shell/start/run_state.h"
#include "shell/window/main_window.h"

namespace orvane {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

void WaitUntilIdle(BrowsingController& browsing) {
  while (browsing.sequence().workerRunning()) QApplication::processEvents(QEventLoop::AllEvents, 10);
  QApplication::processEvents();
}

struct BrowserRig {
  BrowserRig() {
    WriteSettingValue(store, kSectionStartUp, "LastFolder", Env("ORVANE_GRID_FOLDER"));
    WriteSettingValue(store, kSectionAppRenderer, "CacheStorage", Env("ORVANE_GRID_CACHE"));
    WriteSettingInteger(store, kSectionAppRenderer, "CacheMode", 1);
    run = std::make_unique<RunState>(store, StartRequest{}, [] { return MediaKindLines(DefaultMediaKinds()); });
    window = std::make_unique<MainWindow>(*run);
    window->resize(1600, 1000);
    browsing = std::make_unique<BrowsingController>(*window, *run, SystemNavigationBackends());
    browser = std::make_unique<BrowserAssembly>(*window, *run, *browsing);
    browsing->Start();
    window->show();
    WaitUntilIdle(*browsing);
    launcher = std::make_unique<OptionsLauncher>(*window, *run, *browsing);
    dialog = std::make_unique<OptionsDialog>(store, *launcher, QImage(), window.get());
    dialog->show();
    QApplication::processEvents();
    sizeBar = dialog->findChild<QSlider*>(QStringLiteral("SCB_ThumbSize"));
    apply = dialog->findChild<QPushButton*>(QStringLiteral("Btn_Apply"));
  }

  QTemporaryDir config;
  SettingsStore store{(config.path() + QStringLiteral("/settings.reg")).toStdString()};
  std::unique_ptr<RunState> run;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<BrowsingController> browsing;
  std::unique_ptr<BrowserAssembly> browser;
  std::unique_ptr<OptionsLauncher> launcher;
  std::unique_ptr<OptionsDialog> dialog;
  QSlider* sizeBar = nullptr;
  QPushButton* apply = nullptr;
};

void BM_ApplyThumbnailSize(benchmark::State& state) {
  BrowserRig rig;
  if (!rig.sizeBar || !rig.apply || rig.browsing->sequence().list().size() < 2000) {
    state.SkipWithError("the browser did not list the 2,000-file folder");
    return;
  }
  int step = 0;
  QElapsedTimer refreshed;
  double refreshMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    rig.sizeBar->setValue(step++ % 2 == 0 ? rig.sizeBar->maximum() : rig.sizeBar->minimum());
    QApplication::processEvents();
    state.ResumeTiming();
    refreshed.start();
    QTest::mouseClick(rig.apply, Qt::LeftButton);
    QApplication::processEvents();  // the grid re-laid and painted
    state.PauseTiming();
    WaitUntilIdle(*rig.browsing);
    refreshMs += static_cast<double>(refreshed.elapsed());
    state.ResumeTiming();
  }
  state.counters["columns"] = rig.browser->grid().paneLayout(0).columns;
  state.counters["until_idle_ms"] = benchmark::Counter(refreshMs / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ApplyThumbnailSize)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace orvane
