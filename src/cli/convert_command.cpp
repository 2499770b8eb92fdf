/*
 * Implements convert. It takes FILE and OUT, then optional --bits and --quality pairs, loads the
 * picture at full size and writes OUT at the chosen depth and quality. A bad or repeated option,
 * an output extension no writer takes, or a failed load or save ends the run with a message on
 * err.
 */
#include <string>

#include "cli/picture_command_support.h"
#include "cli/picture_commands.h"
#include "imaging/load_picture.h"
#include "imaging/save_picture.h"

namespace orvane::cli {
namespace {

constexpr int kDefaultQuality = 80;

int Usage(std::ostream& err) {
  err << "usage: orvane-cli convert FILE OUT [--bits N] [--quality Q]   (OUT: .bmp .png .jpg .gif .pcx .tif)\n";
  return kExitUsage;
}

int RunConvert(std::span<char* const> args, std::ostream&, std::ostream& err) {
  if (args.size() < 2) return Usage(err);
  const std::string input = args[0], output = args[1];
  std::optional<int> bits, quality;
  // Options are read as name and value pairs from the third argument on. Each option may appear
  // only once: a second --bits finds bits already set and falls into the usage branch.
  for (std::size_t i = 2; i < args.size(); i += 2) {
    const std::string_view option = args[i];
    if (i + 1 >= args.size()) return Usage(err);
    if (option == "--bits" && !bits) {
      bits = ParseNumber(args[i + 1], 1, 32);
      // ParseNumber admits 1 to 32, but only the depths 1, 4, 8 and 24 pass. For example, --bits
      // 16 parses and is then rejected.
      if (!bits || (*bits != 1 && *bits != 4 && *bits != 8 && *bits != 24)) return Usage(err);
    } else if (option == "--quality" && !quality) {
      quality = ParseNumber(args[i + 1], 1, 100);
      if (!quality) return Usage(err);
    } else {
      return Usage(err);
    }
  }
  if (!IsWritableName(output)) return Usage(err);

  PictureLoadContext context;
  auto dib = LoadPictureDib(input, true, context);
  if (!dib) return ReportFailure(err, input, dib.error());
  // Without --bits, a .gif output is written at 8 bits and any other output at 24.
  const int depth = bits.value_or(IsGifName(output) ? 8 : 24);
  const auto written = SavePictureDib(output, *dib, depth, quality.value_or(kDefaultQuality));
  if (!written) return ReportFailure(err, output, written.error());
  return kExitOk;
}

}  // namespace

Command ConvertCommand() {
  return {"convert", "FILE OUT [--bits N] [--quality Q]", "convert a picture to another format, depth or quality",
          RunConvert};
}

}  // namespace orvane::cli
