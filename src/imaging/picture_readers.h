#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "common/result.h"
#include "imaging/imaging_error.h"
#include "imaging/packed_dib.h"

namespace orvane {

// A picture from a reader the loader hands a file to, with what it learned
// for the picture information.
struct ReadPicture {
  PackedDib dib;             // 24 bits unless the reader says otherwise
  std::int32_t width = 0;    // full size of the picture in the file
  std::int32_t height = 0;
  int bits = 0;              // depth to record
  int lastBits = 0;          // depth of the last picture when it differs from `bits` (FlashPix: 24)
};
using ReadResult = Result<ReadPicture, ImagingError>;

// A decoded picture as a reader's result, its size taken from the picture.
ReadResult PictureWithBits(Result<PackedDib, ImagingError> dib, int bits);

// The readers that live outside the loader's own code. An empty slot means
// "no picture" for that type until its reader is wired in
// default_picture_readers.cpp.
struct PictureReaders {
  // GIF and PSD: the format registry picks a decoder by the bytes' signature.
  // XAR previews are handed to it as well.
  std::function<ReadResult(std::span<const std::uint8_t> bytes)> registeredFormat;
  // FlashPix: `bestResolution` for full-size and box loads, else a smaller one.
  std::function<ReadResult(const std::string& path, bool bestResolution)> flashPix;
  // The first frame of a video file, or the placeholder picture.
  std::function<ReadResult(const std::string& path)> videoFrame;
};

// The readers the program uses.
const PictureReaders& DefaultPictureReaders();

}  // namespace orvane
