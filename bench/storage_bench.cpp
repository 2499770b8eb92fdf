// The thumbnail cache's costs on a cache file of 10,000 thumbnails: opening
// it and reading every stream, and changing a few streams and committing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/crc32.h"
#include "platform/storage/compound_file.h"

namespace {

using namespace orvane::storage;

constexpr int kStreams = 10000;

// Sizes run from 2048 to 10,239 bytes: for i = 1 the size is 2048 + 7919 = 9967 bytes.
std::vector<std::uint8_t> Thumbnail(int i) {
  // Thumbnails of 2 to 10 KB, as a 180 x 135 JPEG comes out.
  std::vector<std::uint8_t> bytes(2048 + static_cast<std::size_t>(i * 7919) % 8192);
  for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<std::uint8_t>(k * 13 + i);
  return bytes;
}

// The name is the CRC-32 of a file name, written as decimal text; the same i always gives the same
// name, so later writes reach streams made here.
std::string StreamName(int i) { return std::to_string(orvane::Crc32OfText("picture" + std::to_string(i) + ".jpg")); }

const std::filesystem::path& CacheFile() {
  // The file is built once per process in the temp directory, and every benchmark opens this same
  // file, so the writing benchmarks change it for those that run after them.
  static const std::filesystem::path path = [] {
    auto p = std::filesystem::temp_directory_path() / "orvane_storage_bench.wdb";
    auto file = CompoundFile::Create(p);
    auto cache = file->Root().CreateStorage("0001");
    for (int i = 0; i < kStreams; ++i) {
      auto stream = cache->CreateStream(StreamName(i));
      (void)stream->Write(Thumbnail(i));
    }
    (void)file->Close();
    return p;
  }();
  return path;
}

void OpenAndReadEveryStream(benchmark::State& state) {
  const auto& path = CacheFile();
  // The 64 KiB buffer is larger than any thumbnail, whose largest size is 10,239 bytes.
  std::vector<std::uint8_t> buffer(1 << 16);
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    auto file = CompoundFile::Open(path, OpenMode::kRead);
    auto cache = file->Root().OpenStorage("0001");
    int streams = 0;
    const auto elements = cache->Enumerate();
    for (const ElementInfo& e : *elements) {
      auto stream = cache->OpenStream(e.name);
      // Bytes add up over all iterations and are divided by the iteration count below, giving
      // megabytes read per pass.
      bytes += *stream->Read(buffer);
      ++streams;
    }
    if (streams != kStreams) state.SkipWithError("streams missing");
  }
  state.counters["MB"] = benchmark::Counter(static_cast<double>(bytes) / 1e6 / static_cast<double>(state.iterations()));
}
BENCHMARK(OpenAndReadEveryStream)->Unit(benchmark::kMillisecond)->UseRealTime();

// Replaces three thumbnails, adds one and removes the one added before: a
// visit to a folder where a few pictures changed.
void ChangeFewStreams(Storage& cache, int round) {
  for (int k = 0; k < 3; ++k) {
    // Round 1 rewrites the streams of pictures 3, 4 and 5; the modulo wraps the index back inside
    // the 10,000 existing names.
    auto stream = cache.CreateStream(StreamName((round * 3 + k) % kStreams), true);
    (void)stream->Write(Thumbnail(round + k));
  }
  auto added = cache.CreateStream("new" + std::to_string(round), true);
  (void)added->Write(Thumbnail(round));
  (void)cache.Destroy("new" + std::to_string(round - 1));
}

void ChangeFewStreamsAndCommit(benchmark::State& state) {
  const auto& path = CacheFile();
  int round = 0;
  for (auto _ : state) {
    // Opening and closing are paused, so the time covers only the stream changes and Commit.
    state.PauseTiming();
    auto file = CompoundFile::Open(path, OpenMode::kReadWrite);
    auto cache = file->Root().OpenStorage("0001");
    state.ResumeTiming();
    ChangeFewStreams(*cache, ++round);
    if (!file->Commit()) state.SkipWithError("commit failed");
    state.PauseTiming();
    (void)file->Close();
    state.ResumeTiming();
  }
}
BENCHMARK(ChangeFewStreamsAndCommit)->Unit(benchmark::kMillisecond)->UseRealTime();

void OpenChangeFewStreamsCommitClose(benchmark::State& state) {
  const auto& path = CacheFile();
  // Starting at 100000 keeps this benchmark's "new" stream names apart from those of the benchmark
  // above, whose rounds count up from 1.
  int round = 100000;
  for (auto _ : state) {
    auto file = CompoundFile::Open(path, OpenMode::kReadWrite);
    auto cache = file->Root().OpenStorage("0001");
    ChangeFewStreams(*cache, ++round);
    // Here Close does the commit, and it is timed together with the open.
    if (!file->Close()) state.SkipWithError("commit failed");
  }
  // The size is read after the last round, so it includes every change made so far.
  state.counters["fileMB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}
BENCHMARK(OpenChangeFewStreamsCommitClose)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
