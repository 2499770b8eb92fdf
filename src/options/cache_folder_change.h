#pragma once

#include <string>
#include <string_view>

#include "common/result.h"
#include "platform/file_operation_types.h"

namespace orvane {

// The older single-file cache, which only follows the cache folder around.
inline constexpr std::string_view kLegacyCacheFileName = "IMB950.TDB";

// Why a folder cannot become the cache folder, in words for the user.
struct CacheFolderRefusal {
  std::string reason;
};

// Makes `folder` ready to hold the cache: an existing folder, or one made
// when only its last level is missing, into which a file can be written.
Status<CacheFolderRefusal> PrepareCacheFolder(const std::string& folder);

// Moves "IMB950.TDB" from the old cache folder into the new one: copied
// through a temporary file, flushed to the disk and compared before the old
// file goes. Nothing happens without an old file; a new folder that holds
// one already keeps it and the old one stays. On failure the old file is
// untouched and nothing is left in the new folder.
Status<CacheFolderRefusal> MoveLegacyCacheFile(const std::string& fromFolder, const std::string& toFolder,
                                               const WriteFunction& write = {});

// Whether two spellings name the same folder (trailing separators aside).
bool SameFolder(const std::string& a, const std::string& b);

}  // namespace orvane
