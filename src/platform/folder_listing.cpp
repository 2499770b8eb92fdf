/*
 * Lists the sub-folders of a folder and sorts folder names for display. Both listing functions
 * share one readdir walk that passes each sub-folder name to a callback until it returns false;
 * HasSubfolders stops at the first name. Sorting compares collator keys built once per name, with
 * byte order breaking ties.
 */
#include "platform/folder_listing.h"

#include <QCollator>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <numeric>
#include <sys/stat.h>

namespace orvane {
namespace {

bool IsDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// d_type answers most entries without a system call. Links and unknown types are stat'd following
// links, relative to the open folder, so a link to a folder counts as a sub-folder.
bool IsFolderEntry(DIR* dir, const dirent* entry) {
  if (entry->d_type == DT_DIR) return true;
  if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) return false;
  struct stat st {};
  return ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

// Calls `take` with each sub-folder name until it returns false.
template <typename Take>
void ForEachSubfolder(const QByteArray& folder, Take take) {
  DIR* dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    if (IsDotOrDotDot(entry->d_name) || !IsFolderEntry(dir, entry)) continue;
    if (!take(entry->d_name)) break;
  }
  ::closedir(dir);
}

}  // namespace

std::vector<QByteArray> ListSubfolders(const QByteArray& folder) {
  std::vector<QByteArray> names;
  // An empty path yields no names instead of listing the current folder.
  if (folder.isEmpty()) return names;
  ForEachSubfolder(folder, [&](const char* name) {
    names.emplace_back(name);
    return true;
  });
  return names;
}

bool HasSubfolders(const QByteArray& folder) {
  bool found = false;
  if (folder.isEmpty()) return false;
  ForEachSubfolder(folder, [&](const char*) {
    found = true;
    return false;
  });
  return found;
}

void SortFolderNames(std::vector<QByteArray>& names) {
  // Qt's collator compares the C locale byte for byte, case included; such a
  // system still gets the case-blind order, by the rules of plain English.
  const QLocale system = QLocale::system();
  // Keys are built once per name instead of on every comparison.
  QCollator collator(system.language() == QLocale::C ? QLocale(QLocale::English) : system);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::vector<QCollatorSortKey> keys;
  keys.reserve(names.size());
  for (const QByteArray& name : names) keys.push_back(collator.sortKey(QFile::decodeName(name)));
  std::vector<std::size_t> order(names.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Sorts indexes, so names and keys stay paired. Names the collator finds equal keep byte order:
  // "A" comes before "a".
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const int c = keys[a].compare(keys[b]);
    return c != 0 ? c < 0 : names[a] < names[b];
  });
  std::vector<QByteArray> sorted;
  sorted.reserve(names.size());
  for (std::size_t i : order) sorted.push_back(std::move(names[i]));
  names = std::move(sorted);
}

}  // namespace orvane
