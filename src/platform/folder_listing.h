#pragma once

#include <QByteArray>
#include <vector>

namespace orvane {

// The names of a folder's sub-folders (hidden ones and links to folders
// included), in one readdir pass; empty when the folder cannot be read.
std::vector<QByteArray> ListSubfolders(const QByteArray& folder);

// Stops at the first sub-folder, so it costs one directory search at most.
bool HasSubfolders(const QByteArray& folder);

// Case-insensitive, locale-aware order of the names as shown; names that show
// alike keep their byte order.
void SortFolderNames(std::vector<QByteArray>& names);

}  // namespace orvane
