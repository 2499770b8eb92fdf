/*
 * Builds the XDG config and data search lists: first the user folder from its variable, or the
 * home path plus a default suffix, then the system folders split on colons.
 */
#include "platform/desktop_apps/xdg_folders.h"

#include <QDir>

namespace orvane {
namespace {

QString EnvOr(const char* name, const QString& fallback) {
  const QString value = qEnvironmentVariable(name);
  return value.isEmpty() ? fallback : value;
}

QStringList UserThenSystem(const char* userName, const QString& userDefault, const char* systemName,
                           const QString& systemDefault) {
  // The fallback is appended to the home path, so an unset XDG_DATA_HOME gives home +
  // "/.local/share".
  QStringList folders{EnvOr(userName, QDir::homePath() + userDefault)};
  folders << EnvOr(systemName, systemDefault).split(u':', Qt::SkipEmptyParts);
  return folders;
}

}  // namespace

QStringList XdgConfigFolders() {
  return UserThenSystem("XDG_CONFIG_HOME", QStringLiteral("/.config"), "XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
}

QStringList XdgDataFolders() {
  return UserThenSystem("XDG_DATA_HOME", QStringLiteral("/.local/share"), "XDG_DATA_DIRS",
                        QStringLiteral("/usr/local/share:/usr/share"));
}

}  // namespace orvane
