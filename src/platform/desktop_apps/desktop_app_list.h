#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/desktop_apps/desktop_entry.h"

namespace orvane {

// An application that can open a file, as the Open With chooser lists it.
struct DesktopApp {
  QString id;    // the desktop file id, e.g. "org.example.Viewer.desktop"
  QString path;  // where its `.desktop` file lies
  DesktopEntry entry;
};

// The folders holding `.desktop` files, most important first:
// $XDG_DATA_HOME/applications, then each of $XDG_DATA_DIRS.
QStringList ApplicationFolders();

// The visible applications in `folders` that declare one of `mimeTypes`
// (the file's type and the types it inherits from), sorted by name. An id
// found in an earlier folder hides the same id further down.
std::vector<DesktopApp> ApplicationsForMimeTypes(const QStringList& folders, const QStringList& mimeTypes);

// The file's MIME type followed by the types it inherits from.
QStringList MimeTypesOfFile(const QString& file);

}  // namespace orvane
