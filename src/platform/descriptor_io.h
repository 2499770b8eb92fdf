#pragma once

#include <QtGlobal>
#include <sys/types.h>
#include <unistd.h>

#include "platform/file_operation_types.h"

namespace orvane {

// An open file descriptor, closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

 private:
  int fd_;
};

// Reads up to `size` bytes, retrying short reads; -1 with errno on failure.
ssize_t ReadFully(int fd, char* data, qsizetype size);

// Writes all bytes through `write` (the system's when empty); 0 or the error
// number, ENOSPC when nothing more goes.
int WriteFully(const WriteFunction& write, int fd, const char* data, qsizetype size);

}  // namespace orvane
