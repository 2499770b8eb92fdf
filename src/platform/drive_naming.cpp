/*
 * Turns the source's volumes into display lines by drive type. It also finds the volume holding a
 * path by the longest mount-point prefix, and DriveReady then asks the source whether that volume
 * answers.
 */
#include "platform/drive_naming.h"

#include <QFile>

#include "platform/path_helpers.h"

namespace orvane {

QString DriveLabel(const Volume& volume) {
  return QStringLiteral("[%1]").arg(volume.label.toUpper());
}

QString DriveRemoteName(const Volume& volume) {
  if (volume.remoteName.isEmpty()) return DriveLabel(volume);
  return volume.remoteName.toUpper();
}

QString UsbDeviceName(const Volume& volume) { return volume.usbName; }

std::vector<DriveEntry> ListDrives(const VolumeSource& source) {
  std::vector<DriveEntry> entries;
  for (const Volume& volume : source.Volumes()) {
    const QString mount = QFile::decodeName(volume.mountPoint);
    QString text;
    switch (volume.type) {
      case DriveType::Removable:
        if (volume.floppy) {
          text = mount;
        } else {
          const QString label = DriveLabel(volume);
          // An unlabelled removable volume shows its USB name in brackets, as given, instead of an
          // empty "[]".
          text = label == QLatin1String("[]") ? mount + " [" + UsbDeviceName(volume) + ']'
                                              : mount + ' ' + label;
        }
        break;
      case DriveType::Remote:
        text = mount + ' ' + DriveRemoteName(volume);
        break;
      case DriveType::Fixed:
      case DriveType::CdRom:
      case DriveType::RamDisk:
        text = mount + ' ' + DriveLabel(volume);
        break;
    }
    // Entries keep the order in which the source returns its volumes.
    entries.push_back({volume.mountPoint, volume.type, text});
  }
  return entries;
}

std::optional<Volume> VolumeOfPath(const std::vector<Volume>& volumes, const QByteArray& path) {
  const Volume* best = nullptr;
  for (const Volume& volume : volumes) {
    // Only a strictly longer mount point replaces the best one. With "/" and "/home" mounted,
    // "/home/a/f" picks "/home"; of two equal mount points the first listed is kept.
    if (IsPathInside(path, volume.mountPoint) &&
        (!best || volume.mountPoint.size() > best->mountPoint.size()))
      best = &volume;
  }
  if (!best) return std::nullopt;
  return *best;
}

bool DriveReady(const VolumeSource& source, const QByteArray& path) {
  if (!path.startsWith('/')) return false;
  const std::optional<Volume> volume = VolumeOfPath(source.Volumes(), path);
  // A path under no listed mount point is not ready.
  return volume && source.Ready(volume->mountPoint);
}

}  // namespace orvane
