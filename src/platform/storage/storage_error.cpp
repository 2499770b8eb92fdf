/*
 * Gives each StorageError a short lower-case English phrase for messages.
 */
#include "platform/storage/storage_error.h"

namespace orvane::storage {

std::string_view StorageErrorText(StorageError error) {
  switch (error) {
    case StorageError::kNotFound: return "not found";
    case StorageError::kNotCompoundFile: return "not a compound file";
    case StorageError::kDamaged: return "damaged";
    case StorageError::kLocked: return "locked by another opener";
    case StorageError::kAccessDenied: return "access denied";
    case StorageError::kAlreadyExists: return "already exists";
    case StorageError::kInvalidName: return "invalid name";
    case StorageError::kInUse: return "in use";
    case StorageError::kReverted: return "no longer available";
    case StorageError::kInvalidArgument: return "invalid argument";
    case StorageError::kTooLarge: return "too large";
    case StorageError::kIo: return "read or write failed";
  }
  // A value outside the enumerators, such as a cast integer, falls out of the switch and gets this
  // text.
  return "unknown error";
}

}  // namespace orvane::storage
