/*
 * Gives tests two byte-path tree walks. RemoveTree deletes a path and everything below it; it
 * opens each folder to mode 0700 first so locked folders can be emptied, and it reads all names
 * before recursing so no folder is modified while still open. TreeOf returns a sorted listing of
 * relative paths built by Collect.
 */
#include "platform/scratch_folder.h"

#include <dirent.h>

#include <algorithm>

namespace orvane::testing {
namespace {

// lstat keeps links from being followed, so a link to a folder is listed as a plain entry; if
// lstat fails, the entry is treated as a file.
void Collect(const QByteArray& root, const QByteArray& relative, std::vector<std::string>* out) {
  const QByteArray folder = relative.isEmpty() ? root : JoinPath(root, relative);
  DIR* dir = ::opendir(folder.constData());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name == "." || name == "..") continue;
    const QByteArray child = relative.isEmpty() ? name : relative + '/' + name;
    struct stat st {};
    ::lstat(JoinPath(root, child).constData(), &st);
    // The trailing '/' marks a folder before its contents are walked.
    if (S_ISDIR(st.st_mode)) {
      out->push_back(child.toStdString() + '/');
      Collect(root, child, out);
    } else {
      out->push_back(child.toStdString());
    }
  }
  ::closedir(dir);
}

}  // namespace

void RemoveTree(const QByteArray& path) {
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0) return;
  if (!S_ISDIR(st.st_mode)) {
    ::unlink(path.constData());
    return;
  }
  ::chmod(path.constData(), 0700);
  if (DIR* dir = ::opendir(path.constData())) {
    std::vector<QByteArray> names;
    while (const dirent* entry = ::readdir(dir)) {
      const QByteArray name(entry->d_name);
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    for (const QByteArray& name : names) RemoveTree(JoinPath(path, name));
  }
  ::rmdir(path.constData());
}

std::vector<std::string> TreeOf(const QByteArray& folder) {
  std::vector<std::string> out;
  Collect(folder, {}, &out);
  // readdir gives no fixed order, so sorting makes listings comparable between runs.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace orvane::testing
