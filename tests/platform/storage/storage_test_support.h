/*
 * Test helpers for the compound-file storage. SharedBytesFile keeps a file's bytes in a shared
 * Disk that a test can inspect after the compound file is gone. Its write budget makes writes fail
 * from a chosen point on. Pattern makes deterministic content, and PutStream and GetStream write
 * or read a whole stream, passing errors on through Fail.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/compound_file.h"

namespace orvane::storage::testing {

// Bytes of a file that outlive the compound file opened on them, with a
// write budget: once it is spent, writes fail as if the process had been
// killed there. Counts what was written.
class SharedBytesFile final : public RandomAccessFile {
 public:
  struct Disk {
    std::vector<std::uint8_t> bytes;
    long writesLeft = -1;  // -1: no limit
    std::size_t writes = 0;
    std::size_t bytesWritten = 0;
  };
  explicit SharedBytesFile(std::shared_ptr<Disk> disk) : disk_(std::move(disk)) {}

  std::uint64_t Size() const override { return disk_->bytes.size(); }
  bool ReadAt(std::uint64_t offset, void* data, std::size_t size) override {
    // Two comparisons are used so that offset plus size cannot wrap: with 10 bytes, offset 8 with
    // size 3 fails, while size 0 at offset 10 succeeds.
    if (offset > disk_->bytes.size() || size > disk_->bytes.size() - offset) return false;
    if (size) std::memcpy(data, disk_->bytes.data() + offset, size);
    return true;
  }
  bool WriteAt(std::uint64_t offset, const void* data, std::size_t size) override {
    // A spent budget fails the write before anything changes, and Flush fails from then on too;
    // writesLeft 2 lets two writes through and fails the third.
    if (disk_->writesLeft == 0) return false;
    if (disk_->writesLeft > 0) --disk_->writesLeft;
    if (offset + size > disk_->bytes.size()) disk_->bytes.resize(offset + size);
    if (size) std::memcpy(disk_->bytes.data() + offset, data, size);
    ++disk_->writes;
    disk_->bytesWritten += size;
    return true;
  }
  bool Flush() override { return disk_->writesLeft != 0; }

 private:
  std::shared_ptr<Disk> disk_;
};

// The same size and seed always give the same bytes; each byte is the low eight bits of a
// shift-and-xor state.
inline std::vector<std::uint8_t> Pattern(std::size_t size, std::uint32_t seed) {
  std::vector<std::uint8_t> bytes(size);
  std::uint32_t x = seed * 2654435761u + 1;
  for (auto& b : bytes) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = static_cast<std::uint8_t>(x);
  }
  return bytes;
}

inline StorageStatus PutStream(Storage storage, const ElementName& name, const std::vector<std::uint8_t>& bytes) {
  auto stream = storage.CreateStream(name, true);
  if (!stream) return Fail(stream.error());
  return stream->Write(bytes);
}

inline StorageResult<std::vector<std::uint8_t>> GetStream(const Storage& storage, const ElementName& name) {
  auto stream = storage.OpenStream(name);
  if (!stream) return Fail(stream.error());
  return stream->ReadAll(std::uint64_t{1} << 32);
}

}  // namespace orvane::storage::testing
