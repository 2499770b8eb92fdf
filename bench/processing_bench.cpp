// Thumbnail scaling and sharpening, and colour reduction, on photo-like pictures.
#include <benchmark/benchmark.h>

#include "imaging/processing/reduce_dib.h"
#include "imaging/processing/scale_dib.h"
#include "imaging/processing/sharpen.h"
#include "support/synthetic_photo.h"

namespace orvane {
namespace {

// A 4000 × 3000 photo decoded at 1/8 is 500 × 375; its thumbnail is 96 × 72.
void BM_ThumbnailScaleAndSharpen(benchmark::State& state) {
  // The synthetic photo is made once, outside the timed loop, so each iteration times only the
  // scaling and sharpening of the same 500 × 375 input.
  const PackedDib decoded = testing::MakeSyntheticPhoto(500, 375);
  for (auto _ : state) {
    auto scaled = ScaleDib(decoded, 96, 72);
    auto sharpened = Better(*scaled, 5);
    // Passing the result's bits to DoNotOptimize keeps the compiler from dropping the work whose
    // result is otherwise unused.
    benchmark::DoNotOptimize(sharpened->bits());
  }
}
BENCHMARK(BM_ThumbnailScaleAndSharpen)->Unit(benchmark::kMicrosecond);

// Scaling alone, so the gap to the benchmark above is the sharpening's share.
void BM_ThumbnailScale(benchmark::State& state) {
  const PackedDib decoded = testing::MakeSyntheticPhoto(500, 375);
  for (auto _ : state) {
    auto scaled = ScaleDib(decoded, 96, 72);
    benchmark::DoNotOptimize(scaled->bits());
  }
}
BENCHMARK(BM_ThumbnailScale)->Unit(benchmark::kMicrosecond);

void BM_ReduceDibTo8Bits(benchmark::State& state) {
  // 1152 × 864 is 995,328 pixels.
  const PackedDib photo = testing::MakeSyntheticPhoto(1152, 864);  // 1 megapixel
  for (auto _ : state) {
    auto reduced = ReduceDib(photo, 8);
    benchmark::DoNotOptimize(reduced->bits());
  }
}
BENCHMARK(BM_ReduceDibTo8Bits)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane

BENCHMARK_MAIN();
