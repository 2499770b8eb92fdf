/*
 * Loops around read and write so that callers get whole transfers despite short counts and
 * interrupted calls.
 */
#include "platform/descriptor_io.h"

#include <cerrno>

namespace orvane {

ssize_t ReadFully(int fd, char* data, qsizetype size) {
  qsizetype done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, data + done, static_cast<size_t>(size - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    // At end of file it returns the shorter count read so far.
    if (n == 0) break;
    done += n;
  }
  return done;
}

int WriteFully(const WriteFunction& write, int fd, const char* data, qsizetype size) {
  while (size > 0) {
    const ssize_t n = write ? write(fd, data, static_cast<size_t>(size))
                            : ::write(fd, data, static_cast<size_t>(size));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    // A write that accepts zero bytes would loop forever, so it is reported as ENOSPC.
    if (n == 0) return ENOSPC;
    data += n;
    size -= n;
  }
  return 0;
}

}  // namespace orvane
