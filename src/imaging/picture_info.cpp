/*
 * Supplies one shared sink whose recording call does nothing, for loads that have no file list to
 * tell.
 */
#include "imaging/picture_info.h"

namespace orvane {
namespace {

class NullPictureInfoSink final : public PictureInfoSink {
 public:
  void RecordPictureInfo(std::string_view, std::string_view, std::int32_t, int, std::int32_t) override {}
};

}  // namespace

PictureInfoSink& NoPictureInfo() {
  static NullPictureInfoSink sink;
  return sink;
}

}  // namespace orvane
