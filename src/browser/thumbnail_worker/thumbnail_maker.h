#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "browser/file_list/file_list.h"
#include "imaging/packed_dib.h"

namespace orvane {

// Thumbnail size and quality, from the settings.
struct ThumbnailOptions {
  int ThumbWidth = 96;
  int ThumbHeight = 72;
  bool HighQuality = true;  // sharpen pictures that were reduced a lot
  bool ExifThumbnails = true;  // a camera JPEG's own thumbnail when it serves, instead of decoding it
};

// Buffers one thread keeps from picture to picture, so a run does not touch
// fresh memory for every file.
struct ThumbnailScratch {
  std::vector<std::uint8_t> encoded;
  std::vector<std::uint8_t> work;
};

// A picture turned into thumbnail bytes (a JPEG file, or a BMP file for tiny
// pictures); `Info` is what the loader learned about the file, when it got
// that far. No bytes: the file gave no picture.
struct MadeThumbnail {
  std::vector<std::uint8_t> Bytes;
  std::optional<PictureInfo> Info;
};

// Makes the thumbnail of a picture file. Called from several threads at
// once, each with its own scratch.
class ThumbnailMaker {
 public:
  virtual ~ThumbnailMaker() = default;
  virtual MadeThumbnail Make(const std::string& path, ThumbnailScratch& scratch) const = 0;
};

// Thumbnail bytes of a picture file: the EXIF thumbnail of a camera JPEG
// when the options allow it and it serves the size, else loaded reduced towards the thumbnail
// size, scaled down when it is more than 10% wider than its fitted size and
// sharpened after a large reduction, then written as a BMP file when the
// picture's block is at most 2048 bytes and as a JPEG file (quality 80)
// otherwise. A picture that fits keeps its own size.
MadeThumbnail MakeThumbnail(const std::string& path, const ThumbnailOptions& options, ThumbnailScratch& scratch);

// The same from a picture in memory (the current video frame): empty for
// frames larger than 2048 × 1536 or deeper than 32 bits.
std::vector<std::uint8_t> MakeFrameThumbnail(const PackedDib& frame, const ThumbnailOptions& options);

// The maker the worker uses for picture files. A thumbnail size step may
// change the options while a worker runs; files started afterwards take the
// new size.
class PictureThumbnailMaker final : public ThumbnailMaker {
 public:
  explicit PictureThumbnailMaker(ThumbnailOptions options) : options_(options) {}
  MadeThumbnail Make(const std::string& path, ThumbnailScratch& scratch) const override {
    return MakeThumbnail(path, options(), scratch);
  }
  void setOptions(const ThumbnailOptions& options) {
    std::lock_guard lock(lock_);
    options_ = options;
  }
  ThumbnailOptions options() const {
    std::lock_guard lock(lock_);
    return options_;
  }

 private:
  mutable std::mutex lock_;
  ThumbnailOptions options_;
};

}  // namespace orvane
