/*
 * Works out which installed application opens files with a given extension, and what program it
 * runs. On the first Lookup, FileAssociations reads the mimeapps.list files and `.desktop` entries
 * once. It keeps lists_ in priority order, apps_ by desktop id, and declaredOrder_ as the visible
 * apps sorted by name. Lookup maps the extension to a MIME type and asks DefaultFor about each of
 * its names. DefaultFor checks explicit defaults, then added associations minus removals, then any
 * app declaring the type. ProgramFileName and ProgramFolder take the resulting program apart.
 */
#include "platform/desktop_apps/file_associations.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QMimeDatabase>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>

#include "platform/desktop_apps/desktop_app_list.h"
#include "platform/desktop_apps/exec_line.h"
#include "platform/desktop_apps/xdg_folders.h"

namespace orvane {
namespace {

// Larger files are no association lists or application entries.
constexpr qint64 kMaxFileBytes = 1 << 20;

std::optional<QByteArray> ReadSmallFile(const QString& path) {
  QFile file(path);
  // A missing file reports size 0 and then fails to open. The read is capped, so a file that grows
  // after the size check still yields at most the limit.
  if (file.size() > kMaxFileBytes || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.read(kMaxFileBytes);
}

// The Exec line's program; nothing when the line does not parse.
std::optional<QString> ProgramOfExec(const QString& exec) {
  // A placeholder file name is enough, because only the first argument, the program, is kept.
  const std::optional<QStringList> arguments = ExpandExecLine(exec, QStringLiteral("file"));
  if (!arguments || arguments->isEmpty()) return std::nullopt;
  return arguments->first();
}

}  // namespace

AssociationFolders AssociationFoldersFromEnvironment() {
  AssociationFolders folders;
  folders.configFolders = XdgConfigFolders();
  folders.applicationFolders = ApplicationFolders();
  // Desktop names are lower-cased to build the "<desktop>-mimeapps.list" file names. Empty parts
  // of the colon-separated variable are skipped.
  for (const QString& desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
    folders.desktops << desktop.toLower();
  return folders;
}

FileAssociations::FileAssociations(AssociationFolders folders) : folders_(std::move(folders)) {}

void FileAssociations::ReadOnce() {
  // Data is read at most once per object, so later changes on disk are not seen.
  if (read_) return;
  read_ = true;
  const auto readLists = [this](const QString& folder) {
    QStringList names;
    // Within a folder, desktop-specific lists come before the plain mimeapps.list. All config
    // folders come before the application folders, and this push order is the priority DefaultFor
    // relies on.
    for (const QString& desktop : folders_.desktops) names << desktop + QStringLiteral("-mimeapps.list");
    names << QStringLiteral("mimeapps.list");
    for (const QString& name : names) {
      if (const std::optional<QByteArray> bytes = ReadSmallFile(folder + u'/' + name))
        lists_.push_back(ParseMimeAppsList(*bytes));
    }
  };
  for (const QString& folder : folders_.configFolders) readLists(folder);
  for (const QString& folder : folders_.applicationFolders) readLists(folder);

  const QString locale = QLocale::system().name();
  for (const QString& folder : folders_.applicationFolders) {
    const QDir root(folder);
    QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      // The id of "kde/foo.desktop" is "kde-foo.desktop"; an earlier folder's id hides a later one.
      const QString id = root.relativeFilePath(path).replace(u'/', u'-');
      // apps_ records every id seen, with no value for files that fail to read or parse. The same
      // id in a later folder therefore stays hidden.
      if (apps_.contains(id)) continue;
      std::optional<DesktopEntry> entry;
      if (const std::optional<QByteArray> bytes = ReadSmallFile(path)) entry = ParseDesktopEntry(*bytes, locale);
      if (!entry) {
        apps_.insert(id, std::nullopt);
        continue;
      }
      // Hidden entries are still installed, so explicit defaults can name them, but they are never
      // picked by declared type alone.
      if (!entry->hidden) declaredOrder_.push_back(id);
      apps_.insert(id, App{id, std::move(*entry)});
    }
  }
  std::sort(declaredOrder_.begin(), declaredOrder_.end(), [this](const QString& a, const QString& b) {
    const int byName = apps_[a]->entry.name.compare(apps_[b]->entry.name, Qt::CaseInsensitive);
    // Equal names fall back to comparing ids, so the order is fully determined.
    return byName != 0 ? byName < 0 : a < b;
  });
}

const FileAssociations::App* FileAssociations::Installed(const QString& id) {
  const auto it = apps_.constFind(id);
  // Returns null both for unknown ids and for ids whose file did not parse.
  return it != apps_.constEnd() && it->has_value() ? &**it : nullptr;
}

const FileAssociations::App* FileAssociations::DefaultFor(const QString& mimeType) {
  // The most important list that names an installed default wins. Within a list, ids are tried in
  // their written order.
  for (const MimeAppsList& list : lists_) {
    for (const QString& id : list.defaults.value(mimeType))
      if (const App* app = Installed(id)) return app;
  }
  // A removal counts for its own file and the less important ones.
  QSet<QString> removed;
  // Removals build up while walking from the most to the least important list. A removal therefore
  // hides an id in its own list's added entries and in every later list, but not in earlier ones.
  for (const MimeAppsList& list : lists_) {
    for (const QString& id : list.removed.value(mimeType)) removed.insert(id);
    for (const QString& id : list.added.value(mimeType)) {
      if (removed.contains(id)) continue;
      if (const App* app = Installed(id)) return app;
    }
  }
  // The fallback is the first visible app, by name, that declares the type exactly and was not
  // removed. declaredOrder_ holds only parsed ids, so app is never null here.
  for (const QString& id : declaredOrder_) {
    const App* app = Installed(id);
    if (!removed.contains(id) && app->entry.mimeTypes.contains(mimeType)) return app;
  }
  return nullptr;
}

FileAssociation FileAssociations::Lookup(const QString& extension) {
  FileAssociation association;
  const QMimeDatabase mimes;
  const QMimeType type = mimes.mimeTypeForFile(QStringLiteral("x.") + extension, QMimeDatabase::MatchExtension);
  if (!type.isValid() || type.isDefault()) {
    // An unrecognised extension gets a made-up type and no program. For example, "XYZ" gives
    // "xyzfile".
    association.fileType = extension.toLower() + QStringLiteral("file");
    return association;
  }
  association.fileType = type.name();
  ReadOnce();
  QStringList names{type.name()};
  names << type.aliases();
  // The canonical name is tried first, then each alias. The first name with a default decides,
  // even when that default's Exec line is unusable.
  for (const QString& name : names) {
    const App* app = DefaultFor(name);
    if (!app) continue;
    // A default whose Exec line does not parse opens nothing.
    const std::optional<QString> program = ProgramOfExec(app->entry.exec);
    if (!program) return association;
    association.openCommand = app->entry.exec;
    association.program = *program;
    return association;
  }
  return association;
}

QString ProgramFileName(const QString& program) {
  // The cut is after the last "/", "\" or ":". When none is present, -1 + 1 keeps the whole
  // string. For example, "/usr/bin/Viewer" gives "viewer".
  const qsizetype cut = std::max({program.lastIndexOf(u'/'), program.lastIndexOf(u'\\'), program.lastIndexOf(u':')});
  QString name = program.mid(cut + 1).toLower();
  for (const QString& suffix : {QStringLiteral(".exe"), QStringLiteral(".dll")}) {
    // Anything after the first ".exe" or ".dll" is dropped. For example, "app.exe,1" gives
    // "app.exe".
    const qsizetype at = name.indexOf(suffix);
    if (at >= 0) return name.left(at + suffix.size());
  }
  return name;
}

QString ProgramFolder(const QString& program) {
  if (program.isEmpty()) return {};
  QString path = program;
  // A bare program name is looked up on PATH. If it is not found, the path is empty and so is the
  // result.
  if (!program.contains(u'/')) path = QStandardPaths::findExecutable(program);
  const qsizetype slash = path.lastIndexOf(u'/');
  // A program directly in the root folder yields "/" rather than an empty string.
  return slash < 0 ? QString() : path.left(slash == 0 ? 1 : slash);
}

}  // namespace orvane
