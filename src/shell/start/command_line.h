#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvane {

// All arguments, each followed by one blank, trimmed of blanks and control
// characters at both ends: a path split at its blanks by the caller's shell
// comes back whole.
std::string JoinCommandLine(std::span<const std::string> arguments);

// The switch that turns the program's own video surface off for the run: a
// first argument containing "\dsvmr" (any case) or equal to "--dsvmr".
bool IsVideoSurfaceSwitch(std::string_view firstArgument);

// What the command line asks of a start.
struct StartRequest {
  std::string startPath;        // the joined arguments
  bool videoSurfaceOff = false; // the switch was given
  // The start path as an absolute, normalised path when it names an existing
  // regular file (a folder does not count).
  std::optional<std::string> file;
  // The same, without trailing separator, when it names an existing folder:
  // the browser opens there instead of the stored folder.
  std::optional<std::string> folder;
};

// Relative paths are taken from `workingFolder`.
StartRequest ReadStartCommandLine(std::span<const std::string> arguments, const std::filesystem::path& workingFolder);

// An absolute path naming an existing regular file (symbolic links followed).
bool IsExistingRegularFile(const std::string& path);

}  // namespace orvane
