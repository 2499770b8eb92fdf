#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>
#include <vector>

#include "platform/volume_source.h"

namespace orvane {

// One line of /proc/self/mounts with its octal escapes (\040 and friends) undone.
struct MountEntry {
  QByteArray device;
  QByteArray mountPoint;
  QByteArray fsType;
};

// Entries in table order; malformed lines are skipped. A later mount on the
// same mount point hides an earlier one, so only the last of them is kept.
std::vector<MountEntry> ParseMountTable(QByteArrayView text);

// What sysfs says about the block device under a mount.
struct BlockDeviceFacts {
  bool removable = false;
  bool usb = false;
  QString vendorModel;
};

// The drive type of a mount the user cares about, or nothing for virtual and
// system mounts (proc, sysfs, cgroup, snap images, /boot, /run but /run/media, ...).
std::optional<DriveType> ClassifyMount(const MountEntry& entry, const BlockDeviceFacts& facts);

}  // namespace orvane
