/*
 * Implements the locked picture access of FileList and small lookups over its records.
 */
#include "browser/file_list/file_list.h"

namespace orvane {

PictureInfo FileList::picture(std::size_t i) const {
  // Records share one of the 64 mutexes by index modulo 64, so records 3 and 67 wait on the same
  // lock; the lock only spans the copy.
  std::lock_guard lock(lockOf(i));
  return records_[i].Picture;
}

void FileList::setPicture(std::size_t i, PictureInfo info) {
  std::lock_guard lock(lockOf(i));
  records_[i].Picture = std::move(info);
}

int FindFileByName(const FileList& list, std::string_view name) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].Name == name) return static_cast<int>(i);
  return -1;
}

std::int64_t TotalSize(const FileList& list) {
  std::int64_t total = 0;
  for (const FileRecord& record : list.records()) total += record.Size;
  return total;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  // A folder already ending in '/' gets no second separator; an empty folder yields the bare name.
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace orvane
