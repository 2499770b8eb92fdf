#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace orvane::testing {

// Folders a program module cannot be loaded from, and what its load failure must name.
struct ModuleLoadFailure {
  const char* name;
  std::vector<std::filesystem::path> folders;
  std::vector<std::string> reasons;
};

// No folders, a folder without the module, and one holding a damaged file
// of its name, made in `folder`.
inline std::vector<ModuleLoadFailure> ModuleLoadFailures(const TempFolder& folder, const std::string& fileName) {
  const std::filesystem::path empty = folder.path() + "/empty", damaged = folder.path() + "/damaged";
  std::filesystem::create_directories(empty);
  std::filesystem::create_directories(damaged);
  folder.writeBytes("damaged/" + fileName, {'n', 'o', 't', ' ', 'E', 'L', 'F'});
  return {
      {"no folders", {}, {"no folder to look in"}},
      {"folder without it", {empty}, {"not in " + empty.string()}},
      {"damaged file", {empty, damaged}, {"not in " + empty.string(), (damaged / fileName).string()}},
  };
}

}  // namespace orvane::testing
