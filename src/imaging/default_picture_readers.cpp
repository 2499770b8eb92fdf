/*
 * Builds the process-wide reader table once and adapts each reader's own errors to ImagingError.
 * The registered-decoder path passes on the decoded bitmap's depth rather than the DIB's.
 */
#include "imaging/picture_readers.h"

#include "imaging/decoders/registered_picture.h"
#include "imaging/flashpix/flashpix_reader.h"
#include "imaging/video/video_frame_reader.h"

namespace orvane {
namespace {

ReadResult FromRegistry(std::span<const std::uint8_t> bytes) {
  auto picture = DecodeRegisteredPicture(bytes);
  if (!picture) {
    // Both kUnsupported and kColorConversion become kUnsupported; any other decode error,
    // kNoPicture included, is reported as corrupt.
    switch (picture.error()) {
      case ImageGraphicError::kUnrecognised: return Fail(ImagingError::kUnknownFormat);
      case ImageGraphicError::kTooLarge: return Fail(ImagingError::kTooLarge);
      case ImageGraphicError::kUnsupported:
      case ImageGraphicError::kColorConversion: return Fail(ImagingError::kUnsupported);
      default: return Fail(ImagingError::kCorrupt);
    }
  }
  return PictureWithBits(std::move(picture->dib), picture->bits);
}

ReadResult FromVideoFrame(const std::string& path) {
  auto frame = ReadVideoFrame(path);
  if (!frame) {
    // There is no default case, so values not listed fall through to the kCorrupt return after the
    // switch, and a timeout is also reported as corrupt.
    switch (frame.error()) {
      case VideoFrameError::kCannotOpen: return Fail(ImagingError::kCannotOpen);
      case VideoFrameError::kNotMedia: return Fail(ImagingError::kUnknownFormat);
      case VideoFrameError::kTimedOut: return Fail(ImagingError::kCorrupt);
    }
    return Fail(ImagingError::kCorrupt);
  }
  ReadPicture picture;
  picture.width = frame->width;
  picture.height = frame->height;
  picture.bits = frame->bits;
  picture.dib = std::move(frame->picture);
  return picture;
}

}  // namespace

// Width and height come from the DIB and depth from the caller, so an 8-bit GIF reports 8 even
// though its DIB holds 24 bits per pixel.
ReadResult PictureWithBits(Result<PackedDib, ImagingError> dib, int bits) {
  if (!dib) return Fail(dib.error());
  ReadPicture picture;
  picture.width = dib->width();
  picture.height = dib->height();
  picture.bits = bits;
  picture.dib = std::move(*dib);
  return picture;
}

const PictureReaders& DefaultPictureReaders() {
  // A function-local static is initialised once, and thread-safely, on first use.
  static const PictureReaders readers = [] {
    PictureReaders r;
    // One line per reader that lives elsewhere, as each arrives.
    r.registeredFormat = FromRegistry;
    r.flashPix = ReadFlashPixPicture;
    r.videoFrame = FromVideoFrame;
    return r;
  }();
  return readers;
}

}  // namespace orvane
