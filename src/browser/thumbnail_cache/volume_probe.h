#pragma once

#include <string>

namespace orvane {

// Whether a folder lies on an optical disc (iso9660 or udf), where a cache
// file carried by the folder is read as it is.
bool IsOnOpticalDisc(const std::string& folder);

// The mount point of the volume holding `path` (the longest mount point that
// is a prefix of it), or "/" when the mount table cannot be read.
std::string VolumeRoot(const std::string& path);

}  // namespace orvane
