/*
 * Frames messages with a 4-byte little-endian length and splits an incoming byte stream back into
 * them. The reader buffers appended bytes until next() finds a complete frame at the front. One
 * oversized length shuts it down for good.
 */
#include "common/message_frame.h"

#include "common/byte_reader.h"

namespace orvane {

std::string EncodeMessageFrame(std::string_view message) {
  const auto size = static_cast<std::uint32_t>(message.size());
  std::string frame;
  frame.reserve(4 + message.size());
  // Writes the lowest byte first. Example: a 2-byte message begins with 02 00 00 00.
  for (int i = 0; i < 4; ++i) frame.push_back(static_cast<char>((size >> (8 * i)) & 0xFF));
  frame.append(message);
  return frame;
}

void MessageFrameReader::append(std::span<const std::uint8_t> bytes) {
  if (failed_) return;
  buffer_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::optional<std::string> MessageFrameReader::next() {
  if (failed_) return std::nullopt;
  ByteReader reader(buffer_.data(), buffer_.size());
  // Nothing is consumed until the length and then the whole body are buffered. Call next() until
  // it returns nothing to drain every complete frame.
  const std::uint32_t length = reader.u32le();
  if (!reader.ok()) return std::nullopt;
  if (length > maxMessageBytes_) {
    // Once failed, append() and next() both do nothing from then on.
    failed_ = true;
    buffer_.clear();
    return std::nullopt;
  }
  if (reader.remaining() < length) return std::nullopt;
  std::string message = buffer_.substr(4, length);
  // A zero length gives an empty message and removes just the four length bytes.
  buffer_.erase(0, 4 + std::size_t{length});
  return message;
}

}  // namespace orvane
