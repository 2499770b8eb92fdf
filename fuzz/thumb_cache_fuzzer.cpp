// Reads a thumbnail cache file as the browser does (listing every stream's
// header, looking thumbnails up), then stores thumbnails into it: what was
// stored must read back, before and after reopening the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "browser/thumbnail_cache/thumbnail_cache_listing.h"
#include "browser/thumbnail_cache/thumbnail_cache_store.h"

namespace {

using namespace orvane;
using storage::CompoundFile;
using storage::MemoryFile;
using storage::OpenMode;

// MemoryFile owned elsewhere, so the bytes outlive each open.
class SharedMemoryFile final : public storage::RandomAccessFile {
 public:
  // Holds only a reference, so every CompoundFile opened through it reads and writes the one
  // MemoryFile the caller keeps; that MemoryFile must stay alive as long as any file opened on it.
  explicit SharedMemoryFile(MemoryFile& file) : file_(file) {}
  std::uint64_t Size() const override { return file_.Size(); }
  bool ReadAt(std::uint64_t offset, void* data, std::size_t size) override { return file_.ReadAt(offset, data, size); }
  bool WriteAt(std::uint64_t offset, const void* data, std::size_t size) override {
    return file_.WriteAt(offset, data, size);
  }
  // Flush reports success without doing anything, because each write has already gone into the
  // shared MemoryFile.
  bool Flush() override { return true; }

 private:
  MemoryFile& file_;
};

// Opens the bytes read-write and uses the "0001" storage if it exists, otherwise creates it and
// marks the cache as fresh. Returns null when either the compound file or the storage cannot be
// had.
std::unique_ptr<FolderCache> OpenCache(MemoryFile& bytes, bool acceptStoredKeys) {
  auto file = CompoundFile::OpenOn(std::make_unique<SharedMemoryFile>(bytes), OpenMode::kReadWrite);
  if (!file) return nullptr;
  bool fresh = false;
  auto thumbs = file->Root().OpenStorage("0001");
  if (!thumbs) {
    thumbs = file->Root().CreateStorage("0001");
    fresh = true;
  }
  if (!thumbs) return nullptr;
  return std::make_unique<FolderCache>(std::move(*file), std::move(*thumbs), fresh, acceptStoredKeys, true, "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The low bit of the last input byte sets acceptStoredKeys for the first open, so one corpus
  // covers both settings; empty input gives false.
  const bool acceptStoredKeys = size > 0 && (data[size - 1] & 1);
  {
    // The listing pass works on its own read-only copy of the input, so nothing it does can affect
    // the store pass below.
    auto file = CompoundFile::OpenOn(std::make_unique<MemoryFile>(std::vector<std::uint8_t>(data, data + size)),
                                     OpenMode::kRead);
    if (file) {
      if (auto entries = ListThumbStreams(*file)) {
        for (const ThumbStreamEntry& e : *entries)
          if (e.Header && e.ThumbnailBytes + kThumbHeaderSize != e.StreamSize) std::abort();
      }
    }
  }

  // Both OpenCache calls share this copy, so the reopen sees whatever Commit wrote.
  MemoryFile bytes(std::vector<std::uint8_t>(data, data + size));
  const std::vector<CachedFile> files = {{"a.jpg", 100, 200}, {"IMG_0001.JPG", -5, 0x4A2B1C0D}, {"b.png", 0, 0}};
  const std::vector<std::uint8_t> thumb = {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3, 4};
  const PictureInfo info{"JPEG", 640, 480, 24};
  std::vector<bool> stored(files.size(), false);
  {
    auto cache = OpenCache(bytes, acceptStoredKeys);
    if (!cache) return 0;
    // Lookups run before anything is stored, so they hit whatever the fuzzed file already holds;
    // their results are ignored.
    for (const CachedFile& f : files) (void)cache->ReadThumbnail(f);
    cache->CreatePlaceholders(files);
    // Only indices 0 and 2 get a thumbnail. Index 1 keeps stored false and is skipped after the
    // reopen.
    for (std::size_t i = 0; i < files.size(); i += 2) {
      stored[i] = cache->WriteThumbnail(files[i], info, thumb);
      if (stored[i]) {
        auto hit = cache->ReadThumbnail(files[i]);
        if (!hit || hit->Bytes != thumb || hit->Info != info) std::abort();
      }
    }
    // Commit runs before the cache goes out of scope. The reopen below uses acceptStoredKeys false
    // and must still find every thumbnail whose write succeeded.
    cache->Commit();
  }
  auto reopened = OpenCache(bytes, false);
  if (!reopened) std::abort();  // what we committed must open again
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!stored[i]) continue;
    auto hit = reopened->ReadThumbnail(files[i]);
    if (!hit || hit->Bytes != thumb) std::abort();
  }
  return 0;
}
