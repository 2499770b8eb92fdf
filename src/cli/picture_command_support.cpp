/*
 * Shared argument checks and error reporting for the picture commands: number and size parsing,
 * output extension tests through LowerExtension, and the single failure message format.
 */
#include "cli/picture_command_support.h"

#include <charconv>

#include "cli/cli_commands.h"
#include "imaging/file_extension.h"

namespace orvane::cli {

std::optional<int> ParseNumber(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must form one number within [low, high]. An empty text, trailing characters as
  // in "12a", or a value out of range all give no value.
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

std::optional<PictureSize> ParseSize(std::string_view text) {
  // The first x or X splits the text. "64x48" gives 64 by 48, while "64x" or "x48" fail because
  // one side is empty.
  const auto x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  const auto width = ParseNumber(text.substr(0, x), 1, 65535);
  const auto height = ParseNumber(text.substr(x + 1), 1, 65535);
  if (!width || !height) return std::nullopt;
  return PictureSize{*width, *height};
}

bool IsWritableName(const std::string& path) {
  const std::string ext = LowerExtension(path);
  return ext == ".bmp" || ext == ".png" || ext == ".jpg" || ext == ".gif" || ext == ".pcx" || ext == ".tif";
}

bool IsGifName(const std::string& path) { return LowerExtension(path) == ".gif"; }

int ReportFailure(std::ostream& err, const std::string& path, ImagingError error) {
  err << "orvane-cli: " << path << ": " << ImagingErrorText(error) << "\n";
  return kExitNoPicture;
}

}  // namespace orvane::cli
