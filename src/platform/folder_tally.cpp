/*
 * Counts files, folders and regular-file bytes below a folder using an explicit stack of folders
 * instead of recursion, so deep trees cannot overflow the call stack. Links are counted as files
 * and never followed, and folders that cannot be opened are counted as unreadable.
 */
#include "platform/folder_tally.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <vector>

#include "platform/path_helpers.h"

namespace orvane {

FolderTally TallyFolder(const QByteArray& folder, const std::atomic<bool>& stop,
                        const std::function<void(const FolderTally&)>& report) {
  constexpr qint64 kReportEvery = 4096;
  FolderTally tally;
  std::vector<QByteArray> pending = {folder};
  qint64 seen = 0;
  // `stop` is checked per folder and per entry, so a stop request ends the walk quickly.
  while (!pending.empty() && !stop.load(std::memory_order_relaxed)) {
    const QByteArray current = std::move(pending.back());
    pending.pop_back();
    DIR* dir = ::opendir(current.constData());
    if (!dir) {
      ++tally.unreadable;
      continue;
    }
    while (const dirent* entry = ::readdir(dir)) {
      const QByteArray name(entry->d_name);
      if (name == "." || name == "..") continue;
      struct stat st {};
      // Entries that vanish or cannot be stat'd are skipped without being counted.
      if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (S_ISDIR(st.st_mode)) {
        ++tally.folders;
        pending.push_back(JoinPath(current, name));
      } else {
        ++tally.files;
        if (S_ISREG(st.st_mode)) tally.bytes += st.st_size;
      }
      // With `kReportEvery` at 4096, `report` is called at the 4096th, 8192nd and later entries,
      // never at the end.
      if (report && ++seen % kReportEvery == 0) report(tally);
      if (stop.load(std::memory_order_relaxed)) break;
    }
    ::closedir(dir);
  }
  return tally;
}

}  // namespace orvane
