#pragma once

#include <string_view>

#include "common/result.h"

namespace orvane {

// Why a processing operation, a depth conversion or the GIF writer gave no
// picture. The input picture is never changed.
enum class ProcessingError {
  kNoPicture,         // the input is empty
  kUnsupportedDepth,  // a bit depth the operation does not take
  kBadSize,           // a requested size that is not positive or exceeds the limits
  kBadArgument,       // a setting outside its range
  kBadArea,           // an area that lies outside the picture
  kOutOfMemory,
  kEncodeFailed,  // the GIF encoder refused the picture
  kWriteFailed,   // the output file could not be written
  kCancelled,     // a newer request made the result unwanted
};

std::string_view ProcessingErrorText(ProcessingError error);

template <typename T>
using ProcessingResult = Result<T, ProcessingError>;

}  // namespace orvane
