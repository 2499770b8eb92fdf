/*
 * Gives per-record access to a file list, plus two scans over it and a path join. Picture info is
 * read and written under the lock that lockOf gives for that record's index, so a reader and a
 * writer of one record do not overlap. The other functions take no lock.
 */
#include "browser/file_store.h"

namespace orvane {

PictureInfo TFileStoreRec::picture(std::size_t i) const {
  std::lock_guard lock(lockOf(i));
  return records_[i].Picture;
}

void TFileStoreRec::setPicture(std::size_t i, PictureInfo info) {
  std::lock_guard lock(lockOf(i));
  records_[i].Picture = std::move(info);
}

int FindFileByName(const TFileStoreRec& list, std::string_view name) {
  // This is a linear search that returns the first record whose name matches exactly, or -1 when
  // none does.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].Name == name) return static_cast<int>(i);
  return -1;
}

std::int64_t TotalSize(const TFileStoreRec& list) {
  std::int64_t total = 0;
  for (const TFileStore& record : list.records()) total += record.Size;
  return total;
}

// A slash is added only when needed: "/pics" and "/pics/" both give "/pics/a.jpg", and an empty
// folder gives the bare name.
std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace orvane
