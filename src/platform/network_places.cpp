/*
 * Builds the list of network places: mounted remote volumes first, in the order the volume source
 * gives them, then the sub-folders of the GVfs folder, sorted by name.
 */
#include "platform/network_places.h"

#include <QFile>

#include "platform/folder_listing.h"
#include "platform/path_helpers.h"

namespace orvane {

QByteArray GvfsFolder() {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  return runtime.isEmpty() ? QByteArray() : JoinPath(runtime, "gvfs");
}

std::vector<NetworkPlace> ListNetworkPlaces(const VolumeSource& volumes,
                                            const QByteArray& gvfsFolder) {
  std::vector<NetworkPlace> places;
  for (const Volume& volume : volumes.Volumes()) {
    if (volume.type != DriveType::Remote) continue;
    QString share = volume.remoteName;
    while (share.size() > 1 && share.endsWith('/')) share.chop(1);
    const qsizetype slash = share.lastIndexOf('/');
    QString name = slash >= 0 && slash + 1 < share.size() ? share.mid(slash + 1) : share;
    // A share name that gives nothing falls back to the last component of the mount point.
    if (name.isEmpty()) name = QFile::decodeName(FileNameOf(volume.mountPoint));
    places.push_back({name, volume.mountPoint});
  }
  // An empty GVfs folder path lists nothing, so without a runtime folder only the mounted shares
  // appear.
  std::vector<QByteArray> mounts = ListSubfolders(gvfsFolder);
  SortFolderNames(mounts);
  for (const QByteArray& mount : mounts)
    places.push_back({QFile::decodeName(mount), JoinPath(gvfsFolder, mount)});
  return places;
}

}  // namespace orvane
