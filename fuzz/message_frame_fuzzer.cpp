// The hand-off message reader: the first byte picks the chunk size the rest
// arrives in; every message it yields is within the limit and re-encodes to
// the bytes it was read from.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/message_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  constexpr std::size_t kLimit = 4096;
  const std::size_t chunk = std::size_t{data[0]} + 1;
  const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);
  orvane::MessageFrameReader reader(kLimit);
  std::string consumed;
  for (std::size_t at = 0; at < stream.size(); at += chunk) {
    reader.append(stream.substr(at, chunk));
    while (auto message = reader.next()) {
      if (message->size() > kLimit) std::abort();
      consumed += orvane::EncodeMessageFrame(*message);
    }
  }
  if (stream.substr(0, consumed.size()) != consumed) std::abort();
  if (!reader.failed() && consumed.size() + reader.pending() != stream.size()) std::abort();
  return 0;
}
