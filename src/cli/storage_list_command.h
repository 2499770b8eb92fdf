#pragma once

#include <ostream>
#include <span>

namespace orvane::cli {

// `storage-list FILE`: every stream of a compound file, one line each: its
// path from the root ("/" between storage names, characters below 0x20 as
// \xNN), a tab, its size in bytes.
int RunStorageList(std::span<char* const> args, std::ostream& out, std::ostream& err);

}  // namespace orvane::cli
