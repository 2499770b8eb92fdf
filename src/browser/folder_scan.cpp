/*
 * Lists the regular files of one folder whose extensions belong to listed media kinds and that
 * pass the filter. KindIndex turns the kind table into a lower-case lookup. Scan reads the
 * directory, checks each name against that lookup and the name prefix, stats the file, and appends
 * a record. ScanFolder then sorts by name and renumbers the thumbnail slots, while ScanFolderInto
 * keeps directory order.
 */
#include "browser/folder_scan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <unordered_map>

#include "browser/dos_file_time.h"
#include "browser/file_sort.h"
#include "browser/name_pattern.h"

namespace orvane {
namespace {

// Listed extensions (lower case, without dot) and their table position; the
// first position wins when a kind appears twice.
class KindIndex {
 public:
  explicit KindIndex(const MediaKinds& kinds) {
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      if (!kinds[i].listed || kinds[i].extension.empty()) continue;
      std::string ext = kinds[i].extension;
      for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
      // emplace leaves an existing key alone, so a repeated extension keeps its earliest table
      // position.
      index_.emplace(std::move(ext), i);
    }
  }

  bool empty() const { return index_.empty(); }

  // Whether a name's extension (after the last dot) is listed; sets the
  // length of the extension with its dot.
  bool listed(std::string_view name, std::size_t& extLength) const {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view raw = name.substr(dot + 1);
    // Extensions longer than 16 characters are never listed, and the limit keeps the copy inside
    // lower.
    if (raw.empty() || raw.size() > 16) return false;
    char lower[16];
    for (std::size_t i = 0; i < raw.size(); ++i) {
      const char c = raw[i];
      lower[i] = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    // For example, "x.TIFF" gives raw "TIFF", lower "tiff" and extLength 5. When only "tif" is
    // listed, the first lookup fails and the three-letter prefix matches.
    extLength = raw.size() + 1;
    if (index_.contains(std::string_view(lower, raw.size()))) return true;
    // A search for "*.tif" also found "x.tiff" through its short name.
    return raw.size() > 3 && index_.contains(std::string_view(lower, 3));
  }

 private:
  // is_transparent together with std::equal_to<> lets contains take a string_view without building
  // a std::string.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
};

ScanResult Scan(const std::string& folder, const MediaKinds& kinds, const FilterState& filter,
                TFileStoreRec& list) {
  // The list is cleared first, so every early return leaves it empty with a zero result.
  list.clear();
  ScanResult result;
  const KindIndex index(kinds);
  if (index.empty()) return result;
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return result;
  DIR* dir = ::fdopendir(dirFd);
  if (!dir) {
    ::close(dirFd);
    return result;
  }
  // The prefix is matched against the name without its extension. For example, prefix "img"
  // becomes "img*", and "img01.jpg" is tested as "img01".
  const std::string namePattern = filter.NamePrefix.empty() ? std::string() : filter.NamePrefix + "*";
  std::vector<TFileStore>& records = list.records();
  records.reserve(1000);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name.empty() || name[0] == '.') continue;
    // Directories that d_type reports are dropped here without a stat. Other entries reach
    // fstatat, which follows links, and only regular files are kept.
    if (entry->d_type == DT_DIR) continue;
    std::size_t extLength = 0;
    if (!index.listed(name, extLength)) continue;
    if (!namePattern.empty() && !MatchesNamePattern(namePattern, name.substr(0, name.size() - extLength)))
      continue;
    struct stat st;
    if (::fstatat(dirFd, entry->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
    const auto size = static_cast<std::int32_t>(static_cast<std::uint32_t>(st.st_size));
    const std::int32_t fileTime = PackDosDateTime(st.st_mtim.tv_sec);
    if (!PassesFilter(filter, size, fileTime)) continue;
    TFileStore record;
    record.Name.assign(name);
    record.Size = size;
    record.FileTime = fileTime;
    // The slot is the position in directory order, before any sort.
    record.ThumbSlot = static_cast<std::int32_t>(records.size());
    records.push_back(std::move(record));
    result.totalSize += size;
  }
  ::closedir(dir);
  records.shrink_to_fit();
  result.count = static_cast<int>(records.size());
  return result;
}

}  // namespace

ScanResult ScanFolder(const std::string& folder, const MediaKinds& kinds, const FilterState& filter,
                      TFileStoreRec& list) {
  const ScanResult result = Scan(folder, kinds, filter, list);
  // No file system here promises name order, so the list is always sorted.
  SortFileList(list, true, kSortByName);
  ResetThumbSlots(list);
  return result;
}

// Directory order is kept because a caller that only compares listings needs no sort.
ScanResult ScanFolderInto(const std::string& folder, const MediaKinds& kinds,
                          const FilterState& filter, TFileStoreRec& list) {
  return Scan(folder, kinds, filter, list);
}

}  // namespace orvane
