// Information files in a Trash, written by any program: any bytes either give
// no entry or a usable path that writes out and reads back unchanged.
#include <QDateTime>
#include <cstdint>
#include <cstdlib>

#include "platform/trash_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::optional<orvane::TrashInfo> info = orvane::ParseTrashInfo(text);
  if (!info) return 0;
  if (info->path.isEmpty() || info->path.contains('\0')) std::abort();
  const auto again = orvane::ParseTrashInfo(orvane::TrashInfoText(info->path, QDateTime::currentDateTime()));
  if (!again || again->path != info->path) std::abort();
  return 0;
}
