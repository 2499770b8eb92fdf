// The fullscreen viewer on camera-sized photos, on Qt's offscreen platform
// with a 1920 x 1080 screen (bench/run-viewer.sh sets it up and makes the
// photos): the next 24-megapixel photo at fit without and with read-ahead,
// a 6 x 6 mosaic page of 12-megapixel photos, the frames of a transition,
// and memory across 500 steps. Prints one line per figure.
//   ORVANE_BENCH_24MP  two 24-megapixel JPEGs, ':'-separated
//   ORVANE_BENCH_12MP  36 12-megapixel JPEGs, ':'-separated
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "preview/preview_drawer.h"
#include "preview/transition_animation.h"
#include "viewer/fullscreen_viewer.h"
#include "viewer/mosaic_page.h"
#include "viewer/list_viewer_host.h"

namespace orvane {
namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::vector<std::string> Paths(const char* variable) {
  std::vector<std::string> paths;
  const char* list = std::getenv(variable);
  std::stringstream in(list ? list : "");
  for (std::string path; std::getline(in, path, ':');) paths.push_back(path);
  return paths;
}

// The kilobytes of a /proc/self/status line ("VmRSS", "VmHWM").
long StatusKb(const std::string& name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(name + ":", 0) == 0) return std::strtol(line.c_str() + name.size() + 1, nullptr, 10);
  return -1;
}

// Counts the pictures read on the GUI thread.
struct CountingSink : PictureInfoSink {
  void RecordPictureInfo(std::string_view, std::string_view, std::int32_t, int, std::int32_t) override { ++loads; }
  int loads = 0;
};

struct ViewerRig {
  explicit ViewerRig(std::vector<std::string> paths, int effect = 0) {
    context.infoSink = &sink;
    host.paths = std::move(paths);
    drawer.SetLook({Qt::black, effect});
    viewer.SetSettings({1, 6, true, Qt::black});
    viewer.StartFullscreenViewer(false);
    viewer.transition().Finish();
    viewer.repaint();
    Settle(0);
  }
  // Lets queued work run for `milliseconds` (the read-ahead worker meanwhile).
  static void Settle(int milliseconds) {
    const auto until = Clock::now() + std::chrono::milliseconds(milliseconds);
    do {
      QApplication::processEvents();
      QThread::msleep(5);
    } while (Clock::now() < until);
  }
  // A key as the window delivers it, then the paint that presents the result.
  double KeyToPresented(int key) {
    const auto start = Clock::now();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&viewer, &press);
    viewer.repaint();
    return Since(start);
  }

  CountingSink sink;
  PictureLoadContext context;
  PictureLoadContext mosaicContext;
  PreviewViewState view;
  PreviewDrawer drawer{view, context};
  ListViewerHost host;
  FullscreenViewer viewer{view, drawer, mosaicContext, host};
};

struct Figures {
  double mean = 0, best = 1e9, worst = 0;
  int count = 0;
  void Add(double t) {
    mean = (mean * count + t) / (count + 1);
    best = std::min(best, t);
    worst = std::max(worst, t);
    ++count;
  }
  void Print(const char* what) const {
    std::printf("%-44s mean %7.1f ms  best %7.1f  worst %7.1f  (n=%d)\n", what, mean, best, worst, count);
  }
};

// Next and previous over two photos: the step never finds its picture read ahead.
void NextPhotoNotReadAhead(const std::vector<std::string>& photos) {
  ViewerRig rig({photos[0], photos[1]});
  Figures figures;
  for (int i = 0; i < 12; ++i) {
    ViewerRig::Settle(150);
    figures.Add(rig.KeyToPresented(i % 2 ? Qt::Key_PageUp : Qt::Key_PageDown));
  }
  figures.Print("next 24-MP photo at fit, not read ahead");
}

// Forwards through the photos, the worker given time to read the next one.
void NextPhotoReadAhead(const std::vector<std::string>& photos) {
  std::vector<std::string> list;
  for (int i = 0; i < 14; ++i) list.push_back(photos[static_cast<std::size_t>(i % 2)]);
  ViewerRig rig(list);
  Figures figures;
  for (int i = 0; i < 12; ++i) {
    ViewerRig::Settle(900);
    figures.Add(rig.KeyToPresented(Qt::Key_PageDown));
  }
  figures.Print("next 24-MP photo at fit, read ahead");
}

void MosaicPage(const std::vector<std::string>& photos) {
  PictureLoadContext context;
  const MosaicGrid grid = ComputeMosaicGrid(6, QSize(1920, 1080));
  MosaicPageComposer composer;
  Figures figures;
  for (int i = 0; i < 5; ++i) {
    QImage page(1920, 1080, QImage::Format_RGB32);
    page.fill(Qt::black);
    const auto start = Clock::now();
    composer.Compose(page, grid, photos, true, Qt::black, context);
    figures.Add(Since(start));
  }
  figures.Print("6 x 6 mosaic page of 12-MP photos");
}

void Transition(const std::vector<std::string>& photos, int effect) {
  ViewerRig rig({photos[0], photos[1]}, effect);
  TransitionAnimation& reveal = rig.viewer.transition();
  qint64 now = 0;
  reveal.SetClock([&] { return now; });
  ViewerRig::Settle(100);
  const auto start = Clock::now();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
  QApplication::sendEvent(&rig.viewer, &press);
  rig.viewer.repaint();  // loads, composes and shows the first step
  const double first = Since(start);
  const int loads = rig.sink.loads;
  Figures frames;
  // The step timer's pace: one pause per frame, 5 ms at the least.
  const int frame = effect <= 2 ? 10 : 5;
  while (reveal.running()) {
    now += frame;
    const auto t = Clock::now();
    reveal.ShowDueSteps();
    rig.viewer.repaint();
    frames.Add(Since(t));
  }
  char what[80];
  std::snprintf(what, sizeof what, "transition %d on 1920 x 1080, per frame", effect);
  frames.Print(what);
  std::printf("    first frame (load, compose, first step) %.1f ms; pictures read during the effect: %d\n", first,
              rig.sink.loads - loads);
}

void MemoryAcross500Steps(const std::vector<std::string>& photos) {
  std::vector<std::string> list;
  for (int i = 0; i < 501; ++i) list.push_back(photos[static_cast<std::size_t>(i) % photos.size()]);
  ViewerRig rig(list);
  const auto start = Clock::now();
  for (int step = 1; step <= 500; ++step) {
    rig.KeyToPresented(Qt::Key_PageDown);
    QApplication::processEvents();
    if (step == 10 || step == 50 || step == 100 || step == 250 || step == 500)
      std::printf("    after %3d steps: resident %ld MB\n", step, StatusKb("VmRSS") / 1024);
  }
  std::printf("%-44s %.1f s, peak resident %ld MB\n", "500 steps through 12-MP photos", Since(start) / 1000,
              StatusKb("VmHWM") / 1024);
}

}  // namespace
}  // namespace orvane

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QSize screen = QGuiApplication::primaryScreen()->size();
  std::printf("screen %d x %d\n", screen.width(), screen.height());
  const std::vector<std::string> large = orvane::Paths("ORVANE_BENCH_24MP");
  const std::vector<std::string> mosaic = orvane::Paths("ORVANE_BENCH_12MP");
  // Names on the command line pick figures; none runs them all.
  const auto wanted = [&](const char* name) {
    if (argc < 2) return true;
    for (int i = 1; i < argc; ++i)
      if (std::string(argv[i]) == name) return true;
    return false;
  };
  if (large.size() >= 2) {
    if (wanted("next")) orvane::NextPhotoNotReadAhead(large);
    if (wanted("ahead")) orvane::NextPhotoReadAhead(large);
    if (wanted("transition"))
      for (int effect = 1; effect <= 5; ++effect) orvane::Transition(large, effect);
  }
  if (mosaic.size() >= 36) {
    if (wanted("mosaic")) orvane::MosaicPage(mosaic);
    if (wanted("memory")) orvane::MemoryAcross500Steps(mosaic);
  }
  return 0;
}
