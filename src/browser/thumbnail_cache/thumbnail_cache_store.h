#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "browser/file_list/file_list.h"
#include "browser/thumbnail_cache/thumbnail_buffer.h"
#include "browser/thumbnail_cache/thumbnail_cache_session.h"
#include "common/result.h"
#include "platform/storage/compound_file.h"

namespace orvane {

// Where cache files go: one per folder in the cache folder (unified), or
// "imb95.wdb" inside each browsed folder.
struct CachePlacement {
  bool UnifiedCache = true;
  std::string CacheFolder;  // with or without a trailing separator
};

inline constexpr std::string_view kFolderCacheFileName = "imb95.wdb";
inline constexpr std::string_view kThumbStorageName = "0001";

// The unified cache file of a folder: the cache folder + decimal CRC-32 of
// the folder path exactly as given (so folders differing in case differ).
std::string UnifiedCacheFile(const std::string& cacheFolder, const std::string& folder);
// The cache file a folder carries itself.
std::string PerFolderCacheFile(const std::string& folder);

enum class ThumbCacheError {
  kNoCacheFile,  // no cache file could be opened or created
  kNoStorage,    // the thumbnail storage is missing and cannot be created
};
std::string_view ThumbCacheErrorText(ThumbCacheError error);

// A folder's cache file open for one worker run (ThumbnailCacheSession).
class FolderCache final : public ThumbnailCacheSession {
 public:
  FolderCache(storage::CompoundFile file, storage::Storage thumbs, bool storageIsNew, bool acceptStoredKeys,
              bool writable, std::string path);
  ~FolderCache() override;

  bool storageIsNew() const override { return storageIsNew_; }
  void CreatePlaceholders(std::span<const CachedFile> files) override;
  std::optional<CacheHit> ReadThumbnail(const CachedFile& file) override;
  bool WriteThumbnail(const CachedFile& file, const PictureInfo& info, std::span<const std::uint8_t> bytes) override;
  void Commit() override;

  // The file opened (the per-folder file, or the unified one it fell back to).
  const std::string& path() const { return path_; }
  bool writable() const { return writable_; }

 private:
  storage::CompoundFile file_;
  storage::Storage thumbs_;
  bool storageIsNew_;
  bool acceptStoredKeys_;  // a folder on an optical disc shows what its cache holds
  bool writable_;
  std::string path_;
};

enum class CacheOpening {
  kOpenOrCreate,  // what a worker run does
  kExistingOnly,  // only a sound file with its thumbnail storage: nothing is created or replaced
};

// Opens or creates the cache file of `folder` and its thumbnail storage for
// a run. A damaged file, or one that is no compound file, is replaced by an
// empty one; a per-folder file that cannot be written (a read-only folder)
// falls back to the unified file; a folder on an optical disc uses its own
// file read-only when it has one, accepting its thumbnails as they are.
Result<std::unique_ptr<FolderCache>, ThumbCacheError> OpenFolderCache(
    const std::string& folder, const CachePlacement& placement, CacheOpening opening = CacheOpening::kOpenOrCreate);

// The opener the worker takes.
ThumbnailCacheOpener FolderCacheOpener(CachePlacement placement,
                                       CacheOpening opening = CacheOpening::kOpenOrCreate);

// "Set current frame as Thumbnail": shows `bytes` as the record's thumbnail
// and stores them in the folder's existing cache file, replacing the file's
// stream. Nothing is stored on an optical disc, without a cache file, or
// while another opener (the worker) holds it. Returns whether it was stored.
bool StoreFrameThumbnail(const std::string& folder, const FileRecord& record, const PictureInfo& info,
                         std::span<const std::uint8_t> bytes, ThumbnailBuffer* buffer,
                         const CachePlacement& placement);

// Deletes the folder's cache file of the current placement (never on an
// optical disc); returns whether a file was deleted.
bool DeleteFolderCache(const std::string& folder, const CachePlacement& placement);

}  // namespace orvane
