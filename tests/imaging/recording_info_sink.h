/*
 * Gives tests a PictureInfoSink whose calls can be inspected afterwards through the public
 * `records` vector.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/picture_info.h"

namespace orvane::test {

// Keeps every RecordPictureInfo call, in order.
class RecordingInfoSink final : public PictureInfoSink {
 public:
  struct Record {
    std::string name, type;
    std::int32_t width = 0, height = 0;
    int bits = 0;
  };

  void RecordPictureInfo(std::string_view name, std::string_view type, std::int32_t width, int bits,
                         std::int32_t height) override {
    // The call passes width, bits, height in that order, while Record is laid out as width,
    // height, bits.
    records.push_back({std::string(name), std::string(type), width, height, bits});
  }

  std::vector<Record> records;
};

}  // namespace orvane::test
