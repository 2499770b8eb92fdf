// The settings file reader: any bytes either fail to parse or give a tree
// that writes out and reads back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/settings_file/reg_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto tree = orvane::ParseRegText(text);
  if (!tree) return 0;
  const std::string written = orvane::FormatRegText(*tree);
  auto again = orvane::ParseRegText(written);
  if (!again || !(*again == *tree)) std::abort();
  if (orvane::FormatRegText(*again) != written) std::abort();
  return 0;
}
