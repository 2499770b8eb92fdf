#pragma once

#include <cstddef>
#include <string>
#include <system_error>
#include <vector>

namespace orvane {

// One file to rename inside the batch's folder.
struct RenameRequest {
  std::string currentName;
  std::string newName;
};

enum class RenameOutcome {
  kRenamed,
  kUnchanged,       // no new name, or the same name
  kTargetExists,    // a file outside the batch holds the new name
  kDuplicateName,   // an earlier row of the batch takes the same new name
  kInvalidName,     // the file system cannot hold the name
  kFailed,          // the system refused (see error): the file keeps its name
};

struct RenameRowResult {
  RenameOutcome outcome = RenameOutcome::kUnchanged;
  std::errc error{};
};

struct RenameReport {
  std::vector<RenameRowResult> rows;  // one per request, in order
  std::size_t renamed = 0;
  std::size_t skipped = 0;            // rows with a new name that kept their old one
  // The first row renamed, or -1.
  long firstRenamed = -1;
};

// Renames the files of `folder` as requested without ever replacing a file.
// New names that are other rows' current names (renumbering a series onto
// itself) are reached through temporary names: those rows first move aside,
// then every row takes its new name. A row that fails keeps its name (or
// gets it back from the temporary one); the rows renamed stay renamed.
RenameReport RunRenameBatch(const std::string& folder, const std::vector<RenameRequest>& requests);

}  // namespace orvane
