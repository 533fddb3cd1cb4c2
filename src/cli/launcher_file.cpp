#include "cli/launcher_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "cli/desktop_entry.h"
#include "platform/posix/descriptor_posix.h"
#include "platform/posix/output_posix.h"

namespace hibiopen::cli {
namespace {

using platform::posix::Descriptor;

// An entry larger than this was not written by hibiopen: Linux hands a
// program 6 MiB of arguments at most, and each of their bytes takes four
// bytes of an entry at most (a backslash escaped in quotes, then as a value).
constexpr std::size_t kLargestEntry = 32u << 20;

// The Name of the entry that hibiopen wrote at path (launcher_name_in), when
// it is a regular file of its own. Never follows a symbolic link, and never
// waits on a named pipe.
std::optional<std::string> read_launcher_name(const std::string& path) {
  const Descriptor fd(
      open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat entry;
  if (fd.get() < 0 || fstat(fd.get(), &entry) != 0 || !S_ISREG(entry.st_mode) ||
      entry.st_size < 0 || static_cast<std::size_t>(entry.st_size) > kLargestEntry) {
    return std::nullopt;
  }
  // One byte more than its size, to see whether it grew meanwhile.
  std::string text(static_cast<std::size_t>(entry.st_size) + 1, '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    const ssize_t size = read(fd.get(), text.data() + got, text.size() - got);
    if (size == 0) {
      break;
    }
    if (size < 0 && errno != EINTR) {
      return std::nullopt;
    }
    got += size > 0 ? static_cast<std::size_t>(size) : 0;
  }
  text.resize(got);
  return launcher_name_in(text);
}

// Makes folder and each missing folder above it, with mode 0700 less what the
// umask takes. Nothing when all are there, else the one that could not be
// made, or that is no folder, with the reason in *error.
std::optional<std::string> make_folders(const std::string& folder, int* error) {
  for (std::size_t end = 1; end <= folder.size(); ++end) {
    if ((end < folder.size() && folder[end] != '/') || folder[end - 1] == '/') {
      continue;  // inside a name, or "//": no folder between
    }
    const std::string path = folder.substr(0, end);
    struct stat entry;
    // Made by another meanwhile (EEXIST) is as good, when it is a folder.
    if (stat(path.c_str(), &entry) != 0 &&
        (errno != ENOENT || (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) ||
         stat(path.c_str(), &entry) != 0)) {
      *error = errno;
      return path;
    }
    if (!S_ISDIR(entry.st_mode)) {
      *error = ENOTDIR;
      return path;
    }
  }
  return std::nullopt;
}

// The mode of a new file that the umask leaves of 0666.
mode_t file_mode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Writes text to fd whole, flushes it to disk and gives the file the mode of
// a new file. False with errno when any of it fails.
bool write_whole(int fd, std::string_view text) {
  return platform::posix::write_whole(fd, text) && fchmod(fd, file_mode()) == 0 && fsync(fd) == 0;
}

// Moves the file at from to the new name to, which must not exist. False
// with errno (EEXIST when something has taken the name meanwhile).
bool move_to_new_name(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS) {
    return false;
  }
  // A file system without it (NFS among them): a hard link refuses a name
  // that exists as well.
  if (link(from.c_str(), to.c_str()) != 0) {
    return false;
  }
  unlink(from.c_str());
  return true;
}

// Flushes a folder's entries to disk after a rename in it; a file system
// that cannot is no failure of the launcher, which is in place.
void flush_folder(const std::string& folder) {
  const Descriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) {
    fsync(fd.get());
  }
}

}  // namespace

std::optional<std::string> applications_folder(const char* xdg_data_home, const char* home) {
  const bool xdg = xdg_data_home != nullptr && xdg_data_home[0] == '/';
  std::string base = xdg ? xdg_data_home : home != nullptr ? home : "";
  if (base.empty() || base[0] != '/') {
    return std::nullopt;
  }
  while (!base.empty() && base.back() == '/') {
    base.pop_back();
  }
  return base + (xdg ? "/applications" : "/.local/share/applications");
}

LauncherResult write_launcher(const std::string& folder, const std::string& name,
                              const std::string& text) {
  LauncherResult result = {LauncherOutcome::WriteFailed, 0, folder + "/" + launcher_file_name(name),
                           "", ""};
  const auto fail = [&result](LauncherOutcome outcome, int error) {
    result.outcome = outcome;
    result.error = error;
    return result;
  };
  int error = 0;
  if (const std::optional<std::string> failed = make_folders(folder, &error)) {
    result.folder = *failed;
    return fail(LauncherOutcome::FolderFailed, error);
  }
  // Another hibiopen run may make the same launcher at the same time: its
  // file appears where none was, or goes where one was. Each such turn is
  // looked at again, a few times.
  for (int turn = 0; turn < 8; ++turn) {
    // What is in the way: replaced only when it is hibiopen's for this name.
    bool replacing = false;
    struct stat entry;
    if (fstatat(AT_FDCWD, result.path.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0) {
      const std::optional<std::string> other = read_launcher_name(result.path);
      if (!other) {
        // Gone meanwhile: looked at again.
        if (fstatat(AT_FDCWD, result.path.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 &&
            errno == ENOENT) {
          continue;
        }
        return fail(LauncherOutcome::NotOurs, 0);
      }
      if (*other != name) {
        result.other_name = *other;
        return fail(LauncherOutcome::OtherName, 0);
      }
      replacing = true;
    } else if (errno != ENOENT) {
      return fail(LauncherOutcome::WriteFailed, errno);
    }

    // Written whole beside it under a name of its own, then put in its place.
    std::string temporary = folder + "/.hibiopen-XXXXXX";
    Descriptor fd(mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0) {
      return fail(LauncherOutcome::WriteFailed, errno);
    }
    bool done = write_whole(fd.get(), text);
    error = errno;
    if (!fd.close_now() && done) {
      done = false;
      error = errno;
    }
    if (done) {
      done = replacing ? rename(temporary.c_str(), result.path.c_str()) == 0
                       : move_to_new_name(temporary, result.path);
      error = errno;
    }
    if (done) {
      flush_folder(folder);
      result.outcome = replacing ? LauncherOutcome::Replaced : LauncherOutcome::Written;
      return result;
    }
    unlink(temporary.c_str());
    // A name taken meanwhile is looked at again: another run's launcher for
    // the same name is replaced, anything else is in the way.
    if (!(error == EEXIST && !replacing)) {
      return fail(LauncherOutcome::WriteFailed, error);
    }
  }
  return fail(LauncherOutcome::Contended, 0);
}

}  // namespace hibiopen::cli
