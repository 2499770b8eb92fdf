/*
 * Gives each ProcessingError a short English text for messages.
 */
#include "imaging/processing/processing_error.h"

namespace orvane {

std::string_view ProcessingErrorText(ProcessingError error) {
  switch (error) {
    case ProcessingError::kNoPicture: return "no picture";
    case ProcessingError::kUnsupportedDepth: return "unsupported bit depth";
    case ProcessingError::kBadSize: return "size not possible";
    case ProcessingError::kBadArgument: return "setting out of range";
    case ProcessingError::kBadArea: return "area outside the picture";
    case ProcessingError::kOutOfMemory: return "out of memory";
    case ProcessingError::kEncodeFailed: return "encoding failed";
    case ProcessingError::kWriteFailed: return "file could not be written";
    case ProcessingError::kCancelled: return "given up for a newer request";
  }
  // Reached only by a value outside the named enumerators, such as an integer cast to the enum.
  return "unknown processing error";
}

}  // namespace orvane
