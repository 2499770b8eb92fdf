/*
 * Resolves the folder that outputs go to and makes it ready to be written into.
 */
#include "batch/output_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace orvane {

std::string OutputFolderOf(const std::string& fieldText, const std::string& sourceFolder) {
  if (fieldText.empty() || fieldText == kSameAsSource) return sourceFolder;
  return fieldText;
}

Status<std::errc> PrepareOutputFolder(const std::string& folder) {
  // An existing path goes on to the checks below. Only the last level is created, so a missing
  // parent fails here.
  if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return Fail(static_cast<std::errc>(errno));
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return Fail(static_cast<std::errc>(errno));
  if (!S_ISDIR(info.st_mode)) return Fail(std::errc::not_a_directory);
  // Files can be created in the folder only with both write and search permission.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return Fail(static_cast<std::errc>(errno));
  return {};
}

}  // namespace orvane
