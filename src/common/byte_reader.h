#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace orvane {

// Bounds-checked reading of outside bytes. Every read checks what remains; a
// read past the end returns zero and leaves the reader failed, so a parser can
// read a whole header and check `ok()` once.
class ByteReader {
 public:
  ByteReader() = default;
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  ByteReader(const void* data, std::size_t size)
      : bytes_(static_cast<const std::uint8_t*>(data), size) {}

  bool ok() const { return ok_; }
  std::size_t size() const { return bytes_.size(); }
  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }
  bool atEnd() const { return pos_ >= bytes_.size(); }

  // Moves to an absolute offset; past the end fails the reader.
  bool seek(std::size_t offset) {
    if (offset > bytes_.size()) return fail();
    pos_ = offset;
    return true;
  }
  bool skip(std::size_t count) {
    if (count > remaining()) return fail();
    pos_ += count;
    return true;
  }

  std::uint8_t u8() { return static_cast<std::uint8_t>(take(1)); }
  std::uint16_t u16le() { return static_cast<std::uint16_t>(take(2)); }
  std::uint32_t u32le() { return static_cast<std::uint32_t>(take(4)); }
  std::uint64_t u64le() { return take(8); }
  std::uint16_t u16be() { return static_cast<std::uint16_t>(takeBig(2)); }
  std::uint32_t u32be() { return static_cast<std::uint32_t>(takeBig(4)); }
  std::int16_t i16le() { return static_cast<std::int16_t>(u16le()); }
  std::int32_t i32le() { return static_cast<std::int32_t>(u32le()); }
  std::int16_t i16be() { return static_cast<std::int16_t>(u16be()); }
  std::int32_t i32be() { return static_cast<std::int32_t>(u32be()); }

  // The next `count` bytes as a view; empty (and the reader failed) when fewer remain.
  std::span<const std::uint8_t> bytes(std::size_t count) {
    if (count > remaining()) {
      fail();
      return {};
    }
    auto out = bytes_.subspan(pos_, count);
    pos_ += count;
    return out;
  }
  bool copyTo(void* out, std::size_t count) {
    auto view = bytes(count);
    if (view.size() != count) return false;
    if (count != 0) std::memcpy(out, view.data(), count);
    return true;
  }

  // Bytes from the current position to the end, without moving.
  std::span<const std::uint8_t> rest() const { return bytes_.subspan(pos_); }

 private:
  bool fail() {
    ok_ = false;
    pos_ = bytes_.size();
    return false;
  }
  std::uint64_t take(std::size_t count) {
    if (count > remaining()) {
      fail();
      return 0;
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) value |= std::uint64_t{bytes_[pos_ + i]} << (8 * i);
    pos_ += count;
    return value;
  }
  std::uint64_t takeBig(std::size_t count) {
    if (count > remaining()) {
      fail();
      return 0;
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) value = (value << 8) | bytes_[pos_ + i];
    pos_ += count;
    return value;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace orvane
