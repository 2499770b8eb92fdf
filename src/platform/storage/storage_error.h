#pragma once

#include <string_view>

#include "common/result.h"

namespace orvane::storage {

// Why a compound-file operation failed.
enum class StorageError {
  kNotFound,         // no such file, storage or stream
  kNotCompoundFile,  // the file is not a compound file
  kDamaged,          // a compound file whose structures do not hold together
  kLocked,           // another opener holds the file
  kAccessDenied,     // no permission, or the file was opened for reading only
  kAlreadyExists,    // an element of that name exists already
  kInvalidName,      // empty, longer than 31 UTF-16 units, or holding / \ : !
  kInUse,            // the stream (or one below the storage) is open
  kReverted,         // the element was destroyed or the file closed or failed
  kInvalidArgument,  // a seek before the start, for example
  kTooLarge,         // past the size a version-3 file can hold
  kIo,               // reading or writing the file failed
};

std::string_view StorageErrorText(StorageError error);

template <typename T>
using StorageResult = Result<T, StorageError>;
using StorageStatus = Status<StorageError>;

}  // namespace orvane::storage
