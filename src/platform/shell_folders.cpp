/*
 * Maps the known special folder kinds to paths from Qt's standard locations, encoded as
 * file-system bytes, and SpecialFolders memoizes the last answer.
 */
#include "platform/shell_folders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "platform/path_helpers.h"

namespace orvane {
namespace {

// An XDG user folder that does not exist stands for the home folder, as
// xdg-user-dirs has it.
QByteArray ExistingOrHome(QStandardPaths::StandardLocation location) {
  const QByteArray path = QFile::encodeName(QStandardPaths::writableLocation(location));
  if (IsExistingFolder(path)) return WithoutTrailingSeparator(path);
  return WithoutTrailingSeparator(QFile::encodeName(QDir::homePath()));
}

}  // namespace

std::optional<QByteArray> SystemSpecialFolder(int kind) {
  switch (kind) {
    case kDesktopFolder:
      return ExistingOrHome(QStandardPaths::DesktopLocation);
    case kDocumentsFolder:
      return ExistingOrHome(QStandardPaths::DocumentsLocation);
    case kAppDataFolder:
      // Unlike Desktop and Documents, this path is not checked for existence, and there is no
      // fallback to the home folder.
      return JoinPath(
          QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)),
          "Orvane1000");
    default:
      return std::nullopt;
  }
}

std::optional<QByteArray> SpecialFolders::SpecialFolderPath(int kind) {
  // Only one kind is remembered: asking for Desktop, then Documents, then Desktop costs three
  // lookups. Because memoKind_ starts at -1, the first call always looks up.
  if (kind == memoKind_) return memo_;
  memoKind_ = kind;
  memo_ = lookup_(kind);
  return memo_;
}

}  // namespace orvane
