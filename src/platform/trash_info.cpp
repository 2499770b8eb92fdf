/*
 * Writes and reads the small text files kept beside trashed entries. TrashInfoText builds a
 * "[Trash Info]" group with a percent-encoded Path and a local DeletionDate. ParseTrashInfo reads
 * lines back, takes keys only from that group, and returns a path only after UsablePath accepts
 * it.
 */
#include "platform/trash_info.h"

#include <QList>

namespace orvane {
namespace {

const QByteArray kGroup = "[Trash Info]";

bool UsablePath(const QByteArray& path) {
  if (path.isEmpty() || path.contains('\0')) return false;
  // Splitting "a/../b" gives "a", "..", "b", so it is refused, while a name such as "..x" passes.
  for (const QByteArray& part : path.split('/'))
    if (part == "..") return false;
  return true;
}

}  // namespace

QByteArray TrashInfoText(const QByteArray& path, const QDateTime& deleted) {
  // Slashes stay literal so the folders remain readable; other reserved and non-ASCII bytes become
  // %XX escapes.
  return kGroup + "\nPath=" + path.toPercentEncoding("/") + "\nDeletionDate=" +
         deleted.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() + '\n';
}

std::optional<TrashInfo> ParseTrashInfo(const QByteArray& text) {
  TrashInfo info;
  bool inGroup = false;
  bool sawPath = false;
  for (QByteArray line : text.split('\n')) {
    // Handles files with CRLF line ends.
    if (line.endsWith('\r')) line.chop(1);
    if (line.startsWith('[')) {
      // Every header line switches the group, so keys under any later group are ignored until
      // "[Trash Info]" appears again.
      inGroup = line == kGroup;
      continue;
    }
    if (!inGroup) continue;
    const qsizetype equals = line.indexOf('=');
    // Skips lines without '=' and lines whose key would be empty, such as "=x".
    if (equals <= 0) continue;
    const QByteArray key = line.left(equals).trimmed();
    const QByteArray value = line.mid(equals + 1).trimmed();
    // The first of a doubled key counts, as other readers of these files do.
    if (key == "Path" && !sawPath) {
      info.path = QByteArray::fromPercentEncoding(value);
      sawPath = true;
    } else if (key == "DeletionDate" && info.deletionDate.isEmpty()) {
      info.deletionDate = value;
    }
  }
  // The check runs on the decoded path, so an encoded "%2E%2E" component is refused as "..".
  if (!sawPath || !UsablePath(info.path)) return std::nullopt;
  return info;
}

}  // namespace orvane
