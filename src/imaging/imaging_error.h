#pragma once

#include <string_view>

namespace orvane {

// Why a picture could not be read or written.
enum class ImagingError {
  kCannotOpen,        // the file is missing or unreadable
  kTooShort,          // fewer bytes than any supported picture holds
  kUnknownFormat,     // no reader recognises the contents
  kNoReader,          // the type is known but has no reader here (web pages, unwired readers)
  kNotAJpeg,          // the JPEG layer found no JPEG start marker
  kCorrupt,           // the data contradicts itself; nothing decodable
  kUnsupported,       // a valid file using a variant this reader refuses
  kTooLarge,          // refused by the image limits
  kCodecFailure,      // the JPEG codec failed inside another format (FlashPix tiles)
  kCannotWrite,       // the output file could not be written
};

std::string_view ImagingErrorText(ImagingError error);

}  // namespace orvane
