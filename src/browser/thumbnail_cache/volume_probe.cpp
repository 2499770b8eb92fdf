/*
 * Finds where a folder lives on Linux: its filesystem type from statfs, and its mount point from a
 * scan of the process's mount table.
 */
#include "browser/thumbnail_cache/volume_probe.h"

#include <mntent.h>
#include <sys/vfs.h>

#include <cstdio>

namespace orvane {
namespace {

constexpr long kIso9660Magic = 0x9660;
constexpr long kUdfMagic = 0x15013346;

bool IsPrefixFolder(const std::string& mount, const std::string& path) {
  // The root mount covers every absolute path. Any other mount must be followed by the end of the
  // path or a slash, so "/home" matches "/home/a" but not "/homework".
  if (mount == "/") return !path.empty() && path[0] == '/';
  return path.compare(0, mount.size(), mount) == 0 && (path.size() == mount.size() || path[mount.size()] == '/');
}

}  // namespace

bool IsOnOpticalDisc(const std::string& folder) {
  struct statfs fs;
  if (::statfs(folder.c_str(), &fs) != 0) return false;
  return fs.f_type == kIso9660Magic || fs.f_type == kUdfMagic;
}

std::string VolumeRoot(const std::string& path) {
  std::string best = "/";
  FILE* table = ::setmntent("/proc/self/mounts", "r");
  if (!table) return best;
  mntent entry;
  char buffer[4096];
  while (::getmntent_r(table, &entry, buffer, sizeof buffer)) {
    const std::string mount = entry.mnt_dir;
    if (mount.size() > best.size() && IsPrefixFolder(mount, path)) best = mount;
  }
  ::endmntent(table);
  return best;
}

}  // namespace orvane
