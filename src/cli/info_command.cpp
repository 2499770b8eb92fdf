/*
 * Implements info. It loads each file with a sink attached and prints the sink's last record as
 * path, type, width, height and bits, tab-separated. A file that leaves no record is reported on
 * err and sets the exit status to no-picture, but the remaining files are still tried.
 */
#include <optional>
#include <string>

#include "cli/picture_command_support.h"
#include "cli/picture_commands.h"
#include "imaging/load_picture.h"

namespace orvane::cli {
namespace {

// Keeps the last record a load made, as the file list would.
class LastRecord final : public PictureInfoSink {
 public:
  void RecordPictureInfo(std::string_view, std::string_view type, std::int32_t width, int bits,
                         std::int32_t height) override {
    // The parameters arrive as width, bits, height, but the line is written as width, height,
    // bits.
    line = std::string(type) + "\t" + std::to_string(width) + "\t" + std::to_string(height) + "\t" +
           std::to_string(bits);
  }
  std::optional<std::string> line;
};

int RunInfo(std::span<char* const> args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << "usage: orvane-cli info FILE...\n";
    return kExitUsage;
  }
  int status = kExitOk;
  for (const char* arg : args) {
    const std::string path = arg;
    LastRecord record;
    PictureLoadContext context;
    context.infoSink = &record;
    auto dib = LoadPictureDib(path, false, context);
    if (record.line) {
      out << path << "\t" << *record.line << "\n";
    } else {
      // A load can succeed without recording anything. That case is reported as kNoReader, since
      // there is no load error to show.
      status = ReportFailure(err, path, dib ? ImagingError::kNoReader : dib.error());
    }
  }
  return status;
}

}  // namespace

Command InfoCommand() {
  return {"info", "FILE...", "type, width, height and bits of picture files", RunInfo};
}

}  // namespace orvane::cli
