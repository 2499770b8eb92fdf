/*
 * Builds the program's settings, cache, documents and program folder paths from Qt's standard
 * locations, and turns each QString into file system bytes with QFile::encodeName before returning
 * it as a std::string.
 */
#include "platform/program_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace orvane {
namespace {

std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

std::string SettingsFilePath() {
  // An empty variable counts as unset, so the XDG config location is used then.
  const QString override = qEnvironmentVariable("ORVANE_CONFIG_HOME");
  const QString folder = !override.isEmpty()
                             ? override
                             : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                   QStringLiteral("/Orvane1000");
  return Native(QDir(folder).filePath(QStringLiteral("settings.reg")));
}

std::string DefaultCacheFolder() {
  // The returned path keeps its trailing "/".
  return Native(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                QStringLiteral("/Orvane1000/Cache/"));
}

std::string DocumentsFolder() {
  return Native(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

std::string ProgramFolder() {
  // applicationDirPath has no trailing separator, so one is appended.
  return Native(QCoreApplication::applicationDirPath()) + '/';
}

}  // namespace orvane
