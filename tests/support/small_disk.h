// A disk that is full after a few bytes, for the writers: while it lives, no file
// this process writes may grow past `bytes` (the soft file-size limit; a write
// past it fails with EFBIG instead of raising SIGXFSZ), as on a full disk.
#pragma once
#include <sys/resource.h>

#include <csignal>

namespace testsupport {

class SmallDisk {
 public:
  explicit SmallDisk(rlim_t bytes) {
    old_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &limit_);
    rlimit small = limit_;
    small.rlim_cur = bytes;
    ok_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~SmallDisk() {
    ::setrlimit(RLIMIT_FSIZE, &limit_);
    std::signal(SIGXFSZ, old_);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool ok() const { return ok_; }

 private:
  rlimit limit_{};
  void (*old_)(int) = SIG_DFL;
  bool ok_ = false;
};

}  // namespace testsupport
