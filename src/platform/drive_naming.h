#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "platform/volume_source.h"

namespace orvane {

// One line of the drive list: the mount point and, for most types, a blank and
// a name ("/media/anna/STICK [HOLIDAY]"), in mount point order.
struct DriveEntry {
  QByteArray mountPoint;
  DriveType type = DriveType::Fixed;
  QString text;
};

std::vector<DriveEntry> ListDrives(const VolumeSource& source);

// The label in brackets, in the upper case drive names have always shown;
// "[]" for an unlabelled volume.
QString DriveLabel(const Volume& volume);

// The share a remote volume stands for, upper-cased like the label, or the
// label when the share is not known.
QString DriveRemoteName(const Volume& volume);

// Vendor and model of a USB disk as sysfs stores them; empty for other disks.
QString UsbDeviceName(const Volume& volume);

// The volume holding a path: the one whose mount point is its longest prefix.
std::optional<Volume> VolumeOfPath(const std::vector<Volume>& volumes, const QByteArray& path);

// The volume holding the path is mounted and answers; relative paths never are.
bool DriveReady(const VolumeSource& source, const QByteArray& path);

}  // namespace orvane
