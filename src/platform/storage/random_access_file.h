#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/storage/storage_error.h"

namespace orvane::storage {

// The bytes under a compound file: a disk file, or memory for tests and fuzzers.
class RandomAccessFile {
 public:
  virtual ~RandomAccessFile() = default;
  virtual std::uint64_t Size() const = 0;
  // Exactly `size` bytes at `offset`; false on a short read or an error.
  virtual bool ReadAt(std::uint64_t offset, void* data, std::size_t size) = 0;
  virtual bool WriteAt(std::uint64_t offset, const void* data, std::size_t size) = 0;
  // Makes everything written so far durable before later writes.
  virtual bool Flush() = 0;
};

// A disk file held under an exclusive advisory lock (flock), so a second
// opener, in this process or another, fails at once instead of waiting.
class LockedDiskFile final : public RandomAccessFile {
 public:
  static StorageResult<std::unique_ptr<RandomAccessFile>> Open(const std::filesystem::path& path,
                                                               bool writable);
  // Creates the file, or empties an existing one once its lock is held.
  static StorageResult<std::unique_ptr<RandomAccessFile>> Create(const std::filesystem::path& path);

  ~LockedDiskFile() override;
  std::uint64_t Size() const override { return size_; }
  bool ReadAt(std::uint64_t offset, void* data, std::size_t size) override;
  bool WriteAt(std::uint64_t offset, const void* data, std::size_t size) override;
  bool Flush() override;

 private:
  LockedDiskFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  static StorageResult<std::unique_ptr<RandomAccessFile>> OpenWith(const std::filesystem::path& path,
                                                                   int flags, bool truncate);
  int fd_;
  std::uint64_t size_;
};

// A file in memory. Built on shared bytes, the bytes outlive the compound
// file opened on them, so a caller can look at what was written.
class MemoryFile final : public RandomAccessFile {
 public:
  MemoryFile() : bytes_(std::make_shared<std::vector<std::uint8_t>>()) {}
  explicit MemoryFile(std::vector<std::uint8_t> bytes)
      : bytes_(std::make_shared<std::vector<std::uint8_t>>(std::move(bytes))) {}
  explicit MemoryFile(std::shared_ptr<std::vector<std::uint8_t>> bytes) : bytes_(std::move(bytes)) {}
  std::uint64_t Size() const override { return bytes_->size(); }
  bool ReadAt(std::uint64_t offset, void* data, std::size_t size) override;
  bool WriteAt(std::uint64_t offset, const void* data, std::size_t size) override;
  bool Flush() override { return true; }
  const std::vector<std::uint8_t>& bytes() const { return *bytes_; }

 private:
  std::shared_ptr<std::vector<std::uint8_t>> bytes_;
};

}  // namespace orvane::storage
