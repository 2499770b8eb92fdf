#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <sys/types.h>

#include "common/result.h"
#include "platform/file_operation_types.h"

namespace orvane {

// Where the desktop's Trash lives for the files of each volume.
struct TrashPlaces {
  QByteArray homeTrash;  // $XDG_DATA_HOME/Trash: files on the volume of the home data folder
  // The top folder of the volume a path lies on (its mount point).
  std::function<QByteArray(const QByteArray& path)> volumeRootOf;
  uid_t uid = 0;

  // The places of the user running the program.
  static TrashPlaces OfUser();
};

// The mount point of the volume holding `path`: the highest folder above it
// on the same device.
QByteArray MountPointOf(const QByteArray& path);

// One entry in a Trash: `trash`/files/`name`, described by
// `trash`/info/`name`.trashinfo. Relative paths in that file start at `base`.
struct TrashedItem {
  QByteArray trash;
  QByteArray name;
  QByteArray base;
  QByteArray originalPath;
  bool isFolder = false;
};

enum class TrashError {
  SourceMissing,  // the entry vanished
  NoTrash,        // the volume has no Trash we may use
  InfoFailed,     // the information file could not be written or read
  MoveFailed,     // the entry could not be moved into or out of the Trash
  InTheWay,       // restoring: the original name is taken
  FolderMissing,  // restoring: the original folder is gone
};

struct TrashFailure {
  TrashError error = TrashError::MoveFailed;
  int systemError = 0;
  QByteArray path;  // the entry concerned, or the Trash folder for NoTrash
};

// The failure as a sentence naming the file.
QString TrashFailureText(const TrashFailure& failure);

// Moves a file or folder into the Trash of its volume: the home Trash on the
// home data folder's volume, else `<top>/.Trash/<uid>` when an administrator
// made a safe `.Trash`, else `<top>/.Trash-<uid>`. A Trash folder that is a
// symbolic link or belongs to another user is never used. The information
// file is written first; if the entry then cannot move, it is removed again,
// so the entry stays where it was.
Result<TrashedItem, TrashFailure> MoveToTrash(const QByteArray& path, const TrashPlaces& places,
                                              const WriteFunction& write = {});

// Where a trashed entry came from, as its information file says.
Result<QByteArray, TrashFailure> TrashedOriginOf(const TrashedItem& item);

// Puts a trashed entry back where its information file says it came from,
// never over an existing entry. Returns the restored path.
Result<QByteArray, TrashFailure> RestoreFromTrash(const TrashedItem& item);

}  // namespace orvane
