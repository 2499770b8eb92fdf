/*
 * Small helpers for byte-string paths: joining, splitting, trimming, containment and existence
 * tests. All of them work on the text alone, except the ones that stat the path.
 */
#include "platform/path_helpers.h"

#include <sys/stat.h>

namespace orvane {

// Adds a separator only when needed: ("/", "a") gives "/a" and ("/x", "a") gives "/x/a".
QByteArray JoinPath(const QByteArray& folder, const QByteArray& name) {
  if (folder.isEmpty()) return name;
  if (folder.endsWith('/')) return folder + name;
  return folder + '/' + name;
}

// Trailing separators are ignored: "/a/b/" gives "b", and "/" gives "/".
QByteArray FileNameOf(const QByteArray& path) {
  const QByteArray trimmed = WithoutTrailingSeparator(path);
  const qsizetype slash = trimmed.lastIndexOf('/');
  return slash < 0 ? trimmed : trimmed.mid(slash + 1);
}

// "/a" gives "/", "a/b" gives "a", and a bare "a" gives an empty path.
QByteArray FolderOf(const QByteArray& path) {
  const QByteArray trimmed = WithoutTrailingSeparator(path);
  const qsizetype slash = trimmed.lastIndexOf('/');
  if (slash < 0) return {};
  if (slash == 0) return "/";
  return trimmed.left(slash);
}

QByteArray WithoutTrailingSeparator(QByteArray path) {
  while (path.size() > 1 && path.endsWith('/')) path.chop(1);
  return path;
}

// Containment is by whole components: "/a/b" is inside "/a" but "/ab" is not, and a path counts as
// inside itself. Since p starts with f and differs from it, p is longer, so the index f.size() is
// in range.
bool IsPathInside(const QByteArray& path, const QByteArray& folder) {
  const QByteArray p = WithoutTrailingSeparator(path);
  const QByteArray f = WithoutTrailingSeparator(folder);
  if (f.isEmpty() || p.isEmpty()) return false;
  if (p == f) return true;
  if (f == "/") return p.startsWith('/');
  return p.startsWith(f) && p.at(f.size()) == '/';
}

bool IsExistingFolder(const QByteArray& path) {
  struct stat st {};
  return !path.isEmpty() && ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsExistingFile(const QByteArray& path) {
  struct stat st {};
  return !path.isEmpty() && ::stat(path.constData(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// Returns 0 for a missing path, a non-regular file or one without the owner's write bit. Otherwise
// only the low 32 bits of the size are kept: a size of 2^32 + 5 gives 5.
std::uint32_t PlainFileSize(const QByteArray& path) {
  struct stat st {};
  if (path.isEmpty() || ::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  // The owner's write bit plays the read-only attribute (root may write anyway).
  if ((st.st_mode & S_IWUSR) == 0) return 0;
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(st.st_size) & 0xFFFFFFFFu);
}

// Accepts one path component only: not empty, not "." or "..", with no separator and no NUL byte.
bool IsValidComponentName(const QByteArray& name) {
  return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') &&
         !name.contains('\0');
}

}  // namespace orvane
