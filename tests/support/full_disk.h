#pragma once
// A full disk without a special file system: while a FullDisk lives, no file of this process
// may grow past `bytes` (RLIMIT_FSIZE), and the signal such a write raises is ignored, so the
// write fails with EFBIG as it would on a full disk. The limit and the signal come back after.
#include <sys/resource.h>

#include <csignal>

namespace testing_support {

class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit tight = saved_;
    tight.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &tight);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

}  // namespace testing_support
