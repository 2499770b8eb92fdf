#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class QImage;
class QWidget;

namespace orvane {

// Saves `shot` as "Wallpaper/<fileName>" under `dataFolder`, creating the
// sub-folder; the file's path, or empty when nothing was saved (and `why`,
// when given, says why). The viewer saves "Orvane-Wallpaper01.bmp", the
// preview "Orvane-Wallpaper.bmp".
QString SaveWallpaperPicture(const QImage& shot, const QString& dataFolder,
                             const QString& fileName = QStringLiteral("Orvane-Wallpaper01.bmp"),
                             QString* why = nullptr);

// A program and its arguments, run without a shell.
struct DesktopCommand {
  QString program;
  QStringList arguments;
  friend bool operator==(const DesktopCommand&, const DesktopCommand&) = default;
};

// What makes `file` the wallpaper on `desktop` (the session's
// XDG_CURRENT_DESKTOP); nothing for a desktop we cannot set from here.
std::vector<DesktopCommand> WallpaperCommands(const QString& desktop, const QString& file);

// Saves `picture` into the program's data folder as `fileName` and makes it
// the running desktop's wallpaper; on a desktop we cannot set, tells the
// user where the picture was saved, and when it could not be saved, why
// (a box owned by `owner`).
void SetDesktopWallpaper(const QImage& picture, const QString& fileName, QWidget* owner);

}  // namespace orvane
