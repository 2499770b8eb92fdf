#pragma once

#include <string>
#include <system_error>

#include "common/result.h"

namespace orvane {

// Renames `from` to `to` only when nothing is at `to`; an existing `to` is
// never replaced (kFileExists). Uses the kernel's no-replace rename, and on
// file systems without it a hard link followed by removing the old name.
Status<std::errc> RenameNoReplace(const std::string& from, const std::string& to);

// The hard-link way alone, for file systems without the no-replace rename.
Status<std::errc> RenameByLink(const std::string& from, const std::string& to);

}  // namespace orvane
