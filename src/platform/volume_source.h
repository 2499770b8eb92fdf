#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace orvane {

// A mounted volume plays the part of a drive; its mount point stands where a
// drive letter would.
enum class DriveType { Fixed, Removable, CdRom, Remote, RamDisk };

struct Volume {
  QByteArray mountPoint;  // bytes, no trailing separator ("/" for the root)
  DriveType type = DriveType::Fixed;
  bool floppy = false;    // never touched while the drive list is built
  QString label;          // file system label, empty when unlabelled
  QString remoteName;     // remote volumes: the share ("//server/share", "host:/export")
  QString usbName;        // removable USB disks: vendor and model from sysfs
};

// The user-relevant mounted volumes. The real one reads the mount table and
// sysfs; tests hand in a fixed list.
class VolumeSource {
 public:
  virtual ~VolumeSource() = default;
  // Sorted by mount point in byte order, so "/" comes first.
  virtual std::vector<Volume> Volumes() const = 0;
  // Mounted and answering statvfs.
  virtual bool Ready(const QByteArray& mountPoint) const = 0;
};

}  // namespace orvane
