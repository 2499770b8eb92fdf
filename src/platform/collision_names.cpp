/*
 * Builds numbered names for copies that must not overwrite an existing entry, and finds the first
 * such name not yet present in a folder.
 */
#include "platform/collision_names.h"

#include <sys/stat.h>

#include "platform/path_helpers.h"

namespace orvane {

QByteArray CollisionName(const QByteArray& name, int n, bool isFolder) {
  const QByteArray suffix = " (" + QByteArray::number(n) + ')';
  // Folder names are never split at a dot. A name whose only dot is at index 0, or that has no
  // dot, gets the suffix at its end.
  const qsizetype dot = isFolder ? -1 : name.lastIndexOf('.');
  if (dot <= 0) return name + suffix;
  return name.left(dot) + suffix + name.mid(dot);
}

std::optional<QByteArray> FreeCollisionName(const QByteArray& folder, const QByteArray& name,
                                            bool isFolder) {
  for (int n = 2; n < 100000; ++n) {
    const QByteArray candidate = CollisionName(name, n, isFolder);
    struct stat st {};
    // lstat means a dangling symlink still counts as taken. The search gives up after n = 99999.
    if (::lstat(JoinPath(folder, candidate).constData(), &st) != 0) return candidate;
  }
  return std::nullopt;
}

}  // namespace orvane
