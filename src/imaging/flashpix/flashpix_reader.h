#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/result.h"
#include "imaging/bitmap.h"
#include "imaging/image_limits.h"
#include "imaging/picture_readers.h"
#include "platform/storage/compound_file.h"

namespace orvane {

// Why a FlashPix picture could not be read; the texts are the ones the user sees.
enum class FlashPixError {
  kRootStorage,        // "Failed to open the FPX file root storage!"
  kDataObjectStore,    // "Failed to open the Data Object Store storage!"
  kResolutionStorage,  // "Failed to open the Resolution 0000 storage!"
  kHeaderStream,       // "Failed to open the Subimage 0000 Header stream!"
  kImageData,          // "Failed to read the image stream data!"
  kHeaderInfo,         // nothing more specific: the two lines of the general failure
  kJpeg,               // a JPEG tile the JPEG layer could not decode
};

std::string_view FlashPixErrorText(FlashPixError error);

struct FlashPixPicture {
  Bitmap bitmap;             // 24 bits, the resolution read
  std::int32_t width = 0;    // full resolution
  std::int32_t height = 0;
  int bits = 0;              // channels x 8 of the resolution read
};

using FlashPixResult = Result<FlashPixPicture, FlashPixError>;

// Reads a FlashPix file: the largest resolution when `bestResolution`, else
// resolution 1. The file is opened for reading, under the compound file's
// exclusive lock, so a file held elsewhere fails at the root storage.
FlashPixResult ReadFlashPix(const std::string& fileName, bool bestResolution,
                            const ImageLimits& limits = DefaultImageLimits());

// The same from an open compound file's root storage.
FlashPixResult ReadFlashPixFrom(const storage::Storage& root, bool bestResolution,
                                const ImageLimits& limits = DefaultImageLimits());

// ReadFlashPix for the picture loader: a packed 24-bit picture, the last
// picture's depth 24.
ReadResult ReadFlashPixPicture(const std::string& fileName, bool bestResolution);

}  // namespace orvane
