#pragma once

#include <QStringList>

namespace orvane {

// The base folders of the XDG layout, the user's first, each from its
// environment variable or the layout's default when that is unset or empty.
QStringList XdgConfigFolders();  // $XDG_CONFIG_HOME, then $XDG_CONFIG_DIRS
QStringList XdgDataFolders();    // $XDG_DATA_HOME, then $XDG_DATA_DIRS

}  // namespace orvane
