#pragma once

#include <cstdint>
#include <string_view>

namespace orvane {

// Receives what a load learned about a file: the file list stores it in the
// file's record. `fileName` is the path given to the load; the receiver
// matches its file-name part.
class PictureInfoSink {
 public:
  virtual ~PictureInfoSink() = default;
  virtual void RecordPictureInfo(std::string_view fileName, std::string_view typeName,
                                 std::int32_t width, int bits, std::int32_t height) = 0;
};

// A sink that keeps nothing (orvane-cli, tests, loads outside a listed folder).
PictureInfoSink& NoPictureInfo();

}  // namespace orvane
