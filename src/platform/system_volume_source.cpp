/*
 * Builds the machine's volume list from the mount table, sysfs and the by-label links, each
 * reached through paths_ so the sources can be redirected. Volumes reads the table, asks FactsOf
 * for the device's removability and USB facts, lets ClassifyMount choose a drive type, drops
 * entries whose mount point is not an existing folder, and adds label, remote and USB names. Ready
 * rereads the table on every call. Unreadable sources give empty values rather than errors.
 */
#include "platform/system_volume_source.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/path_helpers.h"

namespace orvane {
namespace {

// Reads at most 4096 bytes and trims whitespace, so a sysfs value of "1\n" compares equal to "1";
// a missing file gives empty.
QByteArray ReadSmallFile(const QByteArray& path) {
  QFile file(QFile::decodeName(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.read(4096).trimmed();
}

QByteArray CanonicalPath(const QByteArray& path) {
  // realpath allocates its result with malloc, hence the free; failure gives empty.
  char* resolved = ::realpath(path.constData(), nullptr);
  if (!resolved) return {};
  QByteArray out(resolved);
  ::free(resolved);
  return out;
}

// udev writes blanks and other unsafe bytes of a label as \xNN.
QString DecodeUdevLabel(const QByteArray& name) {
  QByteArray out;
  for (qsizetype i = 0; i < name.size(); ++i) {
    // Needs both hex digits present; "My\x20Disk" becomes "My Disk". A backslash not followed by
    // valid hex is copied as it stands.
    if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x') {
      bool ok = false;
      const int value = name.mid(i + 2, 2).toInt(&ok, 16);
      if (ok) {
        out.append(static_cast<char>(value));
        // Together with the loop's ++i this skips all four characters of the escape.
        i += 3;
        continue;
      }
    }
    out.append(name[i]);
  }
  return QString::fromUtf8(out);
}

QByteArray LinkTarget(const QByteArray& link) {
  char buffer[4096];
  // readlink does not add a terminator, so exactly n bytes are used; an error or a non-link gives
  // empty.
  const ssize_t n = ::readlink(link.constData(), buffer, sizeof buffer);
  return n > 0 ? QByteArray(buffer, n) : QByteArray();
}

// The kernel name of a device ("sdb1" for /dev/sdb1 or a /dev/disk/... link to it).
QByteArray DeviceNodeName(const QByteArray& device) {
  const QByteArray resolved = CanonicalPath(device);
  // A path that cannot be resolved is used as given.
  return FileNameOf(resolved.isEmpty() ? device : resolved);
}

}  // namespace

SystemVolumeSource::SystemVolumeSource(SystemVolumePaths paths) : paths_(std::move(paths)) {}

std::vector<MountEntry> SystemVolumeSource::ReadMountTable() const {
  QFile file(QFile::decodeName(paths_.mountTable));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return ParseMountTable(file.readAll());
}

BlockDeviceFacts SystemVolumeSource::FactsOf(const QByteArray& device) const {
  BlockDeviceFacts facts;
  // Devices outside /dev, such as network shares, keep the default facts.
  if (!device.startsWith("/dev/")) return facts;
  // The class/block entry is a link; resolving it gives the full device path, which the "/usb"
  // test below searches.
  QByteArray node = CanonicalPath(paths_.sysfs + "/class/block/" + DeviceNodeName(device));
  if (node.isEmpty()) return facts;
  // A partition's disk is the folder above it.
  if (QFileInfo::exists(QFile::decodeName(node + "/partition"))) node = FolderOf(node);
  facts.removable = ReadSmallFile(node + "/removable") == "1";
  facts.usb = node.contains("/usb");
  if (facts.usb) {
    const QByteArray vendor = ReadSmallFile(node + "/device/vendor");
    const QByteArray model = ReadSmallFile(node + "/device/model");
    // simplified() collapses the padding around the vendor and model fields into single spaces.
    facts.vendorModel = QString::fromUtf8(vendor + ' ' + model).simplified();
  }
  return facts;
}

// Returns the first label link whose target ends in the device's kernel name; the link's name is
// the escaped label.
QString SystemVolumeSource::LabelOf(const QByteArray& device) const {
  const QByteArray node = DeviceNodeName(device);
  QDir dir(QFile::decodeName(paths_.labels));
  const QStringList links = dir.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot);
  for (const QString& link : links) {
    const QByteArray target = LinkTarget(paths_.labels + '/' + QFile::encodeName(link));
    if (!target.isEmpty() && FileNameOf(target) == node) return DecodeUdevLabel(QFile::encodeName(link));
  }
  return {};
}

std::vector<Volume> SystemVolumeSource::Volumes() const {
  std::vector<Volume> volumes;
  for (const MountEntry& entry : ReadMountTable()) {
    const BlockDeviceFacts facts = FactsOf(entry.device);
    const std::optional<DriveType> type = ClassifyMount(entry, facts);
    // A bind mount of a single file has no root folder and is no drive.
    if (!type || !IsExistingFolder(paths_.root + entry.mountPoint)) continue;
    Volume volume;
    volume.mountPoint = entry.mountPoint;
    volume.type = *type;
    volume.floppy = entry.device.startsWith("/dev/fd");
    // Floppy drives are not probed for a label.
    if (!volume.floppy) volume.label = LabelOf(entry.device);
    if (volume.type == DriveType::Remote) volume.remoteName = QFile::decodeName(entry.device);
    if (facts.usb) volume.usbName = facts.vendorModel;
    volumes.push_back(std::move(volume));
  }
  std::sort(volumes.begin(), volumes.end(),
            [](const Volume& a, const Volume& b) { return a.mountPoint < b.mountPoint; });
  return volumes;
}

bool SystemVolumeSource::Ready(const QByteArray& mountPoint) const {
  const std::vector<MountEntry> table = ReadMountTable();
  const bool mounted = std::any_of(table.begin(), table.end(),
                                   [&](const MountEntry& e) { return e.mountPoint == mountPoint; });
  struct statvfs st {};
  // The mount point must be listed in the table and answer statvfs.
  return mounted && ::statvfs(mountPoint.constData(), &st) == 0;
}

}  // namespace orvane
