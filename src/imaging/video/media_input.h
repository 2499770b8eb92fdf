#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace orvane {

// The bytes of a media file as the video frame reader sees them. FFmpeg
// reads only through this, so it never opens a file or URL by name and a
// file's contents cannot send it elsewhere.
class MediaInput {
 public:
  virtual ~MediaInput() = default;
  // Up to `size` bytes into `buffer`: the count read, 0 at the end, negative on error.
  virtual int read(std::uint8_t* buffer, int size) = 0;
  // Moves to `offset` from the start; the new position or negative.
  virtual std::int64_t seekTo(std::int64_t offset) = 0;
  virtual std::int64_t position() const = 0;
  virtual std::int64_t size() const = 0;
};

class MemoryMediaInput final : public MediaInput {
 public:
  explicit MemoryMediaInput(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  int read(std::uint8_t* buffer, int size) override;
  std::int64_t seekTo(std::int64_t offset) override;
  std::int64_t position() const override { return static_cast<std::int64_t>(position_); }
  std::int64_t size() const override { return static_cast<std::int64_t>(bytes_.size()); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

class FileMediaInput final : public MediaInput {
 public:
  // Nothing when the file cannot be opened for reading or is not a regular file.
  static std::unique_ptr<FileMediaInput> Open(const std::filesystem::path& path);
  ~FileMediaInput() override;
  FileMediaInput(const FileMediaInput&) = delete;
  FileMediaInput& operator=(const FileMediaInput&) = delete;

  int read(std::uint8_t* buffer, int size) override;
  std::int64_t seekTo(std::int64_t offset) override;
  std::int64_t position() const override { return position_; }
  std::int64_t size() const override { return size_; }

 private:
  FileMediaInput(int fd, std::int64_t size) : fd_(fd), size_(size) {}
  int fd_;
  std::int64_t size_;
  std::int64_t position_ = 0;
};

}  // namespace orvane
