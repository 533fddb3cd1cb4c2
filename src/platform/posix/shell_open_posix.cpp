#include <errno.h>
#include <limits.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "platform/posix/programs_posix.h"
#include "platform/posix/shell_open_posix.h"

extern char** environ;

namespace hibiopen::platform {
namespace posix {

char* remove_quotes(char* out, const char* text) {
  char* put = out;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p != '"') {
      *put++ = *p;
    }
  }
  *put = '\0';
  return out;
}

char** make_argv(const char* program, const char* arguments, int argument_count, const char* last) {
  // The pointers, then the texts: the program, each argument and the last,
  // each with a terminator. An argument never grows when its quotes go.
  const std::size_t count = static_cast<std::size_t>(argument_count);
  std::size_t arguments_size = 0;
  for (std::size_t i = 0; i < count; ++i) {
    arguments_size += std::strlen(arguments + arguments_size) + 1;
  }
  const std::size_t program_size = std::strlen(program) + 1;
  const std::size_t pointers_size = (count + 3) * sizeof(char*);
  char* block = static_cast<char*>(
      std::malloc(pointers_size + program_size + arguments_size + std::strlen(last) + 1));
  if (block == nullptr) {
    return nullptr;
  }
  char** argv = reinterpret_cast<char**>(block);
  char* put = block + pointers_size;
  std::size_t n = 0;
  argv[n++] = std::strcpy(put, program);
  put += program_size;
  for (std::size_t i = 0; i < count; ++i) {
    argv[n++] = remove_quotes(put, arguments);
    put += std::strlen(put) + 1;
    arguments += std::strlen(arguments) + 1;
  }
  argv[n++] = std::strcpy(put, last);
  argv[n] = nullptr;
  return argv;
}

}  // namespace posix

namespace {

void report(const char* name, const char* reason) {
  std::fprintf(stderr, "hibiopen: %s: %s\n", name, reason);
}

// Starts the program at path with argv. At a terminal
// the run waits for it, as if it had been typed there; otherwise it runs in a
// session of its own and the run ends at once.
void start(const char* path, char* const* argv) {
  const bool at_terminal = isatty(STDIN_FILENO) == 1;
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  struct sigaction ignore = {};
  struct sigaction old_int = {};
  struct sigaction old_quit = {};
  if (at_terminal) {
    // Ctrl-C and Ctrl-\ are for the program at the terminal, not for us; it
    // gets them with their default effect.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &old_int);
    sigaction(SIGQUIT, &ignore, &old_quit);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  } else {
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  }
  pid_t pid;
  const int error = posix_spawn(&pid, path, nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    report(argv[0], std::strerror(error));
  } else if (at_terminal) {
    int status;
    while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
    }
  }
  if (at_terminal) {
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
  }
}

// Opens a document or folder with the desktop's opener.
void open_with_opener(const char* file) {
  char opener[PATH_MAX];
  const char* name = "xdg-open";
  if (posix::classify_application(name, opener, sizeof opener) != posix::AppKind::Program) {
    name = "open";
    if (posix::classify_application(name, opener, sizeof opener) != posix::AppKind::Program) {
      report("xdg-open", "no opener found on PATH (xdg-open or open)");
      return;
    }
  }
  // A name that starts with '-' would be read as an option by the opener.
  const char* prefix = file[0] == '-' ? "./" : "";
  const std::size_t size = std::strlen(prefix) + std::strlen(file) + 1;
  char* argument = static_cast<char*>(std::malloc(size));
  if (argument == nullptr) {
    return;
  }
  std::strcpy(argument, prefix);
  std::strcat(argument, file);
  char* argv[] = {const_cast<char*>(name), argument, nullptr};
  start(opener, argv);
  std::free(argument);
}

}  // namespace

void shell_open(const ShellRequest& request) {
  if (request.application == nullptr) {
    open_with_opener(request.target_path);
    return;
  }
  char* application = static_cast<char*>(std::malloc(std::strlen(request.application) + 1));
  if (application == nullptr) {
    return;
  }
  posix::remove_quotes(application, request.application);
  char program[PATH_MAX];
  switch (posix::classify_application(application, program, sizeof program)) {
    case posix::AppKind::Program: {
      char** argv = posix::make_argv(application, request.arguments, request.argument_count,
                                     request.target_path);
      if (argv != nullptr) {
        start(program, argv);
        std::free(argv);
      }
      break;
    }
    case posix::AppKind::Document:
      open_with_opener(application);
      break;
    case posix::AppKind::Missing:
      report(application[0] != '\0' ? application : "\"\"", "no such program or file");
      break;
  }
  std::free(application);
}

}  // namespace hibiopen::platform
