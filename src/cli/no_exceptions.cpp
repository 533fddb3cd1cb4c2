// The Linux program is built without exceptions and never catches one, so
// whatever the C++ library would throw ends the run with a line on standard
// error: for memory that ran out, with exit status 1, as a careful command
// does; for a broken rule of a container, a fault of the program itself,
// with abort(), as an uncaught exception does.
//
// The containers report a failure through operator new and the library's
// std::__throw_* functions. The definitions in the statically linked
// libstdc++ throw, and so bring the whole exception machinery into a program
// that has no use for it: the unwinder, the terminate handler's demangler, an
// emergency pool allocated at every start, and some thirty more C library
// symbols that the loader binds at every start. Those below end the run the
// same way without it. They are weak: should the library's own definitions be
// linked for some other reason, those are used instead of clashing with these.
//
// Linked into the hibiopen program only; the tests keep the library's own.
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/platform.h"

namespace {

// write(2) only: the heap may be what failed.
void say(const char* what) {
  constexpr char kName[] = "hibiopen: ";
  if (write(STDERR_FILENO, kName, sizeof kName - 1) >= 0 &&
      write(STDERR_FILENO, what, std::strlen(what)) >= 0) {
    (void)!write(STDERR_FILENO, "\n", 1);
  }
}

[[noreturn]] void out_of_memory() {
  say("out of memory");
  std::_Exit(hibiopen::platform::kExitNothingToOpen);
}

[[noreturn]] void stop(const char* what) {
  say(what);
  std::abort();
}

}  // namespace

[[gnu::weak]] void* operator new(std::size_t size) {
  // malloc(0) may answer null; new never does.
  void* const memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) {
    out_of_memory();
  }
  return memory;
}

[[gnu::weak]] void operator delete(void* memory) noexcept {
  std::free(memory);
}

[[gnu::weak]] void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace std {

[[gnu::weak]] void __throw_bad_alloc() {
  out_of_memory();
}

[[gnu::weak]] void __throw_bad_array_new_length() {
  out_of_memory();
}

[[gnu::weak]] void __throw_length_error(const char* what) {
  stop(what);
}

[[gnu::weak]] void __throw_logic_error(const char* what) {
  stop(what);
}

[[gnu::weak]] void __throw_out_of_range(const char* what) {
  stop(what);
}

// The text is a printf format; its words are what matter here.
[[gnu::weak]] void __throw_out_of_range_fmt(const char* format, ...) {
  stop(format);
}

}  // namespace std
