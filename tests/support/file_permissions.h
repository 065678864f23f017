#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// While it lives, this thread meets files as their permission bits say, even as root: the
// overrides of those bits leave its effective capabilities, and come back at the end.
class FilePermissionsApply {
 public:
  FilePermissionsApply() {
    syscall(SYS_capget, &Header, Saved);
    __user_cap_data_struct lowered[2] = {Saved[0], Saved[1]};
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    syscall(SYS_capset, &Header, lowered);
  }
  ~FilePermissionsApply() { syscall(SYS_capset, &Header, Saved); }
  FilePermissionsApply(const FilePermissionsApply&) = delete;
  FilePermissionsApply& operator=(const FilePermissionsApply&) = delete;

 private:
  __user_cap_header_struct Header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct Saved[2]{};
};
