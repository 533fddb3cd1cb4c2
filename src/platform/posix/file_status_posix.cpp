#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

#include "platform/platform.h"

static_assert(sizeof(off_t) == 8, "file sizes of 2 GiB and more need a 64-bit off_t");
static_assert(sizeof(ino_t) == 8, "large inode numbers need a 64-bit ino_t");
static_assert(sizeof(time_t) == 8, "time stamps past 2038 need a 64-bit time_t");

namespace hibiopen::platform {

FileStatus find_entry(const char* path) {
  // The entry's own status, a symbolic link's not followed (as lstat), finds
  // any entry: a directory, a hidden file and a dangling symbolic link
  // included. Every failure to find one (missing, not a directory, name
  // too long, access refused, a loop) means there is none to open.
  struct stat entry;
  if (fstatat(AT_FDCWD, path, &entry, AT_SYMLINK_NOFOLLOW) != 0) {
    return FileStatus::NotFound;
  }
  const std::time_t stamps[] = {entry.st_mtime, entry.st_atime, entry.st_ctime};
  for (const std::time_t stamp : stamps) {
    std::tm local;
    if (localtime_r(&stamp, &local) == nullptr) {
      return FileStatus::Error;
    }
  }
  return FileStatus::Found;
}

}  // namespace hibiopen::platform
