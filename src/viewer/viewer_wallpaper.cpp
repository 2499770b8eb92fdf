#include "viewer/viewer_wallpaper.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

#include "platform/shell_folders.h"

namespace orvane {

QString SaveWallpaperPicture(const QImage& shot, const QString& dataFolder, const QString& fileName) {
  const QDir folder(dataFolder);
  if (!folder.mkpath(QStringLiteral("Wallpaper"))) return {};
  const QString path = folder.filePath(QStringLiteral("Wallpaper/") + fileName);
  if (!shot.convertToFormat(QImage::Format_RGB888).save(path, "BMP")) return {};
  return QFileInfo::exists(path) ? path : QString();
}

std::vector<DesktopCommand> WallpaperCommands(const QString& desktop, const QString& file) {
  const QString uri = QUrl::fromLocalFile(file).toString();
  const QStringList names = desktop.toUpper().split(u':', Qt::SkipEmptyParts);
  const auto on = [&names](const char* name) { return names.contains(QLatin1String(name)); };
  const QString gsettings = QStringLiteral("gsettings");
  if (on("GNOME") || on("UNITY") || on("UBUNTU") || on("BUDGIE")) {
    return {{gsettings, {"set", "org.gnome.desktop.background", "picture-uri", uri}},
            {gsettings, {"set", "org.gnome.desktop.background", "picture-uri-dark", uri}}};
  }
  if (on("X-CINNAMON") || on("CINNAMON"))
    return {{gsettings, {"set", "org.cinnamon.desktop.background", "picture-uri", uri}}};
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
  const QString saved = dataFolder ? SaveWallpaperPicture(picture, QFile::decodeName(*dataFolder), fileName) : QString();
  if (saved.isEmpty()) return;
  const std::vector<DesktopCommand> commands = WallpaperCommands(qEnvironmentVariable("XDG_CURRENT_DESKTOP"), saved);
  for (const DesktopCommand& command : commands) QProcess::startDetached(command.program, command.arguments);
  if (!commands.empty()) return;
  auto* box = new QMessageBox(
      QMessageBox::Information, QStringLiteral("Orvane10"),
      QObject::tr("The picture was saved as %1, but this desktop's wallpaper cannot be set from here.").arg(saved),
      QMessageBox::Ok, owner);
  box->setObjectName(QStringLiteral("WallpaperMessage"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->show();
}

}  // namespace orvane
