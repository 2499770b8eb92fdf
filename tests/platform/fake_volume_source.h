/*
 * A test double for VolumeSource. Tests edit the public volume list and the set of unready mount
 * points directly, and MakeVolume builds an entry in one call.
 */
#pragma once

#include <algorithm>
#include <set>

#include "platform/volume_source.h"

namespace orvane::testing {

// A fixed list of volumes; tests add, remove and unready them at will.
class FakeVolumeSource : public VolumeSource {
 public:
  std::vector<Volume> volumes;
  std::set<QByteArray> unready;

  // Returns a copy sorted by mount point, so the result does not depend on the order tests pushed
  // volumes in.
  std::vector<Volume> Volumes() const override {
    std::vector<Volume> sorted = volumes;
    std::sort(sorted.begin(), sorted.end(),
              [](const Volume& a, const Volume& b) { return a.mountPoint < b.mountPoint; });
    return sorted;
  }
  // Ready only when the mount point is listed and not marked unready; a removed volume is never
  // ready.
  bool Ready(const QByteArray& mountPoint) const override {
    return !unready.contains(mountPoint) &&
           std::any_of(volumes.begin(), volumes.end(),
                       [&](const Volume& v) { return v.mountPoint == mountPoint; });
  }

  void Remove(const QByteArray& mountPoint) {
    std::erase_if(volumes, [&](const Volume& v) { return v.mountPoint == mountPoint; });
  }
};

inline Volume MakeVolume(QByteArray mountPoint, DriveType type, QString label = {},
                         QString remote = {}, QString usb = {}, bool floppy = false) {
  Volume v;
  v.mountPoint = std::move(mountPoint);
  v.type = type;
  v.label = std::move(label);
  v.remoteName = std::move(remote);
  v.usbName = std::move(usb);
  v.floppy = floppy;
  return v;
}

}  // namespace orvane::testing
