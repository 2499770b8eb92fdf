/*
 * Gives each ImagingError a fixed English message; every text is a string literal, so the returned
 * views stay valid for the whole run.
 */
#include "imaging/imaging_error.h"

namespace orvane {

std::string_view ImagingErrorText(ImagingError error) {
  switch (error) {
    case ImagingError::kCannotOpen: return "cannot open the file";
    case ImagingError::kTooShort: return "the file is too short to hold a picture";
    case ImagingError::kUnknownFormat: return "unknown picture format";
    case ImagingError::kNoReader: return "no reader for this kind of file";
    case ImagingError::kNotAJpeg: return "not a JPEG file";
    case ImagingError::kCorrupt: return "the picture data is damaged";
    case ImagingError::kUnsupported: return "unsupported variant of the format";
    case ImagingError::kTooLarge: return "the picture is too large";
    case ImagingError::kCodecFailure: return "Own: Error in IJL function.";
    case ImagingError::kCannotWrite: return "cannot write the file";
  }
  // The switch names all ten errors, so this is reached only by a value outside the enumerators,
  // such as one cast from an integer.
  return "unknown error";
}

}  // namespace orvane
