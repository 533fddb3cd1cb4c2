// A file descriptor that is closed when it goes.
#pragma once

#include <unistd.h>

namespace hibiopen::platform::posix {

// A file descriptor, closed when it goes; -1 holds none.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) {
      close(fd_);
    }
  }
  int get() const { return fd_; }
  // Closes it now, as the end of a write: false with errno when the close
  // reports an error of the writing.
  bool close_now() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }

 private:
  int fd_;
};

}  // namespace hibiopen::platform::posix
