// Decoding speed of the own PSD and GIF decoders on 4000 x 3000 pictures,
// into the decoder's bitmap and on to the 24-bit packed bitmap the loader returns.

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cstdlib>
#include <random>

#include "imaging/decoders/image_format.h"
#include "imaging/decoders/image_gif.h"
#include "imaging/decoders/image_psd.h"
#include "imaging/decoders/registered_picture.h"
#include "imaging/psd_fixture_writer.h"

namespace orvane {
namespace {

// Both fixtures use this size, so the items processed per iteration are 12,000,000 pixels in each
// benchmark.
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// Smooth gradients with a little noise: about what a photograph gives.
unsigned PhotoSample(int x, int y, int channel, std::mt19937& random) {
  // For x = 100, y = 50, channel 0 the base is 100 / 24 + 150 / 18 = 4 + 8 = 12; the noise adds -2
  // to 2, and the clamp keeps the sum within 0..255.
  const int base = (x * (channel + 1) / 24 + y * (3 - channel) / 18) % 256;
  return static_cast<unsigned>(std::clamp(base + static_cast<int>(random() % 5) - 2, 0, 255));
}

const test::Bytes& RgbPackBitsPsd() {
  // The static lambda builds the file on the first call only, and the fixed seed gives the same
  // bytes in every run, so both PSD benchmarks decode one identical file.
  static const test::Bytes file = [] {
    std::mt19937 random(1);
    std::vector<std::vector<unsigned>> channels(3, std::vector<unsigned>(std::size_t{kWidth} * kHeight));
    for (int c = 0; c < 3; ++c) {
      for (int y = 0; y < kHeight; ++y) {
        // Channels are stored planar, one full plane per channel, with the sample of (x, y) at y *
        // kWidth + x.
        for (int x = 0; x < kWidth; ++x) channels[c][static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] = PhotoSample(x, y, c, random);
      }
    }
    return test::WritePsd({3, 8, kWidth, kHeight, std::move(channels), {}, true});
  }();
  return file;
}

// giflib's output callback: it appends each block to the byte vector handed to EGifOpen as user
// data and returns the full length to report that all bytes were taken.
int AppendBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<test::Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

const test::Bytes& PhotoGif() {
  static const test::Bytes file = [] {
    test::Bytes out;
    int error = 0;
    // `out` must stay alive until EGifCloseFile, which it does as a local of the same lambda; the
    // returned vector then holds the whole GIF.
    GifFileType* gif = EGifOpen(&out, AppendBytes, &error);
    std::vector<GifColorType> colours(256);
    for (int i = 0; i < 256; ++i) {
      colours[i] = {static_cast<GifByteType>(i), static_cast<GifByteType>(255 - i), static_cast<GifByteType>(i / 2)};
    }
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    EGifPutScreenDesc(gif, kWidth, kHeight, 8, 0, map);
    EGifPutImageDesc(gif, 0, 0, kWidth, kHeight, false, nullptr);
    GifFreeMapObject(map);
    std::mt19937 random(2);
    std::vector<GifByteType> row(kWidth);
    for (int y = 0; y < kHeight; ++y) {
      // Only channel 1's samples are written, as palette indices, one row of 4000 at a time for
      // 3000 rows.
      for (int x = 0; x < kWidth; ++x) row[x] = static_cast<GifByteType>(PhotoSample(x, y, 1, random));
      EGifPutLine(gif, row.data(), kWidth);
    }
    EGifCloseFile(gif, &error);
    return out;
  }();
  return file;
}

template <typename Decoder>
void DecodeToBitmap(benchmark::State& state, const test::Bytes& file) {
  for (auto _ : state) {
    Decoder decoder;
    ByteReader stream(file);
    if (!decoder.LoadFromStream(stream) || decoder.empty()) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(decoder.row(0));
  }
  // Counting pixels as items makes the report show pixel throughput; file_MB shows how large the
  // compressed input was.
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
  state.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
}

void DecodeToPackedDib(benchmark::State& state, const test::Bytes& file) {
  // The formats are registered once, outside the loop, so the timing covers only decoding and the
  // conversion to the 24-bit packed bitmap.
  PictureFormat formats;
  RegisterStartupFormats(formats);
  for (auto _ : state) {
    auto picture = DecodeRegisteredPicture(file, formats);
    if (!picture) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(picture->dib.bits());
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_PsdRgbPackBits(benchmark::State& state) { DecodeToBitmap<PsdDecoder>(state, RgbPackBitsPsd()); }
void BM_Gif(benchmark::State& state) { DecodeToBitmap<GifDecoder>(state, PhotoGif()); }
void BM_PsdRgbPackBitsToDib24(benchmark::State& state) { DecodeToPackedDib(state, RgbPackBitsPsd()); }
void BM_GifToDib24(benchmark::State& state) { DecodeToPackedDib(state, PhotoGif()); }

BENCHMARK(BM_PsdRgbPackBits)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Gif)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PsdRgbPackBitsToDib24)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GifToDib24)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orvane

BENCHMARK_MAIN();
