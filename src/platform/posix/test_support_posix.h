// What the Linux layer's tests change of the process for a while, put back
// as it was when it goes: an environment variable, standard input.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace hibiopen::platform::posix {

// An environment variable set (or, with nullptr, unset) for as long as it
// lives.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) {
      old_ = old;
    }
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;
  ~ScopedVariable() {
    if (old_) {
      setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// Standard input on a new terminal (at_terminal) or on /dev/null for as long
// as it lives, so that a launch waits for the program it starts, or does
// not; standard input as before when it goes.
class StandardInput {
 public:
  explicit StandardInput(bool at_terminal) {
    if (at_terminal) {
      terminal_ = posix_openpt(O_RDWR | O_NOCTTY);
      if (terminal_ >= 0 && grantpt(terminal_) == 0 && unlockpt(terminal_) == 0) {
        side_ = open(ptsname(terminal_), O_RDWR | O_NOCTTY);
      }
    } else {
      side_ = open("/dev/null", O_RDONLY);
    }
    saved_ = dup(STDIN_FILENO);
    if (side_ >= 0) {
      dup2(side_, STDIN_FILENO);
    }
  }
  StandardInput(const StandardInput&) = delete;
  StandardInput& operator=(const StandardInput&) = delete;
  ~StandardInput() {
    dup2(saved_, STDIN_FILENO);
    close(saved_);
    close(side_);
    if (terminal_ >= 0) {
      close(terminal_);
    }
  }
  // Whether standard input is what was asked for.
  bool ok() const { return side_ >= 0; }

 private:
  int terminal_ = -1;
  int side_ = -1;
  int saved_ = -1;
};

}  // namespace hibiopen::platform::posix
