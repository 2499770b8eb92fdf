/*
 * Parses the kernel mount table and decides which mounts are drives the user cares about. Each
 * line is split into device, mount point and file system type, with octal escapes undone; a later
 * line for the same mount point replaces the earlier one. ClassifyMount then sorts a mount out by
 * file system type, mount point and block-device facts, in a fixed order of checks.
 */
#include "platform/mount_table.h"

#include <QList>
#include <algorithm>

#include "platform/path_helpers.h"

namespace orvane {
namespace {

// Only a backslash followed by three octal digits, the first 0 to 3 so the value fits a byte, is
// decoded. Example: "\040" gives 0*64 + 4*8 + 0 = 32. Any other backslash is kept as it is.
QByteArray Unescape(QByteArrayView field) {
  QByteArray out;
  out.reserve(field.size());
  for (qsizetype i = 0; i < field.size(); ++i) {
    const char c = field[i];
    if (c == '\\' && i + 3 < field.size()) {
      const char a = field[i + 1], b = field[i + 2], d = field[i + 3];
      if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && d >= '0' && d <= '7') {
        out.append(static_cast<char>((a - '0') * 64 + (b - '0') * 8 + (d - '0')));
        i += 3;
        continue;
      }
    }
    out.append(c);
  }
  return out;
}

bool IsOneOf(const QByteArray& value, std::initializer_list<const char*> list) {
  return std::any_of(list.begin(), list.end(), [&](const char* s) { return value == s; });
}

// Pseudo and system file systems that never stand for a place the user keeps files.
bool IsVirtualFileSystem(const QByteArray& fs) {
  return IsOneOf(fs, {"proc", "sysfs", "cgroup", "cgroup2", "devtmpfs", "devpts", "securityfs",
                      "tracefs", "debugfs", "configfs", "pstore", "bpf", "mqueue", "hugetlbfs",
                      "fusectl", "autofs", "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs",
                      "selinuxfs", "squashfs", "fuse.gvfsd-fuse", "fuse.portal"});
}

bool IsRemoteFileSystem(const QByteArray& fs) {
  return IsOneOf(fs, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs", "9p",
                      "davfs"});
}

bool IsSystemMountPoint(const QByteArray& mp) {
  // Everything under /run is a system mount except what lies below /run/media; /run/media itself
  // still counts as system. Example: /run/media/u/stick is kept, /run/user/x is not.
  if (IsPathInside(mp, "/run")) return !IsPathInside(mp, "/run/media") || mp == "/run/media";
  // Matches any mount point whose text begins with /boot, such as /boot/efi.
  if (mp.startsWith("/boot")) return true;
  return IsPathInside(mp, "/proc") || IsPathInside(mp, "/sys") || IsPathInside(mp, "/dev");
}

bool IsUnderMediaOrMnt(const QByteArray& mp) {
  // Only mount points strictly below /media or /mnt qualify, not the two folders themselves.
  return (IsPathInside(mp, "/media") || IsPathInside(mp, "/mnt")) && mp != "/media" && mp != "/mnt";
}

}  // namespace

std::vector<MountEntry> ParseMountTable(QByteArrayView text) {
  std::vector<MountEntry> entries;
  for (const QByteArray& line : text.toByteArray().split('\n')) {
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() < 3 || fields[0].isEmpty() || fields[1].isEmpty() || fields[2].isEmpty())
      continue;
    MountEntry entry{Unescape(fields[0]), WithoutTrailingSeparator(Unescape(fields[1])),
                     Unescape(fields[2])};
    // The earlier entry is removed and the new one goes to the end, so a mount point keeps the
    // position of its last line.
    std::erase_if(entries, [&](const MountEntry& e) { return e.mountPoint == entry.mountPoint; });
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::optional<DriveType> ClassifyMount(const MountEntry& entry, const BlockDeviceFacts& facts) {
  const QByteArray& fs = entry.fsType;
  const QByteArray& mp = entry.mountPoint;
  // The root mount is checked first, so it is always Fixed whatever its file system.
  if (mp == "/") return DriveType::Fixed;
  if (IsVirtualFileSystem(fs) || IsSystemMountPoint(mp)) return std::nullopt;
  if (IsRemoteFileSystem(fs)) return DriveType::Remote;
  if (fs == "ramfs") return DriveType::RamDisk;
  if (fs == "tmpfs")
    return IsUnderMediaOrMnt(mp) ? std::optional(DriveType::RamDisk) : std::nullopt;
  // Mounts that are not backed by a /dev node are left out.
  if (!entry.device.startsWith("/dev/")) return std::nullopt;
  const QByteArray node = FileNameOf(entry.device);
  // Optical drives are recognised by a node name beginning with "sr" or by a disc file system,
  // before the removable test.
  if (node.startsWith("sr") || fs == "iso9660" || fs == "udf") return DriveType::CdRom;
  if (facts.removable || facts.usb) return DriveType::Removable;
  return DriveType::Fixed;
}

}  // namespace orvane
