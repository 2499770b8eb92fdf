#pragma once

#include <cstdint>
#include <string>

#include "browser/file_list/file_filter.h"
#include "browser/file_list/file_list.h"
#include "browser/file_list/media_kinds.h"

namespace orvane {

struct ScanResult {
  int count = 0;
  std::int64_t totalSize = 0;
};

// Lists the folder's files of the listed media kinds that pass the filter,
// in one directory pass, sorted ascending by name, each ThumbSlot equal to its
// position. Extensions and the name filter match without regard to case; a
// kind of three letters also takes longer extensions that begin with it
// ("tif" lists ".tiff"), as searches for "*.tif" always did. Hidden (dot)
// files and anything that is not a regular file are left out. A folder that
// cannot be read gives an empty list.
ScanResult ScanFolder(const std::string& folder, const MediaKinds& kinds, const FilterState& filter,
                      FileList& list);

// The same scan into a separate list, in directory order (used to compare a
// fresh listing with the shown one).
ScanResult ScanFolderInto(const std::string& folder, const MediaKinds& kinds,
                          const FilterState& filter, FileList& list);

}  // namespace orvane
