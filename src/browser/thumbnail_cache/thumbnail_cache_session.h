#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "browser/file_list/file_list.h"

namespace orvane {

// What the cache knows a listed file by: its name, size and write time.
struct CachedFile {
  std::string Name;
  std::int32_t Size = 0;
  std::int32_t FileTime = 0;
};

// A current thumbnail found in the cache.
struct CacheHit {
  std::int32_t Key = 0;  // the stored validity key
  PictureInfo Info;
  std::vector<std::uint8_t> Bytes;
};

// A folder's cache file, open for one worker run. Not thread-safe: the
// worker makes one call at a time.
class ThumbnailCacheSession {
 public:
  virtual ~ThumbnailCacheSession() = default;
  // Whether the run created the file's thumbnail storage just now.
  virtual bool storageIsNew() const = 0;
  // Empty placeholder streams for the files that have no stream yet.
  virtual void CreatePlaceholders(std::span<const CachedFile> files) = 0;
  // The file's thumbnail when the stored one is current; a stale stream is
  // destroyed on the way, so the new thumbnail can take its place.
  virtual std::optional<CacheHit> ReadThumbnail(const CachedFile& file) = 0;
  // Stores a thumbnail (creating the stream or filling its placeholder);
  // false when it could not be stored, which changes nothing.
  virtual bool WriteThumbnail(const CachedFile& file, const PictureInfo& info,
                              std::span<const std::uint8_t> bytes) = 0;
  // Makes everything written durable; called once at the end of the run.
  virtual void Commit() = 0;
};

// Opens a folder's cache for a run; null when there is no usable cache.
using ThumbnailCacheOpener = std::function<std::unique_ptr<ThumbnailCacheSession>(const std::string& folder)>;

}  // namespace orvane
