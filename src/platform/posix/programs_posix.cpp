#include "platform/posix/programs_posix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <utility>

namespace hibiopen::platform::posix {
namespace {

bool is_executable_file(const char* path) {
  struct stat entry;
  return fstatat(AT_FDCWD, path, &entry, 0) == 0 && S_ISREG(entry.st_mode) &&
         access(path, X_OK) == 0;
}

}  // namespace

std::optional<std::string> find_on_path(const std::string& name, PathSearch search) {
  const char* variable = std::getenv("PATH");
  std::string_view elements = variable != nullptr ? variable : "/usr/local/bin:/usr/bin:/bin";
  for (;;) {
    const std::size_t end = elements.find(':');
    const std::string_view dir = elements.substr(0, end);
    // An empty element is the current directory to a shell; a relative one is
    // taken against it.
    const bool relative = dir.empty() || dir[0] != '/';
    if (search == PathSearch::AsShell || !relative) {
      std::string path = std::string(dir.empty() ? "." : dir) + '/' + name;
      if (is_executable_file(path.c_str())) {
        return path;
      }
    }
    if (end == std::string_view::npos) {
      return std::nullopt;
    }
    elements.remove_prefix(end + 1);
  }
}

Application classify_application(const std::string& name) {
  if (name.empty()) {
    return {AppKind::Missing, ""};
  }
  if (name.find('/') != std::string::npos) {
    if (is_executable_file(name.c_str())) {
      return {AppKind::Program, name};
    }
  } else if (std::optional<std::string> path = find_on_path(name, PathSearch::AsShell)) {
    return {AppKind::Program, std::move(*path)};
  }
  // Not a program: an entry that exists is a document for the opener. An
  // executable file in the current directory named without a slash is not run,
  // as a POSIX shell would not run it.
  struct stat entry;
  if (fstatat(AT_FDCWD, name.c_str(), &entry, 0) == 0 &&
      !(S_ISREG(entry.st_mode) && access(name.c_str(), X_OK) == 0)) {
    return {AppKind::Document, ""};
  }
  return {AppKind::Missing, ""};
}

}  // namespace hibiopen::platform::posix
