#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvane {

// Length-prefixed messages over a byte stream: a 32-bit little-endian length,
// then that many bytes. Used for the hand-off between program instances.
std::string EncodeMessageFrame(std::string_view message);

// Collects bytes as they arrive and yields each whole message. A length above
// the reader's limit fails the reader for good: the sender is not one of ours.
class MessageFrameReader {
 public:
  explicit MessageFrameReader(std::size_t maxMessageBytes) : maxMessageBytes_(maxMessageBytes) {}

  void append(std::span<const std::uint8_t> bytes);
  void append(std::string_view bytes) {
    append(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  }

  // The next whole message, if one has arrived.
  std::optional<std::string> next();

  bool failed() const { return failed_; }
  // Bytes of a message that has begun but not ended.
  std::size_t pending() const { return buffer_.size(); }

 private:
  std::size_t maxMessageBytes_;
  std::string buffer_;
  bool failed_ = false;
};

}  // namespace orvane
