/*
 * Keeps thumbnails in compound cache files, one per folder: either inside the folder or in a cache
 * folder named by the CRC-32 of the folder path. OpenFolderCache chooses the file, with optical
 * discs read-only and a fallback to the unified file. OpenOrCreate opens, creates or replaces that
 * file, and OpenThumbStorage gets its thumbnail storage. A FolderCache then serves one run:
 * placeholders, reads that destroy stale streams, writes, and one Commit. StoreFrameThumbnail and
 * DeleteFolderCache act on the file outside a run.
 */
#include "browser/thumbnail_cache/thumbnail_cache_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>

#include "browser/thumbnail_cache/thumbnail_stream_header.h"
#include "browser/thumbnail_cache/volume_probe.h"
#include "common/crc32.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using storage::CompoundFile;
using storage::OpenMode;
using storage::StorageError;

// No thumbnail comes near this; a longer stream is damage.
constexpr std::uint64_t kLargestStream = 4u << 20;

// lstat does not follow links, so a symlink to a file counts as not regular and is never opened or
// replaced.
bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Only these errors allow a file to be replaced; any other open error leaves it as it is.
bool IsDamage(StorageError error) {
  return error == StorageError::kNotCompoundFile || error == StorageError::kDamaged;
}

// Opens a cache file for reading and writing, creating it when missing and
// replacing it when it is damaged or no compound file (unless only an
// existing sound file is wanted). A file held by another opener, or one we
// may not read, is left alone.
std::optional<CompoundFile> OpenOrCreate(const std::string& path, CacheOpening opening) {
  // Errors from directory creation and status checks are swallowed; they surface as a failed Open
  // or Create below.
  std::error_code ec;
  const fs::path file(path);
  // Creates no folders and replaces nothing; any failure gives null.
  if (opening == CacheOpening::kExistingOnly) {
    if (!IsRegularFile(path) || !storage::IsCompoundFile(file)) return std::nullopt;
    auto opened = CompoundFile::Open(file, OpenMode::kReadWrite);
    return opened ? std::optional<CompoundFile>(std::move(*opened)) : std::nullopt;
  }
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  // symlink_status counts a dangling symlink as existing, so Create never writes through it.
  if (!fs::exists(fs::symlink_status(file, ec))) {
    auto created = CompoundFile::Create(file);
    return created ? std::optional<CompoundFile>(std::move(*created)) : std::nullopt;
  }
  // An open error that is not damage, such as the file being held elsewhere, gives null; damage
  // falls through to replacement.
  if (IsRegularFile(path) && storage::IsCompoundFile(file)) {
    auto opened = CompoundFile::Open(file, OpenMode::kReadWrite);
    if (opened) return std::move(*opened);
    if (!IsDamage(opened.error())) return std::nullopt;
  } else if (!IsRegularFile(path)) {
    return std::nullopt;  // a folder or device of that name is not ours to remove
  }
  // Damaged: replaced by an empty cache file.
  auto created = CompoundFile::Create(file);
  // An access-denied Create is retried once after unlinking the old file.
  if (!created && created.error() == StorageError::kAccessDenied && ::unlink(path.c_str()) == 0)
    created = CompoundFile::Create(file);
  return created ? std::optional<CompoundFile>(std::move(*created)) : std::nullopt;
}

// The thumbnail storage of an open file, created when missing (and replaced
// when something else carries its name); sets `fresh` when created.
std::optional<storage::Storage> OpenThumbStorage(CompoundFile& file, bool writable, bool& fresh) {
  storage::Storage root = file.Root();
  auto opened = root.OpenStorage(std::string(kThumbStorageName));
  // Cleared first, so every failure path leaves `fresh` false.
  fresh = false;
  if (opened) return std::move(*opened);
  // Read-only callers never create or destroy the storage.
  if (!writable) return std::nullopt;
  // A non-storage element with that name is destroyed before the storage is created; if it cannot
  // be destroyed, nothing is returned.
  if (opened.error() != StorageError::kNotFound && !root.Destroy(std::string(kThumbStorageName)))
    return std::nullopt;
  auto created = root.CreateStorage(std::string(kThumbStorageName));
  if (!created) return std::nullopt;
  fresh = true;
  return std::move(*created);
}

}  // namespace

std::string UnifiedCacheFile(const std::string& cacheFolder, const std::string& folder) {
  // The file name is the decimal CRC-32 of the folder text.
  return JoinPath(cacheFolder, std::to_string(Crc32OfText(folder)));
}

std::string PerFolderCacheFile(const std::string& folder) {
  return JoinPath(folder, std::string(kFolderCacheFileName));
}

std::string_view ThumbCacheErrorText(ThumbCacheError error) {
  switch (error) {
    case ThumbCacheError::kNoCacheFile: return "no cache file could be opened or created";
    case ThumbCacheError::kNoStorage: return "the thumbnail storage cannot be opened or created";
  }
  // Reached only for a value outside the enum.
  return "unknown cache error";
}

FolderCache::FolderCache(storage::CompoundFile file, storage::Storage thumbs, bool storageIsNew,
                         bool acceptStoredKeys, bool writable, std::string path)
    : file_(std::move(file)),
      thumbs_(std::move(thumbs)),
      storageIsNew_(storageIsNew),
      acceptStoredKeys_(acceptStoredKeys),
      writable_(writable),
      path_(std::move(path)) {}

// The Close result is discarded; only Commit is meant to make writes durable.
FolderCache::~FolderCache() { (void)file_.Close(); }

// On a read-only cache nothing is created; a failed CreateStream is ignored.
void FolderCache::CreatePlaceholders(std::span<const CachedFile> files) {
  if (!writable_) return;
  for (const CachedFile& f : files) {
    const std::string name = ThumbStreamName(f.Name);
    if (thumbs_.OpenStream(name)) continue;  // the handle closes at once
    (void)thumbs_.CreateStream(name);
  }
}

std::optional<CacheHit> FolderCache::ReadThumbnail(const CachedFile& file) {
  const std::string name = ThumbStreamName(file.Name);
  {
    // The stream stays in this block, so its handle is closed before the Destroy below.
    auto stream = thumbs_.OpenStream(name);
    if (!stream) return std::nullopt;
    auto size = stream->Size();
    // A placeholder waits for its thumbnail and is filled in place.
    if (size && *size <= 4) return std::nullopt;
    std::array<std::uint8_t, kThumbHeaderSize> head{};
    // Only streams longer than a header and at most 4 MiB are parsed; a failed Size call also ends
    // up destroyed.
    if (size && *size > kThumbHeaderSize && *size <= kLargestStream) {
      auto headRead = stream->Read(head);
      const auto header = headRead && *headRead == head.size() ? ParseThumbStreamHeader(head) : std::nullopt;
      // Without accepted stored keys, the key must equal one computed from the listed size and
      // write time.
      if (header && (acceptStoredKeys_ || header->Key == ThumbValidityKey(file.Size, file.FileTime))) {
        CacheHit hit;
        hit.Key = header->Key;
        hit.Info = {header->TypeName, header->Width, header->Height, header->BitsPerPixel};
        // The body is the whole stream after the header.
        hit.Bytes.resize(static_cast<std::size_t>(*size - kThumbHeaderSize));
        auto bodyRead = stream->Read(hit.Bytes);
        if (bodyRead && *bodyRead == hit.Bytes.size()) return hit;
      }
    }
  }
  // Stale or unreadable: the new thumbnail takes its place.
  if (writable_) (void)thumbs_.Destroy(name);
  // A missing stream returns here too, but only after the failed open, with nothing to destroy.
  return std::nullopt;
}

bool FolderCache::WriteThumbnail(const CachedFile& file, const PictureInfo& info,
                                 std::span<const std::uint8_t> bytes) {
  if (!writable_) return false;
  const std::string name = ThumbStreamName(file.Name);
  // The stored key comes from the file's current size and write time, so a later ReadThumbnail
  // with the same values matches it.
  ThumbnailStreamHeader header{ThumbValidityKey(file.Size, file.FileTime), info.TypeName, info.Width, info.Height,
                           info.BitsPerPixel};
  const std::vector<std::uint8_t> content = BuildThumbStream(header, bytes);
  bool written = false;
  {
    auto stream = thumbs_.OpenStream(name);  // a placeholder is filled in place
    // A new stream is created only when none exists yet.
    if (!stream) stream = thumbs_.CreateStream(name);
    if (!stream) return false;
    // SetSize truncates whatever a longer earlier stream held past the new content; the && chain
    // stops at the first failing step.
    written = stream->Seek(0) && stream->Write(content) && stream->SetSize(content.size());
  }
  // A half-written stream would pass for a thumbnail: drop it.
  if (!written) (void)thumbs_.Destroy(name);
  return written;
}

void FolderCache::Commit() {
  // Only the thumbnail storage is committed, and its result is ignored.
  if (writable_) (void)thumbs_.Commit();
}

Result<std::unique_ptr<FolderCache>, ThumbCacheError> OpenFolderCache(const std::string& folder,
                                                                      const CachePlacement& placement,
                                                                      CacheOpening opening) {
  // Computed up front because every branch may fall back to the unified file.
  const std::string unified = UnifiedCacheFile(placement.CacheFolder, folder);
  std::optional<CompoundFile> file;
  std::string path;
  bool writable = true;
  bool acceptStoredKeys = false;
  // On an optical disc, stored thumbnails are accepted as they are, also when the code falls back
  // to the unified file below.
  if (IsOnOpticalDisc(folder)) {
    acceptStoredKeys = true;
    const std::string own = PerFolderCacheFile(folder);
    if (IsRegularFile(own) && storage::IsCompoundFile(own)) {
      // Opened read-only; if this fails, the unified file is used writable.
      if (auto opened = CompoundFile::Open(own, OpenMode::kRead)) {
        file = std::move(*opened);
        path = own;
        writable = false;
      }
    }
  } else if (!placement.UnifiedCache) {
    path = PerFolderCacheFile(folder);
    file = OpenOrCreate(path, opening);
    // Whether the folder's own file could be created is not known yet.
    if (!file && opening == CacheOpening::kExistingOnly) return Fail(ThumbCacheError::kNoCacheFile);
  }
  // Reached for unified placement, for an optical disc without its own file, and for a failed
  // per-folder open in kOpenOrCreate mode.
  if (!file) {
    path = unified;
    writable = true;
    file = OpenOrCreate(path, opening);
  }
  if (!file) return Fail(ThumbCacheError::kNoCacheFile);
  bool fresh = false;
  // The storage can be created only for a writable file in kOpenOrCreate mode, the only case that
  // can set `fresh`.
  auto thumbs = OpenThumbStorage(*file, writable && opening == CacheOpening::kOpenOrCreate, fresh);
  if (!thumbs) return Fail(ThumbCacheError::kNoStorage);
  return std::make_unique<FolderCache>(std::move(*file), std::move(*thumbs), fresh, acceptStoredKeys, writable,
                                       std::move(path));
}

ThumbnailCacheOpener FolderCacheOpener(CachePlacement placement, CacheOpening opening) {
  // Any error collapses to null, as the opener contract expects.
  return [placement = std::move(placement), opening](const std::string& folder) -> std::unique_ptr<ThumbnailCacheSession> {
    auto cache = OpenFolderCache(folder, placement, opening);
    if (!cache) return nullptr;
    return std::move(*cache);
  };
}

bool StoreFrameThumbnail(const std::string& folder, const FileRecord& record, const PictureInfo& info,
                         std::span<const std::uint8_t> bytes, ThumbnailBuffer* buffer,
                         const CachePlacement& placement) {
  // Empty bytes neither show nor store anything.
  if (bytes.empty()) return false;
  // The buffer is updated first, so the grid shows the frame even when nothing is stored; its key
  // is the CRC-32 of the name.
  if (buffer) buffer->publish(static_cast<std::size_t>(record.ThumbSlot), Crc32OfText(record.Name), bytes);
  if (IsOnOpticalDisc(folder)) return false;
  const std::string path = placement.UnifiedCache ? UnifiedCacheFile(placement.CacheFolder, folder)
                                                  : PerFolderCacheFile(folder);
  // Only an existing compound file is used; nothing is created here.
  if (!IsRegularFile(path) || !storage::IsCompoundFile(path)) return false;
  auto file = CompoundFile::Open(path, OpenMode::kReadWrite);
  if (!file) return false;
  auto thumbs = file->Root().OpenStorage(std::string(kThumbStorageName));
  if (!thumbs) return false;
  // Not fresh, stored keys not accepted, and writable; the file closes when `cache` goes out of
  // scope.
  FolderCache cache(std::move(*file), std::move(*thumbs), false, false, true, path);
  const bool stored = cache.WriteThumbnail({record.Name, record.Size, record.FileTime}, info, bytes);
  // Commits even after a failed write, so the removal of a half-written stream is kept too.
  cache.Commit();
  return stored;
}

bool DeleteFolderCache(const std::string& folder, const CachePlacement& placement) {
  if (IsOnOpticalDisc(folder)) return false;
  std::error_code ec;
  // Folder creation errors are ignored.
  fs::create_directories(placement.CacheFolder, ec);
  const std::string path = placement.UnifiedCache ? UnifiedCacheFile(placement.CacheFolder, folder)
                                                  : PerFolderCacheFile(folder);
  // Only a regular file is unlinked; a missing file, a symlink or a folder gives false.
  return IsRegularFile(path) && ::unlink(path.c_str()) == 0;
}

}  // namespace orvane
