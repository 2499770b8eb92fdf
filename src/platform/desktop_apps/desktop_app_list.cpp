/*
 * Finds the installed applications that can open a file type, for the Open With chooser.
 * MimeTypesOfFile widens a file to its type, aliases and ancestors. ApplicationsForMimeTypes scans
 * the folders from ApplicationFolders, parses each entry and keeps the visible ones that declare
 * any of those types.
 */
#include "platform/desktop_apps/desktop_app_list.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QMimeDatabase>
#include <QSet>
#include <algorithm>

#include "platform/desktop_apps/xdg_folders.h"

namespace orvane {
namespace {

// A `.desktop` file larger than this is not an application entry.
constexpr qint64 kMaxEntryBytes = 1 << 20;

}  // namespace

QStringList ApplicationFolders() {
  QStringList folders;
  for (const QString& dir : XdgDataFolders()) folders << dir + QStringLiteral("/applications");
  return folders;
}

std::vector<DesktopApp> ApplicationsForMimeTypes(const QStringList& folders, const QStringList& mimeTypes) {
  const QString locale = QLocale::system().name();
  QSet<QString> seen;
  std::vector<DesktopApp> apps;
  for (const QString& folder : folders) {
    const QDir root(folder);
    QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      // The id of "kde/foo.desktop" is "kde-foo.desktop".
      const QString id = root.relativeFilePath(path).replace(u'/', u'-');
      // An id is marked seen before its file is parsed. An earlier folder's id therefore hides a
      // later one even when the earlier file is too large, unreadable, hidden or not a valid
      // application.
      if (seen.contains(id)) continue;
      seen.insert(id);
      QFile file(path);
      // The size is checked before opening, so oversized files are never read.
      if (file.size() > kMaxEntryBytes || !file.open(QIODevice::ReadOnly)) continue;
      std::optional<DesktopEntry> entry = ParseDesktopEntry(file.readAll(), locale);
      if (!entry || entry->hidden) continue;
      const bool fits = std::any_of(mimeTypes.begin(), mimeTypes.end(),
                                    [&](const QString& type) { return entry->mimeTypes.contains(type); });
      if (fits) apps.push_back(DesktopApp{id, path, std::move(*entry)});
    }
  }
  // Sorted case-insensitively by display name. std::sort is not stable, so equal names have no
  // defined order.
  std::sort(apps.begin(), apps.end(), [](const DesktopApp& a, const DesktopApp& b) {
    return a.entry.name.compare(b.entry.name, Qt::CaseInsensitive) < 0;
  });
  return apps;
}

QStringList MimeTypesOfFile(const QString& file) {
  const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
  QStringList types{type.name()};
  // Aliases come before ancestors, so the exact type and its other names are matched ahead of the
  // broader parent types.
  types << type.aliases() << type.allAncestors();
  return types;
}

}  // namespace orvane
