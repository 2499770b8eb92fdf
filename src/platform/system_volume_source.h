#pragma once

#include <QByteArray>

#include "platform/mount_table.h"
#include "platform/volume_source.h"

namespace orvane {

// Where the machine describes its volumes; tests point these at a fixture tree.
struct SystemVolumePaths {
  QByteArray mountTable = "/proc/self/mounts";
  QByteArray sysfs = "/sys";
  QByteArray labels = "/dev/disk/by-label";
  QByteArray root;  // prefixed to mount points when checking they are folders
};

// The volumes of this machine from the mount table, sysfs and udev's label links.
class SystemVolumeSource : public VolumeSource {
 public:
  explicit SystemVolumeSource(SystemVolumePaths paths = {});

  std::vector<Volume> Volumes() const override;
  bool Ready(const QByteArray& mountPoint) const override;

  BlockDeviceFacts FactsOf(const QByteArray& device) const;
  QString LabelOf(const QByteArray& device) const;

 private:
  std::vector<MountEntry> ReadMountTable() const;

  SystemVolumePaths paths_;
};

}  // namespace orvane
