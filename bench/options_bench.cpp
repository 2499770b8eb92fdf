// The Options dialog on Qt's offscreen platform: opening it (reading the
// stored values, building the three pages, drawing the sample and showing
// it), and the first showing of the media kinds page, which looks up the
// association of every kind on this machine's desktop files.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "options/options_dialog.h"
#include "options/options_host.h"

namespace orvane {
namespace {

class BenchHost : public OptionsHost {
 public:
  std::string SelectedFolder() const override { return QDir::homePath().toStdString(); }
  QString PickFolder(QWidget*, const QString&) override { return {}; }
  QColor ShownColour(std::int32_t stored) const override {
    return QColor(stored & 0xff, (stored >> 8) & 0xff, (stored >> 16) & 0xff);
  }
  int MonitorCount() const override { return 1; }
  bool VideoRenderer() const override { return true; }
  MediaKinds Kinds() const override { return DefaultMediaKinds(); }
  void SetViewerMonitor(int) override {}
  void SetTransitionEffect(int) override {}
  void SetMosaicSize(int) override {}
  void SetKinds(const MediaKinds&) override {}
  void OptionsApplied() override {}
};

struct Fixture {
  QTemporaryDir folder;
  SettingsStore store{(folder.path() + QStringLiteral("/settings.reg")).toStdString()};
  BenchHost host;
};

void BM_OpenOptionsDialog(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    OptionsDialog dialog(f.store, f.host, QImage());
    dialog.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(dialog.isVisible());
  }
}
BENCHMARK(BM_OpenOptionsDialog)->Unit(benchmark::kMillisecond);

void BM_ShowMediaKindsPage(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    state.PauseTiming();
    OptionsDialog dialog(f.store, f.host, QImage());
    dialog.show();
    QApplication::processEvents();
    state.ResumeTiming();
    dialog.ShowPage(OptionsDialog::kFiltersPage);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_ShowMediaKindsPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane
