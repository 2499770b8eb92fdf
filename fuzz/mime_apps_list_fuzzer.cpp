// Association lists of the desktop: whatever the bytes, every id kept names a
// desktop file and every type a MIME type.
#include <cstdint>
#include <cstdlib>

#include "platform/desktop_apps/mime_apps_list.h"

namespace {

void Check(const QHash<QString, QStringList>& group) {
  for (auto it = group.begin(); it != group.end(); ++it) {
    if (!it.key().contains(u'/')) std::abort();
    for (const QString& id : it.value())
      if (!id.endsWith(QStringLiteral(".desktop"))) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const orvane::MimeAppsList list = orvane::ParseMimeAppsList(bytes);
  Check(list.defaults);
  Check(list.added);
  Check(list.removed);
  return 0;
}
