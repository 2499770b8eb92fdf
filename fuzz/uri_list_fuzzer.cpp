// Dropped text/uri-list from other programs: every path read is absolute, and
// writing the paths back out reads back the same list.
#include <cstdint>
#include <cstdlib>

#include "navigation/uri_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray list(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QList<QByteArray> paths = orvane::DecodeUriList(list);
  for (const QByteArray& path : paths) {
    if (!path.startsWith('/')) std::abort();
  }
  if (orvane::DecodeUriList(orvane::EncodeUriList(paths)) != paths) std::abort();
  return 0;
}
