#include "browser/file_list/folder_scan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <thread>
#include <unordered_map>

#include "browser/file_list/dos_file_time.h"
#include "browser/file_list/file_sort.h"
#include "browser/file_list/name_pattern.h"

namespace orvane {
namespace {

constexpr std::size_t kParallelStatFrom = 2048;

// Listed extensions (lower case, without dot) and their table position; the
// first position wins when a kind appears twice.
class KindIndex {
 public:
  explicit KindIndex(const MediaKinds& kinds) {
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      if (!kinds[i].listed || kinds[i].extension.empty()) continue;
      std::string ext = kinds[i].extension;
      for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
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
    if (raw.empty() || raw.size() > 16) return false;
    char lower[16];
    for (std::size_t i = 0; i < raw.size(); ++i) {
      const char c = raw[i];
      lower[i] = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    extLength = raw.size() + 1;
    if (index_.contains(std::string_view(lower, raw.size()))) return true;
    // A search for "*.tif" also found "x.tiff" through its short name.
    return raw.size() > 3 && index_.contains(std::string_view(lower, 3));
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
};

ScanResult Scan(const std::string& folder, const MediaKinds& kinds, const FilterState& filter,
                FileList& list) {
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
  const std::string namePattern = filter.NamePrefix.empty() ? std::string() : filter.NamePrefix + "*";
  std::vector<FileRecord>& records = list.records();
  records.reserve(1000);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name.empty() || name[0] == '.') continue;
    if (entry->d_type == DT_DIR) continue;
    std::size_t extLength = 0;
    if (!index.listed(name, extLength)) continue;
    if (!namePattern.empty() && !MatchesNamePattern(namePattern, name.substr(0, name.size() - extLength)))
      continue;
    records.emplace_back().Name.assign(name);
  }
  // Size and time of each candidate; in a large folder half of them on a
  // second thread, as asking the file system dominates the listing.
  std::vector<char> keep(records.size(), 0);
  const auto statRange = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      struct stat st;
      if (::fstatat(dirFd, records[i].Name.c_str(), &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
      records[i].Size = static_cast<std::int32_t>(static_cast<std::uint32_t>(st.st_size));
      records[i].FileTime = PackDosDateTime(st.st_mtim.tv_sec);
      keep[i] = PassesFilter(filter, records[i].Size, records[i].FileTime);
    }
  };
  const std::size_t n = records.size();
  if (n >= kParallelStatFrom) {
    std::thread helper(statRange, n / 2, n);
    statRange(0, n / 2);
    helper.join();
  } else {
    statRange(0, n);
  }
  ::closedir(dir);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (!keep[i]) continue;
    if (kept != i) records[kept] = std::move(records[i]);
    records[kept].ThumbSlot = static_cast<std::int32_t>(kept);
    result.totalSize += records[kept].Size;
    ++kept;
  }
  records.resize(kept);
  result.count = static_cast<int>(kept);
  return result;
}

}  // namespace

ScanResult ScanFolder(const std::string& folder, const MediaKinds& kinds, const FilterState& filter,
                      FileList& list) {
  const ScanResult result = Scan(folder, kinds, filter, list);
  // No file system here promises name order, so the list is always sorted.
  SortFileList(list, true, kSortByName);
  ResetThumbSlots(list);
  return result;
}

ScanResult ScanFolderInto(const std::string& folder, const MediaKinds& kinds,
                          const FilterState& filter, FileList& list) {
  return Scan(folder, kinds, filter, list);
}

}  // namespace orvane
