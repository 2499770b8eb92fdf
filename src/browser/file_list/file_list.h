#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace orvane {

// What the picture loader learns about a listed file. Until the picture has
// been read: no type name, 0 × 0, 24 bits.
struct PictureInfo {
  std::string TypeName;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t BitsPerPixel = 24;
  friend bool operator==(const PictureInfo&, const PictureInfo&) = default;
};

// One listed file of the shown folder.
struct FileRecord {
  std::string Name;          // file name without folder
  std::int32_t Size = 0;     // low 32 bits of the size
  std::int32_t FileTime = 0; // last write as a packed DOS date and time
  std::int32_t ThumbSlot = 0;
  std::uint8_t Selected = 0;
  std::uint8_t Tagged = 0;
  std::int32_t Spare = 0;
  // Written by the thumbnail worker while it runs: go through
  // FileList::picture()/setPicture() whenever a worker may be alive.
  PictureInfo Picture;
};

// The file list of the shown folder. The main thread owns it; while a
// thumbnail worker runs, nobody resizes or reorders it, and the picture info
// of each record is read and written under a short per-record lock.
class FileList {
 public:
  FileList() = default;
  FileList(const FileList& other) : records_(other.records_) {}
  FileList& operator=(const FileList& other) {
    if (this != &other) records_ = other.records_;
    return *this;
  }
  FileList(FileList&& other) noexcept : records_(std::move(other.records_)) {}
  FileList& operator=(FileList&& other) noexcept {
    records_ = std::move(other.records_);
    return *this;
  }

  std::size_t size() const { return records_.size(); }
  int count() const { return static_cast<int>(records_.size()); }
  bool empty() const { return records_.empty(); }

  FileRecord& operator[](std::size_t i) { return records_[i]; }
  const FileRecord& operator[](std::size_t i) const { return records_[i]; }

  std::vector<FileRecord>& records() { return records_; }
  const std::vector<FileRecord>& records() const { return records_; }

  void clear() { records_.clear(); }
  void push_back(FileRecord record) { records_.push_back(std::move(record)); }

  // The picture info of record `i`, published whole between threads.
  PictureInfo picture(std::size_t i) const;
  void setPicture(std::size_t i, PictureInfo info);

 private:
  std::mutex& lockOf(std::size_t i) const { return locks_[i % locks_.size()]; }

  std::vector<FileRecord> records_;
  mutable std::array<std::mutex, 64> locks_;
};

// The current item of the grid: list index (-1 for none) and file name.
struct CurrentFile {
  int Index = -1;
  std::string Name;
  bool none() const { return Index < 0; }
  void reset() {
    Index = -1;
    Name.clear();
  }
};

// List position of the first record with exactly this name, or -1.
int FindFileByName(const FileList& list, std::string_view name);

// Sum of the sizes over the list.
std::int64_t TotalSize(const FileList& list);

// A folder and a file name joined with exactly one separator.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace orvane
