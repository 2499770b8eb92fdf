#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "platform/volume_source.h"

namespace orvane {

// One entry of the network place: a mounted share or a GVfs mount.
struct NetworkPlace {
  QString name;     // the last component of the share's name
  QByteArray path;  // where it is mounted
};

// $XDG_RUNTIME_DIR/gvfs, where GVfs exposes its mounts; empty without a runtime folder.
QByteArray GvfsFolder();

// The mounted network shares in mount point order, then the GVfs mounts by name.
std::vector<NetworkPlace> ListNetworkPlaces(const VolumeSource& volumes,
                                            const QByteArray& gvfsFolder);

}  // namespace orvane
