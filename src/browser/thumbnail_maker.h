#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "browser/file_store.h"

namespace orvane {

// Thumbnail size and quality, from the settings.
struct ThumbnailOptions {
  int ThumbWidth = 96;
  int ThumbHeight = 72;
  bool HighQuality = true;  // sharpen pictures that were reduced a lot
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

}  // namespace orvane
