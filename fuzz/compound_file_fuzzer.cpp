// Reads a compound file every way the program does; files that open are then
// changed, committed and reopened, and the change must read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/storage/compound_file.h"

namespace {

using namespace orvane::storage;

// Walks every storage and reads every stream; false when a stream's bytes
// disagree with its listed size (a stream refused as damaged has none).
bool ReadAll(const Storage& root) {
  std::vector<Storage> todo{root};
  std::vector<std::uint8_t> buffer(1 << 16);
  std::size_t visited = 0;
  while (!todo.empty()) {
    Storage storage = todo.back();
    todo.pop_back();
    auto elements = storage.Enumerate();
    if (!elements) return true;
    for (const ElementInfo& e : *elements) {
      if (++visited > 20000) return true;
      if (e.kind == ElementKind::kStorage) {
        if (auto child = storage.OpenStorage(e.name)) todo.push_back(*child);
        continue;
      }
      auto stream = storage.OpenStream(e.name);
      if (!stream) continue;
      std::uint64_t total = 0;
      bool damaged = false;
      for (;;) {
        auto got = stream->Read(buffer);
        // A damaged file read anyway lists a stream with a broken chain but refuses its bytes.
        damaged = !got && got.error() == StorageError::kDamaged && total == 0;
        if (!got || *got == 0) break;
        total += *got;
      }
      if (!damaged && total != e.size) return false;
    }
  }
  return true;
}

std::vector<std::uint8_t> Bytes(std::size_t size, std::uint8_t seed) {
  std::vector<std::uint8_t> out(size);
  for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>(seed + i * 31);
  return out;
}

bool Same(const Storage& storage, const char* name, const std::vector<std::uint8_t>& want) {
  auto stream = storage.OpenStream(name);
  if (!stream) return false;
  auto got = stream->ReadAll(1 << 20);
  return got && *got == want;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> input(data, data + size);
  {
    auto file = CompoundFile::OpenOn(std::make_unique<MemoryFile>(input), OpenMode::kRead);
    if (!file) return 0;
    if (!ReadAll(file->Root())) std::abort();
  }
  auto written = std::make_shared<std::vector<std::uint8_t>>(input);
  auto file = CompoundFile::OpenOn(std::make_unique<MemoryFile>(written), OpenMode::kReadWrite);
  // It opened for reading a moment ago; only damage keeps it from being written.
  if (!file) {
    if (file.error() == StorageError::kDamaged) return 0;
    std::abort();
  }
  Storage root = file->Root();
  if (auto elements = root.Enumerate(); elements && !elements->empty()) {
    (void)root.Destroy((*elements)[0].name);
  }
  const auto big = Bytes(5000, 1);
  const auto small = Bytes(100, 2);
  auto dir = root.CreateStorage("fz");
  if (!dir) dir = root.OpenStorage("fz");
  if (dir) {
    if (auto stream = dir->CreateStream("a", true)) (void)stream->Write(big);
  }
  if (auto stream = root.CreateStream("b", true)) (void)stream->Write(small);
  if (!file->Close()) std::abort();

  auto reopened = CompoundFile::OpenOn(std::make_unique<MemoryFile>(*written), OpenMode::kRead);
  if (!reopened) std::abort();
  Storage again = reopened->Root();
  if (!Same(again, "b", small)) std::abort();
  if (dir) {
    auto fz = again.OpenStorage("fz");
    if (!fz || !Same(*fz, "a", big)) std::abort();
  }
  if (!ReadAll(again)) std::abort();
  return 0;
}
