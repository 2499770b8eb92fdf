/*
 * Turns the raw arguments into a StartRequest. The arguments are joined back into one trimmed
 * string, the first argument is checked for the video-surface switch, and the joined path is
 * resolved against the working folder and normalised. It then counts as a file when it names an
 * existing regular file, or as a folder when it names a directory.
 */
#include "shell/start/command_line.h"

#include <algorithm>
#include <cctype>

#include "shell/start/long_path.h"

namespace orvane {

std::string JoinCommandLine(std::span<const std::string> arguments) {
  std::string joined;
  for (const std::string& argument : arguments) {
    joined += argument;
    joined += ' ';
  }
  // Each byte up to and including the blank counts. The unsigned cast keeps bytes from 0x80
  // upward, as in UTF-8 names. {"my", "photo.jpg"} joins to "my photo.jpg " and trims to "my
  // photo.jpg"; runs of blanks inside stay.
  const auto blankOrControl = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  const auto first = std::find_if_not(joined.begin(), joined.end(), blankOrControl);
  const auto last = std::find_if_not(joined.rbegin(), joined.rend(), blankOrControl).base();
  // Nothing but blanks or control bytes gives an empty string.
  return first < last ? std::string(first, last) : std::string();
}

bool IsVideoSurfaceSwitch(std::string_view firstArgument) {
  std::string lower(firstArgument);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("\\dsvmr") != std::string::npos || lower == "--dsvmr";
}

bool IsExistingRegularFile(const std::string& path) {
  // A relative path is never a file here.
  if (path.empty() || path.front() != '/') return false;
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

StartRequest ReadStartCommandLine(std::span<const std::string> arguments, const std::filesystem::path& workingFolder) {
  StartRequest request;
  if (arguments.empty()) return request;
  request.startPath = JoinCommandLine(arguments);
  request.videoSurfaceOff = IsVideoSurfaceSwitch(arguments.front());
  if (request.startPath.empty()) return request;
  // An absolute start path replaces the working folder when joined with /.
  const std::string path = (workingFolder / ExpandLongPath(request.startPath)).lexically_normal().string();
  std::error_code error;
  if (IsExistingRegularFile(path)) {
    request.file = path;
  } else if (std::filesystem::is_directory(path, error)) {
    // lexically_normal keeps a trailing separator, so "/a/b/" is stored as "/a/b". The root "/"
    // stays as it is.
    request.folder = path.size() > 1 && path.back() == '/' ? path.substr(0, path.size() - 1) : path;
  }
  return request;
}

}  // namespace orvane
