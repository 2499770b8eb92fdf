#pragma once

#include <QByteArray>
#include <functional>

#include "common/result.h"
#include "platform/file_operation_types.h"

namespace orvane {

// Why one file could not be copied, with the system's error number.
struct CopyFailure {
  FileOpError error = FileOpError::WriteFailed;
  int systemError = 0;
};

// Called after each chunk with the bytes just copied; false cancels.
using CopyTick = std::function<bool(qint64 bytes)>;

// Copies a regular file to `target` through a temporary file in the target's
// folder, keeping the mode and the times. The target appears only when the
// copy is complete; with `replace` it atomically takes the place of an existing
// file, without it an existing target is never touched. `verify` flushes the
// copy to the disk and compares it with the source before it is placed.
Status<CopyFailure> CopyRegularFile(const QByteArray& source, const QByteArray& target,
                                   bool replace, bool verify, const WriteFunction& write,
                                   const CopyTick& tick);

// Recreates a symbolic link at `target` (the link, not what it points to).
Status<CopyFailure> CopySymbolicLink(const QByteArray& source, const QByteArray& target,
                                     bool replace);

// Renames `from` to `to`; without `replace` it fails with EEXIST rather than
// replace an existing `to`. Returns 0 or the error number.
int RenameEntry(const QByteArray& from, const QByteArray& to, bool replace);

}  // namespace orvane
