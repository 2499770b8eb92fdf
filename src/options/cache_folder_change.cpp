/*
 * Checks a folder chosen as cache folder and moves the legacy cache file into it.
 * PrepareCacheFolder creates the folder when it is missing and proves it writable with a temporary
 * file. MoveLegacyCacheFile copies the old file with verification, never overwrites, and removes
 * the source only after the copy succeeds. Each refusal carries a message that names the folder
 * and the reason.
 */
#include "options/cache_folder_change.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <QByteArray>
#include <QFile>

#include "platform/file_copier.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

Failure<CacheFolderRefusal> Refuse(const std::string& folder, const std::string& why) {
  return Fail(CacheFolderRefusal{"The cache folder \"" + folder + "\" cannot be used: " + why + "."});
}

std::string Joined(const std::string& folder, std::string_view name) {
  return (fs::path(folder) / name).string();
}

}  // namespace

bool SameFolder(const std::string& a, const std::string& b) {
  const auto trimmed = [](const std::string& path) {
    // For example, "/a/./b/" and "/a/b" both become "/a/b"; links are not resolved, and "/" stays
    // as it is.
    std::string text = fs::path(path).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
  };
  return trimmed(a) == trimmed(b);
}

Status<CacheFolderRefusal> PrepareCacheFolder(const std::string& folder) {
  if (folder.empty()) return Refuse(folder, "no folder is given");
  struct stat info{};
  if (::stat(folder.c_str(), &info) != 0) {
    // Only the last level is made, so a mistyped path does not grow a tree.
    if (::mkdir(folder.c_str(), 0777) != 0) return Refuse(folder, std::strerror(errno));
  } else if (!S_ISDIR(info.st_mode)) {
    return Refuse(folder, "it is not a folder");
  }
  // mkstemp replaces the six X's with a unique suffix and creates the file, so no existing file is
  // touched.
  std::string probe = Joined(folder, ".orvane-write-test-XXXXXX");
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return Refuse(folder, std::string("no file can be written there (") + std::strerror(errno) + ")");
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

Status<CacheFolderRefusal> MoveLegacyCacheFile(const std::string& fromFolder, const std::string& toFolder,
                                               const WriteFunction& write) {
  // When both are the same folder, there is nothing to move.
  if (SameFolder(fromFolder, toFolder)) return {};
  const std::string source = Joined(fromFolder, kLegacyCacheFileName);
  const std::string target = Joined(toFolder, kLegacyCacheFileName);
  struct stat info{};
  // lstat: a missing source, or a link or other non-regular file, means nothing to move, which
  // counts as success.
  if (::lstat(source.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  // Anything already at the target, even a link, is left alone and the source is kept.
  if (::lstat(target.c_str(), &info) == 0) return {};
  // No replacing and a verified copy; the source is removed only after this succeeds.
  const Status<CopyFailure> copied = CopyRegularFile(QFile::encodeName(QString::fromStdString(source)),
                                                     QFile::encodeName(QString::fromStdString(target)),
                                                     /*replace=*/false, /*verify=*/true, write, {});
  if (!copied) {
    const CopyFailure failure = copied.error();
    std::string why = std::string("\"") + std::string(kLegacyCacheFileName) + "\" could not be moved there (" +
                      FileOpErrorText(failure.error);
    if (failure.systemError != 0) why += std::string(": ") + std::strerror(failure.systemError);
    // A failed copy leaves the source in place.
    return Refuse(toFolder, why + ")");
  }
  // The copy is complete and on the disk; the old file may go.
  ::unlink(source.c_str());
  return {};
}

}  // namespace orvane
