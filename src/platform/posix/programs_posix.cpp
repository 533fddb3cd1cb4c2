#include "platform/posix/programs_posix.h"
#include "platform/posix/text_posix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace hibiopen::platform::posix {

namespace {

bool is_executable_file(const char* path) {
  struct stat entry;
  return fstatat(AT_FDCWD, path, &entry, 0) == 0 && S_ISREG(entry.st_mode) &&
         access(path, X_OK) == 0;
}

}  // namespace

bool find_on_path(const char* name, PathSearch search, char* path, std::size_t path_size) {
  const char* elements = std::getenv("PATH");
  if (elements == nullptr) {
    elements = "/usr/local/bin:/usr/bin:/bin";
  }
  const std::size_t name_size = std::strlen(name);
  for (const char* dir = elements;; ++dir) {
    const char* end = std::strchr(dir, ':');
    const std::size_t dir_size =
        end != nullptr ? static_cast<std::size_t>(end - dir) : std::strlen(dir);
    // An empty element is the current directory to a shell; a relative one is
    // taken against it.
    const bool relative = dir_size == 0 || dir[0] != '/';
    const char* prefix = dir_size == 0 ? "." : dir;
    const std::size_t prefix_size = dir_size == 0 ? 1 : dir_size;
    if ((search == PathSearch::AsShell || !relative) && prefix_size + 1 + name_size < path_size) {
      std::memcpy(path, prefix, prefix_size);
      path[prefix_size] = '/';
      std::memcpy(path + prefix_size + 1, name, name_size + 1);
      if (is_executable_file(path)) {
        return true;
      }
    }
    if (end == nullptr) {
      return false;
    }
    dir = end;
  }
}

AppKind classify_application(const char* name, char* path, std::size_t path_size) {
  if (name[0] == '\0') {
    return AppKind::Missing;
  }
  if (std::strchr(name, '/') != nullptr) {
    if (is_executable_file(name) && std::strlen(name) < path_size) {
      copy_text(path, name);
      return AppKind::Program;
    }
  } else if (find_on_path(name, PathSearch::AsShell, path, path_size)) {
    return AppKind::Program;
  }
  // Not a program: an entry that exists is a document for the opener. An
  // executable file in the current directory named without a slash is not run,
  // as a POSIX shell would not run it.
  struct stat entry;
  if (fstatat(AT_FDCWD, name, &entry, 0) == 0 &&
      !(S_ISREG(entry.st_mode) && access(name, X_OK) == 0)) {
    return AppKind::Document;
  }
  return AppKind::Missing;
}

}  // namespace hibiopen::platform::posix
