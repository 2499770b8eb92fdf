#pragma once

#include <string>
#include <system_error>

#include "common/result.h"

namespace orvane {

// What the output location fields show for "the source's folder".
inline constexpr const char* kSameAsSource = "< Same as source >";

// The folder outputs go to: the field's folder, or the source folder when
// the field says "same as source" or is empty.
std::string OutputFolderOf(const std::string& fieldText, const std::string& sourceFolder);

// Makes sure outputs can be written to `folder`: creates it (one level) when
// missing and checks it is a writable folder. The error is the system's.
Status<std::errc> PrepareOutputFolder(const std::string& folder);

}  // namespace orvane
