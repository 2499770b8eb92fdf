/*
 * Saves a picture as a BMP under the program's data folder and asks the running desktop to use it
 * as wallpaper. SetDesktopWallpaper finds the data folder and calls SaveWallpaperPicture. It then
 * starts the programs that WallpaperCommands lists for XDG_CURRENT_DESKTOP. A failed save or a
 * desktop with no commands ends in a message box.
 */
#include "viewer/viewer_wallpaper.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

#include <filesystem>
#include <system_error>

#include "platform/shell_folders.h"

namespace orvane {
namespace {

void ShowWallpaperBox(QMessageBox::Icon icon, const QString& name, const QString& text, QWidget* owner) {
  // The box is modeless and deletes itself when closed, so the caller returns at once. Its object
  // name tells the error box apart from the note.
  auto* box = new QMessageBox(icon, QStringLiteral("Orvane10"), text, QMessageBox::Ok, owner);
  box->setObjectName(name);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->show();
}

}  // namespace

QString SaveWallpaperPicture(const QImage& shot, const QString& dataFolder, const QString& fileName, QString* why) {
  const QDir folder(dataFolder);
  const QString path = folder.filePath(QStringLiteral("Wallpaper/") + fileName);
  std::error_code error;
  // The error_code overload reports a failure instead of throwing, and an existing folder is no
  // error.
  std::filesystem::create_directories(QFile::encodeName(folder.filePath(QStringLiteral("Wallpaper"))).toStdString(),
                                      error);
  // The file is written as a 24-bit BMP whatever the extension of `fileName`, and it must exist
  // afterwards. A folder error skips the save.
  if (error || !shot.convertToFormat(QImage::Format_RGB888).save(path, "BMP") || !QFileInfo::exists(path)) {
    if (why) {
      *why = error ? QString::fromLocal8Bit(error.message()) : QObject::tr("the picture could not be written");
    }
    return {};
  }
  return path;
}

std::vector<DesktopCommand> WallpaperCommands(const QString& desktop, const QString& file) {
  const QString uri = QUrl::fromLocalFile(file).toString();
  // "ubuntu:GNOME" becomes UBUNTU and GNOME, and either one picks the GNOME settings. An empty
  // variable gives no names and so no commands.
  const QStringList names = desktop.toUpper().split(u':', Qt::SkipEmptyParts);
  const auto on = [&names](const char* name) { return names.contains(QLatin1String(name)); };
  const QString gsettings = QStringLiteral("gsettings");
  if (on("GNOME") || on("UNITY") || on("UBUNTU") || on("BUDGIE")) {
    // The light and dark picture keys both get the file URI.
    return {{gsettings, {"set", "org.gnome.desktop.background", "picture-uri", uri}},
            {gsettings, {"set", "org.gnome.desktop.background", "picture-uri-dark", uri}}};
  }
  if (on("X-CINNAMON") || on("CINNAMON"))
    return {{gsettings, {"set", "org.cinnamon.desktop.background", "picture-uri", uri}}};
  // MATE and the two programs below take the plain path rather than a URI.
  if (on("MATE")) return {{gsettings, {"set", "org.mate.background", "picture-filename", file}}};
  if (on("KDE")) return {{QStringLiteral("plasma-apply-wallpaperimage"), {file}}};
  if (on("XFCE")) {
    return {{QStringLiteral("xfconf-query"),
             {"-c", "xfce4-desktop", "-p", "/backdrop/screen0/monitor0/workspace0/last-image", "-s", file}}};
  }
  return {};
}

void SetDesktopWallpaper(const QImage& picture, const QString& fileName, QWidget* owner) {
  const std::optional<QByteArray> dataFolder = SystemSpecialFolder(kAppDataFolder);
  // `why` starts as the reason for a missing data folder. SaveWallpaperPicture overwrites it when
  // a folder exists.
  QString why = QObject::tr("there is no folder for the program's data");
  const QString saved =
      dataFolder ? SaveWallpaperPicture(picture, QFile::decodeName(*dataFolder), fileName, &why) : QString();
  if (saved.isEmpty()) {
    const QString folder = dataFolder ? QFile::decodeName(*dataFolder) + QStringLiteral("/Wallpaper") : QString();
    ShowWallpaperBox(QMessageBox::Critical, QStringLiteral("WallpaperError"),
                     QObject::tr("The wallpaper was not saved in %1: %2.").arg(folder, why), owner);
    return;
  }
  const std::vector<DesktopCommand> commands = WallpaperCommands(qEnvironmentVariable("XDG_CURRENT_DESKTOP"), saved);
  // The commands start detached and their results are not read, so a command that fails shows no
  // message.
  for (const DesktopCommand& command : commands) QProcess::startDetached(command.program, command.arguments);
  if (!commands.empty()) return;
  ShowWallpaperBox(
      QMessageBox::Information, QStringLiteral("WallpaperMessage"),
      QObject::tr("The picture was saved as %1, but this desktop's wallpaper cannot be set from here.").arg(saved),
      owner);
}

}  // namespace orvane
