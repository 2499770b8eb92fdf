#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class QImage;

namespace orvane {

// Saves `shot` as "Wallpaper/Orvane-Wallpaper01.bmp" under `dataFolder`,
// creating the sub-folder; the file's path, or empty when nothing was saved.
QString SaveWallpaperPicture(const QImage& shot, const QString& dataFolder);

// A program and its arguments, run without a shell.
struct DesktopCommand {
  QString program;
  QStringList arguments;
  friend bool operator==(const DesktopCommand&, const DesktopCommand&) = default;
};

// What makes `file` the wallpaper on `desktop` (the session's
// XDG_CURRENT_DESKTOP); nothing for a desktop we cannot set from here.
std::vector<DesktopCommand> WallpaperCommands(const QString& desktop, const QString& file);

}  // namespace orvane
