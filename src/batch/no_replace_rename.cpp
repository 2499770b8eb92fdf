/*
 * Renames a file without overwriting anything. It uses the Linux renameat2 call with the
 * no-replace flag, or falls back to linking and then unlinking.
 */
#include "batch/no_replace_rename.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <linux/fs.h>

namespace orvane {
namespace {

std::errc LastError() { return static_cast<std::errc>(errno); }

}  // namespace

Status<std::errc> RenameByLink(const std::string& from, const std::string& to) {
  // link fails when the target already exists, so nothing there is replaced.
  if (::link(from.c_str(), to.c_str()) != 0) return Fail(LastError());
  if (::unlink(from.c_str()) != 0) {
    const std::errc error = LastError();
    ::unlink(to.c_str());  // both names are the same file: dropping the new one loses nothing
    return Fail(error);
  }
  return {};
}

Status<std::errc> RenameNoReplace(const std::string& from, const std::string& to) {
  if (::syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  // Only errors meaning the call or the flag is not supported lead to the fallback. Any other
  // error, such as an existing target, is returned as it is.
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return Fail(LastError());
  return RenameByLink(from, to);
}

}  // namespace orvane
