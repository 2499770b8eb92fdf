/*
 * Lists the streams of a cache file's thumbnail storage, with each stream's size. Where a whole
 * header can be read, it adds the parsed header and the number of thumbnail bytes that follow it.
 */
#include "browser/thumbnail_cache/thumbnail_cache_listing.h"

#include <array>

namespace orvane {

Result<std::vector<ThumbStreamEntry>, ThumbCacheError> ListThumbStreams(const storage::CompoundFile& file) {
  auto thumbs = file.Root().OpenStorage(std::string(kThumbStorageName));
  // A missing storage and a failed enumeration both report kNoStorage.
  if (!thumbs) return Fail(ThumbCacheError::kNoStorage);
  auto elements = thumbs->Enumerate();
  if (!elements) return Fail(ThumbCacheError::kNoStorage);
  std::vector<ThumbStreamEntry> entries;
  for (const storage::ElementInfo& element : *elements) {
    // Nested storages and any other element kinds are skipped.
    if (element.kind != storage::ElementKind::kStream) continue;
    ThumbStreamEntry entry;
    entry.Name = storage::NameToUtf8(element.name);
    entry.StreamSize = element.size;
    // A stream shorter than a header, or one that cannot be opened or fully read, is listed with
    // its name and size only.
    if (element.size >= kThumbHeaderSize) {
      if (auto stream = thumbs->OpenStream(element.name)) {
        std::array<std::uint8_t, kThumbHeaderSize> head{};
        auto read = stream->Read(head);
        if (read && *read == head.size()) {
          entry.Header = ParseThumbStreamHeader(head);
          // The thumbnail length is the stream size minus the header, for example 4096 -
          // kThumbHeaderSize.
          entry.ThumbnailBytes = static_cast<std::size_t>(element.size - kThumbHeaderSize);
        }
      }
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace orvane
