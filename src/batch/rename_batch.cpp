#include "batch/rename_batch.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <filesystem>
#include <set>

#include "batch/no_replace_rename.h"
#include "common/result.h"

namespace orvane {
namespace {

bool IsValidName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos && name.size() <= NAME_MAX;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

// Moves `path` to a fresh hidden name in `folder` and returns that path.
Result<std::string, std::errc> MoveAside(const std::string& folder, const std::string& path) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string aside = folder + "/.orvane-rename-" + std::to_string(::getpid()) + "-" +
                              std::to_string(counter++);
    const auto moved = RenameNoReplace(path, aside);
    if (moved) return aside;
    if (moved.error() != std::errc::file_exists) return Fail(moved.error());
  }
  return Fail(std::errc::file_exists);
}

}  // namespace

RenameReport RunRenameBatch(const std::string& folder, const std::vector<RenameRequest>& requests) {
  RenameReport report;
  report.rows.resize(requests.size());
  const auto pathOf = [&](const std::string& name) { return folder + "/" + name; };

  // Which rows take part, and which of their names the batch itself frees.
  std::vector<bool> taking(requests.size(), false);
  std::set<std::string> takenNames;
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const RenameRequest& r = requests[i];
    RenameRowResult& row = report.rows[i];
    if (r.newName.empty() || r.newName == r.currentName) continue;
    if (!IsValidName(r.newName)) {
      row.outcome = RenameOutcome::kInvalidName;
    } else if (!takenNames.insert(r.newName).second) {
      row.outcome = RenameOutcome::kDuplicateName;
    } else {
      taking[i] = true;
    }
  }
  // A row whose new name is held by a file that stays (outside the batch, or
  // a row that is refused) is refused too; refusals can chain along a series.
  std::vector<bool> targetExists(requests.size(), false);
  for (std::size_t i = 0; i < requests.size(); ++i) {
    if (taking[i]) targetExists[i] = Exists(pathOf(requests[i].newName));
  }
  for (bool changed = true; changed;) {
    changed = false;
    std::set<std::string> movingFrom;
    for (std::size_t i = 0; i < requests.size(); ++i) {
      if (taking[i]) movingFrom.insert(requests[i].currentName);
    }
    for (std::size_t i = 0; i < requests.size(); ++i) {
      if (taking[i] && targetExists[i] && !movingFrom.contains(requests[i].newName)) {
        taking[i] = false;
        report.rows[i].outcome = RenameOutcome::kTargetExists;
        changed = true;
      }
    }
  }

  // First phase: rows whose names other rows take step aside.
  std::vector<std::string> from(requests.size());
  for (std::size_t i = 0; i < requests.size(); ++i) {
    if (!taking[i]) continue;
    from[i] = pathOf(requests[i].currentName);
    if (!takenNames.contains(requests[i].currentName)) continue;
    auto aside = MoveAside(folder, from[i]);
    if (aside) {
      from[i] = *aside;
    } else {
      taking[i] = false;
      report.rows[i] = {RenameOutcome::kFailed, aside.error()};
    }
  }

  // Second phase: every row to its new name; a row that cannot goes back.
  for (std::size_t i = 0; i < requests.size(); ++i) {
    if (!taking[i]) continue;
    RenameRowResult& row = report.rows[i];
    const auto renamed = RenameNoReplace(from[i], pathOf(requests[i].newName));
    if (renamed) {
      row.outcome = RenameOutcome::kRenamed;
      if (report.firstRenamed < 0) report.firstRenamed = static_cast<long>(i);
      continue;
    }
    row = {renamed.error() == std::errc::file_exists ? RenameOutcome::kTargetExists : RenameOutcome::kFailed,
           renamed.error()};
    const std::string home = pathOf(requests[i].currentName);
    if (from[i] != home && !RenameNoReplace(from[i], home)) {
      // Its old name was taken meanwhile: keep the file under a visible name rather than a hidden one.
      const std::filesystem::path original(requests[i].currentName);
      for (int n = 2; n < 1000; ++n) {
        const std::string name = original.stem().string() + " (" + std::to_string(n) + ")" +
                                 original.extension().string();
        if (RenameNoReplace(from[i], pathOf(name))) break;
      }
    }
  }

  for (const RenameRowResult& row : report.rows) {
    if (row.outcome == RenameOutcome::kRenamed) {
      ++report.renamed;
    } else if (row.outcome != RenameOutcome::kUnchanged) {
      ++report.skipped;
    }
  }
  return report;
}

}  // namespace orvane
