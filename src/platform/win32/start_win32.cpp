// The start of HIBIOPEN.EXE, which links no C run-time library and so needs
// no msvcrt.dll (not part of every Windows 95): the process's entry point,
// and the C library routines that the program and the compiler's own code
// call, under their C names, over KERNEL32 (runtime_win32.h). Linked into
// the program alone; the unit tests keep their C run time.
#include <windows.h>

#include <cstddef>

#include "platform/win32/runtime_win32.h"

// The program's main (src/app/main_win32.cpp).
int main(int argc, char** argv);

namespace runtime = hibiopen::platform::win32::runtime;

extern "C" {

void* memcpy(void* to, const void* from, std::size_t size) {
  return runtime::copy(to, from, size);
}

void* memmove(void* to, const void* from, std::size_t size) {
  return runtime::move(to, from, size);
}

void* memset(void* to, int value, std::size_t size) {
  return runtime::fill(to, value, size);
}

int memcmp(const void* a, const void* b, std::size_t size) {
  return runtime::compare(a, b, size);
}

std::size_t strlen(const char* text) {
  return runtime::length(text);
}

char* strchr(const char* text, int value) {
  return runtime::find(text, value);
}

char* strcpy(char* to, const char* text) {
  return runtime::copy_text(to, text);
}

void* malloc(std::size_t size) {
  return runtime::allocate(size);
}

void free(void* block) {
  runtime::release(block);
}

// The static constructors, which the linker lists between a first entry of
// -1 and a last of null.
extern void (*__CTOR_LIST__[])();

// The compiler calls this at the start of main, for the static constructors
// that a C run time's start-up would otherwise run. The program has none
// today; any that it gets runs here, the last listed first.
void __main() {
  static bool done = false;
  if (done) {
    return;
  }
  done = true;
  std::size_t count = 0;
  while (__CTOR_LIST__[count + 1] != nullptr) {
    ++count;
  }
  for (std::size_t i = count; i > 0; --i) {
    __CTOR_LIST__[i]();
  }
}

// The process's entry point (the linker's -e). Windows gives the program no
// split arguments, and main reads the command line from the platform layer
// (GetCommandLineA), so it gets none either. The process ends here with
// main's exit code; nothing registers work for the exit, since no C run time
// is there to run it. Windows keeps the 32-bit stack aligned on 4 bytes
// only, so the entry realigns it for the compiler's code.
[[noreturn]] __attribute__((force_align_arg_pointer)) void hibiopen_start() {
  char* arguments[] = {nullptr};
  // Calling main is the start-up's part, which ISO C++ leaves to the
  // implementation; this start-up is that part here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
  const int code = main(0, arguments);
#pragma GCC diagnostic pop
  ExitProcess(static_cast<UINT>(code));
}

}  // extern "C"
