#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/storage/element_name.h"
#include "platform/storage/random_access_file.h"
#include "platform/storage/storage_error.h"

namespace orvane::storage {

class CompoundVolume;

enum class OpenMode { kRead, kReadWrite };
enum class ElementKind { kStorage, kStream };
enum class SeekOrigin { kBegin, kCurrent, kEnd };

struct ElementInfo {
  std::u16string name;
  ElementKind kind = ElementKind::kStream;
  std::uint64_t size = 0;  // streams only
};

class Stream;

// A storage of a compound file: a folder of named storages and streams.
// Handles stay valid while the file is open; once the file is closed, or
// the element destroyed, their operations fail with kReverted.
class Storage {
 public:
  StorageResult<Storage> OpenStorage(const ElementName& name) const;
  StorageResult<Storage> CreateStorage(const ElementName& name);
  // Opening a stream that is already open fails with kInUse.
  StorageResult<Stream> OpenStream(const ElementName& name) const;
  // A new empty stream; with `replace`, an existing stream of that name is
  // destroyed first, otherwise an existing element fails with kAlreadyExists.
  StorageResult<Stream> CreateStream(const ElementName& name, bool replace = false);
  // The elements in the storage's name order.
  StorageResult<std::vector<ElementInfo>> Enumerate() const;
  // Removes an element (a storage with all it holds) and frees its sectors.
  StorageStatus Destroy(const ElementName& name);
  // Commits the whole file; the file's changes are not held per storage.
  StorageStatus Commit();

 private:
  friend class CompoundFile;
  Storage(std::shared_ptr<CompoundVolume> volume, std::uint32_t id);
  StorageStatus Check() const;
  StorageResult<std::uint32_t> Find(const ElementName& name) const;

  std::shared_ptr<CompoundVolume> volume_;
  std::uint32_t id_;
  std::uint32_t generation_;
};

// A stream: bytes with a position.
class Stream {
 public:
  Stream(Stream&& other) noexcept;
  Stream& operator=(Stream&& other) noexcept;
  ~Stream();

  // Reads up to `out.size()` bytes at the position; fewer at the end.
  StorageResult<std::size_t> Read(std::span<std::uint8_t> out);
  // Writes at the position, growing the stream as needed.
  StorageStatus Write(std::span<const std::uint8_t> in);
  StorageResult<std::uint64_t> Seek(std::int64_t offset, SeekOrigin origin = SeekOrigin::kBegin);
  std::uint64_t position() const { return position_; }
  StorageResult<std::uint64_t> Size() const;
  StorageStatus SetSize(std::uint64_t size);
  StorageStatus Commit();

  // The whole stream, for readers that want it in one piece (bounded by `limit`).
  StorageResult<std::vector<std::uint8_t>> ReadAll(std::uint64_t limit);

 private:
  friend class Storage;
  Stream(std::shared_ptr<CompoundVolume> volume, std::uint32_t id);
  StorageStatus Check() const;
  void Release();

  std::shared_ptr<CompoundVolume> volume_;
  std::uint32_t id_ = 0;
  std::uint32_t generation_ = 0;
  std::uint64_t position_ = 0;
};

// An open compound file. Opening takes an exclusive advisory lock: a second
// opener, even in the same process, fails at once with kLocked. Closing (or
// destroying the object) commits the changes of a writable file.
class CompoundFile {
 public:
  static StorageResult<CompoundFile> Open(const std::filesystem::path& path, OpenMode mode);
  // A new empty file, replacing whatever was at `path` once its lock is held.
  static StorageResult<CompoundFile> Create(const std::filesystem::path& path);
  // The same over any bytes (memory, or a file wrapped by a test).
  static StorageResult<CompoundFile> OpenOn(std::unique_ptr<RandomAccessFile> file, OpenMode mode);
  static StorageResult<CompoundFile> CreateOn(std::unique_ptr<RandomAccessFile> file);

  CompoundFile(CompoundFile&&) noexcept;
  CompoundFile& operator=(CompoundFile&&) noexcept;
  ~CompoundFile();

  Storage Root() const;
  StorageStatus Commit();
  // Commits when writable and releases the file; handles fail afterwards.
  StorageStatus Close();

 private:
  explicit CompoundFile(std::shared_ptr<CompoundVolume> volume);
  std::shared_ptr<CompoundVolume> volume_;
};

// Whether the file starts with the compound-file signature.
bool IsCompoundFile(const std::filesystem::path& path);

}  // namespace orvane::storage
