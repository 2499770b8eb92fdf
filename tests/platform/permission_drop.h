#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace orvane::testing {

// Tests run as root, who reads any folder. This drops the capabilities that
// bypass permission checks from the calling thread, so a folder without read
// permission refuses us as it refuses a user; the destructor gives them back.
class PermissionDrop {
 public:
  PermissionDrop() {
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    active_ = ::syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~PermissionDrop() { Restore(); }
  PermissionDrop(const PermissionDrop&) = delete;
  PermissionDrop& operator=(const PermissionDrop&) = delete;

  void Restore() {
    if (active_) ::syscall(SYS_capset, &header_, saved_);
    active_ = false;
  }

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool active_ = false;
};

}  // namespace orvane::testing
