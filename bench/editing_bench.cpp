// The enhancement panel on a 12-megapixel photo: each step recomputed from
// the base and redrawn into a 1000 x 700 pane, and a 100-position slider drag
// replayed through the worker as fast as the events come.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <memory>

#include "imaging/bitmap_conversion.h"
#include "preview/editing/enhance_pipeline.h"
#include "preview/editing/enhance_worker.h"
#include "preview/preview_picture.h"
#include "preview/scaled_picture_cache.h"
#include "support/synthetic_photo.h"

namespace orvane {
namespace {

constexpr int kWidth = 4000, kHeight = 3000;
const QSize kPane(1000, 700);

const Bitmap& Photo() {
  static const Bitmap photo = BitmapFromDib(testing::MakeSyntheticPhoto(kWidth, kHeight));
  return photo;
}

// What the preview does with a new working copy: keep it and draw it fitted.
void Redraw(PreviewPicture& picture, ScaledPictureCache& cache, QImage& pane, Bitmap edited) {
  picture.SetEditBitmap(std::move(edited));
  const PictureSize size = picture.SourceSize();
  const double zoom = std::min(double(kPane.width()) / size.width, double(kPane.height()) / size.height);
  QPainter painter(&pane);
  cache.Draw(painter, picture.Source(), picture.generation(), QSize(int(size.width * zoom), int(size.height * zoom)),
             QPoint(0, 0), kPane);
}

void RunStep(benchmark::State& state, const EnhanceSettings& settings) {
  PreviewPicture picture;
  picture.Replace(DibFromBitmap(Photo()));
  ScaledPictureCache cache;
  QImage pane(kPane, QImage::Format_RGB32);
  for (auto _ : state) {
    auto edited = ComputeEnhancement(Photo(), settings);
    if (!edited) state.SkipWithError("no picture");
    Redraw(picture, cache, pane, std::move(edited).value());
  }
}

void BM_BrightnessContrast(benchmark::State& state) { RunStep(state, {.brightness = 20, .contrast = 16}); }
void BM_Sharpness(benchmark::State& state) { RunStep(state, {.sharpness = 3}); }
void BM_MotionBlur(benchmark::State& state) { RunStep(state, {.motionBlur = 10, .motionOnly = true}); }
void BM_FreeRotation(benchmark::State& state) { RunStep(state, {.rotation = 15}); }  // 7.5 degrees
BENCHMARK(BM_BrightnessContrast)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Sharpness)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MotionBlur)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FreeRotation)->Unit(benchmark::kMillisecond)->UseRealTime();

// 100 brightness positions posted as fast as the event loop takes them; the
// counter "lag_ms" is the time from the last position to its picture shown,
// "steps" how many recomputations ran.
void BM_DragReplay(benchmark::State& state) {
  const auto base = std::make_shared<const Bitmap>(Photo());
  for (auto _ : state) {
    int shownPosition = -1, steps = 0;
    QElapsedTimer clock;
    qint64 lastEvent = 0, lastShown = 0;
    EnhanceWorker worker([&](EnhanceOutcome outcome) {
      shownPosition = outcome.settings.brightness;
      lastShown = clock.nsecsElapsed();
      ++steps;
    });
    clock.start();
    for (int position = 1; position <= 100; ++position) {
      worker.Request({base, {.brightness = position}, 1});
      lastEvent = clock.nsecsElapsed();
      QCoreApplication::processEvents();
    }
    while (shownPosition != 100) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    state.counters["lag_ms"] = double(lastShown - lastEvent) / 1e6;
    state.counters["steps"] = steps;
  }
}
BENCHMARK(BM_DragReplay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace orvane
