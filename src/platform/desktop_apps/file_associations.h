#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/desktop_apps/desktop_entry.h"
#include "platform/desktop_apps/mime_apps_list.h"

namespace orvane {

// Where the desktop keeps its associations, most important first.
struct AssociationFolders {
  QStringList configFolders;       // $XDG_CONFIG_HOME, then $XDG_CONFIG_DIRS
  QStringList applicationFolders;  // $XDG_DATA_HOME/applications, then each of $XDG_DATA_DIRS
  QStringList desktops;            // $XDG_CURRENT_DESKTOP in lower case, for "<desktop>-mimeapps.list"
};
AssociationFolders AssociationFoldersFromEnvironment();

// The association of an extension: its file type and the command that opens it.
struct FileAssociation {
  QString fileType;     // the extension's MIME type; empty when it has none
  QString openCommand;  // the Exec line of the type's default application; empty for none
  QString program;      // the program the Exec line starts, as written there (a name or a path)
};

// The read-only lookup of file associations on the desktop: the MIME type of
// an extension and its default application from the `mimeapps.list` files
// (default applications first, then added associations, less removed ones)
// and the `.desktop` entries that declare the type. Nothing is run. Reads the
// files once, on the first lookup.
class FileAssociations {
 public:
  explicit FileAssociations(AssociationFolders folders);

  FileAssociation Lookup(const QString& extension);

 private:
  struct App {
    QString id;
    DesktopEntry entry;
  };
  void ReadOnce();
  const App* Installed(const QString& id);
  const App* DefaultFor(const QString& mimeType);

  AssociationFolders folders_;
  bool read_ = false;
  std::vector<MimeAppsList> lists_;  // in the order they count
  QHash<QString, std::optional<App>> apps_;  // by id; nothing for an id that gave no entry
  std::vector<QString> declaredOrder_;       // ids of the visible entries, by name
};

// The program's file name of an open command, the way the "Associated with"
// column shows it: the text after the last "/", "\" or ":" in lower case, cut
// after the first ".exe" or, failing that, the first ".dll".
QString ProgramFileName(const QString& program);
// The folder part of the program: its path up to the last "/", or, for a bare
// name, the folder where PATH finds it; empty when it is found nowhere.
QString ProgramFolder(const QString& program);

}  // namespace orvane
