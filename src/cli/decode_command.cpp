/*
 * Implements decode. It takes FILE and OUT, optionally followed by exactly the pair --thumb WxH,
 * loads the picture and writes OUT at quality 90. The output is 8 bits for .gif and 24 otherwise.
 */
#include <string>

#include "cli/picture_command_support.h"
#include "cli/picture_commands.h"
#include "imaging/load_picture.h"
#include "imaging/save_picture.h"

namespace orvane::cli {
namespace {

constexpr int kOutputQuality = 90;

int Usage(std::ostream& err) {
  err << "usage: orvane-cli decode FILE OUT [--thumb WxH]   (OUT: .bmp .png .jpg .gif .pcx .tif)\n";
  return kExitUsage;
}

int RunDecode(std::span<char* const> args, std::ostream&, std::ostream& err) {
  if (args.size() != 2 && args.size() != 4) return Usage(err);
  const std::string input = args[0], output = args[1];
  std::optional<PictureSize> thumb;
  if (args.size() == 4) {
    // The assignment inside the condition both parses and stores the size. A malformed size leaves
    // thumb empty and returns the usage code.
    if (std::string_view(args[2]) != "--thumb" || !(thumb = ParseSize(args[3]))) return Usage(err);
  }
  if (!IsWritableName(output)) return Usage(err);

  PictureLoadContext context;
  if (thumb) context.ThumbTarget = *thumb;
  // The flag is true only without --thumb, the same value convert passes for its full-size load.
  // With --thumb, the context also carries the target size.
  auto dib = LoadPictureDib(input, !thumb, context);
  if (!dib) return ReportFailure(err, input, dib.error());
  const auto written = SavePictureDib(output, *dib, IsGifName(output) ? 8 : 24, kOutputQuality);
  if (!written) return ReportFailure(err, output, written.error());
  return kExitOk;
}

}  // namespace

Command DecodeCommand() {
  return {"decode", "FILE OUT [--thumb WxH]", "decode a picture (reduced for a thumbnail size) and write it",
          RunDecode};
}

}  // namespace orvane::cli
