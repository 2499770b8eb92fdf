#pragma once

#include "common/result.h"
#include "platform/file_operation_types.h"

namespace orvane {

// Copies, moves or deletes files and folders.
//
// Every file ends up either where it was or complete where it went: copies are
// written to a hidden temporary file beside the target and renamed into place
// only when whole, a replaced file is swapped in one rename, and a move across
// volumes copies, flushes and compares each file before deleting its source.
// A folder is never copied or moved into itself or a folder below it.
Status<FileOpError> RunFileOperation(const FileOperationRequest& request,
                                     FileOperationQuestions& questions,
                                     const WriteFunction& write = {});

}  // namespace orvane
