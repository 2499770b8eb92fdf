// The JPEG paths the thumbnail worker and the preview take, on the photo
// named by ORVANE_BENCH_JPEG (bench/run-imaging.sh makes one).
#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <cstdio>

#include <cstdlib>
#include <string>
#include <vector>

#include "imaging/jpeg/jpeg_picture.h"
#include "imaging/load_picture.h"

namespace orvane {
namespace {

std::string PhotoPath(const char* variable = "ORVANE_BENCH_JPEG") {
  const char* path = std::getenv(variable);
  return path ? path : "";
}

// What djpeg does without its process start and output: libjpeg reading the
// file through stdio at a scale into one reused row buffer.
void DecodeLikeDjpeg(const std::string& path, unsigned denominator) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return;
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, file);
  jpeg_read_header(&cinfo, TRUE);
  cinfo.scale_num = 1;
  cinfo.scale_denom = denominator;
  jpeg_start_decompress(&cinfo);
  JSAMPARRAY rows = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                cinfo.output_width * cinfo.output_components, 1);
  while (cinfo.output_scanline < cinfo.output_height) jpeg_read_scanlines(&cinfo, rows, 1);
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(file);
}

void BM_LibjpegCoreEighth(benchmark::State& state) {
  const std::string path = PhotoPath();
  for (auto _ : state) DecodeLikeDjpeg(path, 8);
}
BENCHMARK(BM_LibjpegCoreEighth)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LibjpegCoreFull(benchmark::State& state) {
  const std::string path = PhotoPath();
  for (auto _ : state) DecodeLikeDjpeg(path, 1);
}
BENCHMARK(BM_LibjpegCoreFull)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReducedLoadFor96x72(benchmark::State& state) {
  PictureLoadContext context;
  context.ThumbTarget = {96, 72};
  const std::string path = PhotoPath();
  for (auto _ : state) {
    auto dib = LoadPictureDib(path, false, context);
    if (!dib) state.SkipWithError("no picture");
    benchmark::DoNotOptimize(dib);
  }
}
BENCHMARK(BM_ReducedLoadFor96x72)->Unit(benchmark::kMillisecond)->UseRealTime();

void FullLoad(benchmark::State& state, const std::string& path) {
  PictureLoadContext context;
  for (auto _ : state) {
    auto dib = LoadPictureDib(path, true, context);
    if (!dib) state.SkipWithError("no picture");
    benchmark::DoNotOptimize(dib);
  }
}

void BM_FullLoad(benchmark::State& state) { FullLoad(state, PhotoPath()); }
// CPU time of every thread: a tagged photo is converted on a second one.
BENCHMARK(BM_FullLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The same photo with an Adobe RGB profile in APP2: the load converts it to sRGB.
void BM_FullLoadAdobeRgb(benchmark::State& state) { FullLoad(state, PhotoPath("ORVANE_BENCH_JPEG_ADOBE_RGB")); }
BENCHMARK(BM_FullLoadAdobeRgb)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_EncodeThumbnail96x72(benchmark::State& state) {
  PictureLoadContext context;
  auto reduced = LoadPictureDib(PhotoPath(), false, context);
  if (!reduced) {
    state.SkipWithError("no picture");
    return;
  }
  // A 96 x 72 picture cut from the reduced photo stands in for the scaled thumbnail.
  PackedDib thumb = NewDib({}, 96, 72, 24);
  for (std::int32_t y = 0; y < 72; ++y) std::copy_n(reduced->row(y), 96 * 3, thumb.row(y));
  std::vector<std::uint8_t> buffer(96 * 72 * 3);
  for (auto _ : state) {
    const std::size_t bytes = EncodeJpegBuffer(thumb, buffer);
    if (bytes == 0) state.SkipWithError("encoding failed");
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_EncodeThumbnail96x72)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace orvane

BENCHMARK_MAIN();
