// Playback in the browser's window on Qt's offscreen platform, driven as a
// person drives it: the real window, grid, preview and playback on a folder
// holding one picture and one video (bench/run-playback.sh makes the 1080p
// clip and runs GStreamer's playbin beside it). Prints one line per figure.
//   playback_bench FOLDER CLIP-NAME PICTURE-NAME [ROUNDS] [SECONDS] [CYCLES]
// ROUNDS selections of the clip for the first-frame time (best and median),
// SECONDS of playing for the CPU time, CYCLES starts and stops for memory.
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QTest>
#include <QWindow>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "browser/file_list/media_kinds.h"
#include "browser/folder_sequence.h"
#include "browser/grid/thumbnail_grid_panel.h"
#include "media/main_window_playback.h"
#include "media/media_panel_skin_layout.h"
#include "media/media_panel_widget.h"
#include "platform/settings_file/settings_store.h"
#include "settings/settings_access.h"
#include "shell/browsing/browser_assembly.h"
#include "shell/browsing/browser_playback.h"
#include "shell/browsing/browsing_controller.h"
#include "shell/browsing/navigation_backends.h"
#include "shell/start/run_state.h"
#include "shell/window/main_window.h"

namespace orvane {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

double CpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](timeval t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// Notes when the video surface has drawn a frame: the moment after the paint
// that drew it, once the window's repaint is through.
class FramePaints : public QObject {
 public:
  explicit FramePaints(MainWindowPlayback& playback) : playback_(playback) {
    playback.videoWidget()->installEventFilter(this);
  }
  void Reset() {
    drawn = false;
    count = 0;
  }
  bool drawn = false;
  int count = 0;
  Clock::time_point at;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && playback_.engine().rendersVideo()) {
      ++count;
      if (!drawn) {
        QMetaObject::invokeMethod(
            this,
            [this] {
              if (drawn) return;
              drawn = true;
              at = Clock::now();
            },
            Qt::QueuedConnection);
      }
    }
    return false;
  }

 private:
  MainWindowPlayback& playback_;
};

class Rig {
 public:
  Rig(const std::string& folder, const std::string& settingsFile)
      : store_(settingsFile),
        run_(StartingIn(store_, folder), start_, [] { return MediaKindLines(DefaultMediaKinds()); }),
        window_(run_), browsing_(window_, run_, SystemNavigationBackends()), browser_(window_, run_, browsing_) {
    window_.resize(1280, 800);
    browsing_.Start();
    window_.show();
  }

  bool WaitListed(int count) {
    return QTest::qWaitFor(
        [&] { return static_cast<int>(browsing_.sequence().list().size()) == count && !browsing_.sequence().workerRunning(); },
        60000);
  }
  int IndexOf(const std::string& name) const { return browsing_.FindFileByName(QByteArray::fromStdString(name)); }
  MainWindowPlayback& playback() { return browser_.playback().playback(); }
  int current() const { return browsing_.CurrentIndex(); }

  // A click where a person clicks to pick list item `index` in the upper pane.
  void ClickCell(int index) {
    ThumbnailGridPanel& grid = browser_.grid();
    const PaneLayout& layout = grid.paneLayout(0);
    const ThumbGeometry& g = grid.appearance().geometry;
    const int columns = std::max(1, layout.columns);
    const QPoint centre((index % columns) * g.CellWidth + g.CellWidth / 2,
                        (index / columns) * g.CellHeight + layout.scrollOffset + g.CellHeight / 2);
    QTest::mouseClick(grid.paintBox(0), Qt::LeftButton, {}, centre);
  }
  // A click on media-face button `index` of the main window's panel.
  void ClickPanelButton(int index) {
    QWidget* panel = window_.mediaControlPanel();
    const QRect button = media_panel::kMediaButtons[static_cast<std::size_t>(index)].home;
    QTest::mouseClick(window_.windowHandle(), Qt::LeftButton, {}, panel->mapTo(&window_, button.center()));
  }

 private:
  static SettingsStore& StartingIn(SettingsStore& store, const std::string& folder) {
    WriteSettingValue(store, kSectionStartUp, "LastFolder", folder);
    return store;
  }

  SettingsStore store_;
  StartRequest start_;
  RunState run_;
  MainWindow window_;
  BrowsingController browsing_;
  BrowserAssembly browser_;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

int Run(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: playback_bench FOLDER CLIP-NAME PICTURE-NAME [ROUNDS] [SECONDS] [CYCLES]\n");
    return 2;
  }
  const std::string folder = argv[1], clip = argv[2], picture = argv[3];
  const int rounds = argc > 4 ? std::atoi(argv[4]) : 7;
  const int seconds = argc > 5 ? std::atoi(argv[5]) : 10;
  const int cycles = argc > 6 ? std::atoi(argv[6]) : 100;

  Rig rig(folder, QDir::tempPath().toStdString() + "/orvane-playback-bench-" + std::to_string(getpid()) + ".reg");
  if (!rig.WaitListed(2)) {
    std::fprintf(stderr, "the folder did not list its two files\n");
    return 1;
  }
  const int clipIndex = rig.IndexOf(clip), pictureIndex = rig.IndexOf(picture);
  MainWindowPlayback& playback = rig.playback();
  FramePaints paints(playback);
  const auto inactive = [&] { return playback.engine().state() == MediaEngine::State::kInactive; };

  // 1. From the click on the clip's cell to its first frame drawn in the
  // preview. The first round loads GStreamer's plugins and is not counted.
  std::vector<double> firstFrames;
  for (int r = 0; r <= rounds; ++r) {
    rig.ClickCell(pictureIndex);
    if (!QTest::qWaitFor(inactive, 10000)) return 1;
    QTest::qWait(200);
    paints.Reset();
    const Clock::time_point start = Clock::now();
    rig.ClickCell(clipIndex);
    if (!QTest::qWaitFor([&] { return paints.drawn; }, 20000)) {
      std::fprintf(stderr, "no frame was drawn\n");
      return 1;
    }
    if (r > 0) firstFrames.push_back(Ms(start, paints.at));
  }
  std::printf("first frame in the preview after the click, %d rounds: best %.1f ms, median %.1f ms\n", rounds,
              *std::min_element(firstFrames.begin(), firstFrames.end()), Median(firstFrames));

  // 2. CPU time of the whole process while the clip plays at normal speed.
  rig.ClickCell(pictureIndex);
  if (!QTest::qWaitFor(inactive, 10000)) return 1;
  paints.Reset();
  rig.ClickCell(clipIndex);
  if (!QTest::qWaitFor([&] { return paints.drawn; }, 20000)) return 1;
  paints.count = 0;
  const double cpu0 = CpuMs();
  const Clock::time_point playStart = Clock::now();
  const qint64 position0 = playback.engine().position();
  QTest::qWait(seconds * 1000);
  const double cpu = CpuMs() - cpu0;
  const double wall = Ms(playStart, Clock::now());
  const qint64 played = playback.engine().position() - position0;
  std::printf("playing %d s: cpu %.0f ms (user+sys, all threads), %.0f ms of the clip played in %.0f ms, "
              "%d frames drawn\n",
              seconds, cpu, static_cast<double>(played), wall, paints.count);

  // 3. Resident memory across starts and stops with the panel's buttons.
  rig.ClickPanelButton(1);
  if (!QTest::qWaitFor(inactive, 10000)) return 1;
  std::vector<long> resident;
  for (int c = 1; c <= cycles; ++c) {
    paints.Reset();
    rig.ClickPanelButton(0);
    if (!QTest::qWaitFor([&] { return paints.drawn; }, 20000)) {
      std::fprintf(stderr, "start %d drew no frame\n", c);
      return 1;
    }
    rig.ClickPanelButton(1);
    if (!QTest::qWaitFor(inactive, 10000)) return 1;
    QCoreApplication::processEvents();
    resident.push_back(ResidentKb());
  }
  const auto at = [&](int c) { return resident[static_cast<std::size_t>(std::min(c, cycles) - 1)] / 1024.0; };
  std::printf("resident after start/stop 1: %.1f MB, 10: %.1f MB, 25: %.1f MB, 50: %.1f MB, %d: %.1f MB\n", at(1),
              at(10), at(25), at(50), cycles, at(cycles));
  // Single readings swing with the allocator; a leak shows as a rising mean.
  const auto mean = [&](int from, int to) {
    double sum = 0;
    for (int c = from; c <= to; ++c) sum += at(c);
    return sum / (to - from + 1);
  };
  if (cycles >= 100) {
    std::printf("resident mean over start/stop 26-50: %.1f MB, 76-100: %.1f MB, growth %.1f MB\n", mean(26, 50),
                mean(76, 100), mean(76, 100) - mean(26, 50));
  }
  return 0;
}

}  // namespace
}  // namespace orvane

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return orvane::Run(argc, argv);
}
