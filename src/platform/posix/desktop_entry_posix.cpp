#include "platform/posix/desktop_entry_posix.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/posix/encoding_posix.h"
#include "platform/posix/locale_posix.h"
#include "platform/posix/text_posix.h"

namespace hibiopen::platform::posix {
namespace {

// The character that starts at p when it is a UTF-8 character of the
// shortest form, no surrogate and within Unicode: its size in bytes, with
// its code in code. 0 otherwise.
int utf8_character(const unsigned char* p, std::uint32_t* code) {
  const unsigned char lead = p[0];
  if (lead < 0x80) {
    *code = lead;
    return 1;
  }
  int size = 0;
  std::uint32_t value = 0;
  std::uint32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2;
    value = lead & 0x1Fu;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3;
    value = lead & 0x0Fu;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4;
    value = lead & 0x07u;
    least = 0x10000;
  } else {
    return 0;
  }
  for (int i = 1; i < size; ++i) {
    // A terminator is no continuation byte either.
    if ((p[i] & 0xC0) != 0x80) {
      return 0;
    }
    value = (value << 6) | (p[i] & 0x3Fu);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return 0;
  }
  *code = value;
  return size;
}

bool is_ascii_alnum(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A byte that an argument may hold and still be written without quotes:
// nothing that any reader of an Exec line, or a shell that a launcher may
// hand it to, takes for more than itself ('%' aside, which is doubled).
bool is_bare_byte(unsigned char c) {
  return is_ascii_alnum(c) || c >= 0x80 || (c != '\0' && std::strchr("-_./,:+=@%", c) != nullptr);
}

// The room that exec_argument's text of an argument of size bytes needs,
// terminator included: each byte may become two, in two quotes.
std::size_t exec_argument_room(std::size_t size) {
  return 2 * size + 3;
}

// Writes argument as exec_argument makes it; returns the byte after it (no
// terminator written).
char* put_exec_argument(char* out, const char* argument) {
  bool bare = argument[0] != '\0';
  for (const char* p = argument; *p != '\0' && bare; ++p) {
    bare = is_bare_byte(static_cast<unsigned char>(*p));
  }
  if (!bare) {
    *out++ = '"';
  }
  for (const char* p = argument; *p != '\0'; ++p) {
    if (*p == '%') {
      *out++ = '%';  // a field code starts with '%'; "%%" is the sign itself
    } else if (*p == '"' || *p == '`' || *p == '$' || *p == '\\') {
      *out++ = '\\';  // only ever in quotes: a bare argument holds none of them
    }
    *out++ = *p;
  }
  if (!bare) {
    *out++ = '"';
  }
  return out;
}

// A new text made of the pieces, one after the other; nullptr without memory.
char* concatenate(std::initializer_list<const char*> pieces) {
  std::size_t size = 1;
  for (const char* piece : pieces) {
    size += std::strlen(piece);
  }
  char* text = static_cast<char*>(std::malloc(size));
  if (text == nullptr) {
    return nullptr;
  }
  char* put = text;
  for (const char* piece : pieces) {
    const std::size_t piece_size = std::strlen(piece);
    std::memcpy(put, piece, piece_size);
    put += piece_size;
  }
  *put = '\0';
  return text;
}

// A new text of the first size bytes of text and then tail; nullptr without
// memory.
char* join(const char* text, std::size_t size, const char* tail) {
  const std::size_t tail_size = std::strlen(tail);
  char* joined = static_cast<char*>(std::malloc(size + tail_size + 1));
  if (joined != nullptr) {
    std::memcpy(joined, text, size);
    std::memcpy(joined + size, tail, tail_size + 1);
  }
  return joined;
}

// A new text of format with text in place of its %s; nullptr without memory.
char* formatted(const char* format, const char* text) {
  const int size = format_into(nullptr, 0, format, text);
  if (size < 0) {
    return nullptr;
  }
  char* result = static_cast<char*>(std::malloc(static_cast<std::size_t>(size) + 1));
  if (result != nullptr) {
    format_into(result, static_cast<std::size_t>(size) + 1, format, text);
  }
  return result;
}

// Whether two texts are the same but for the case of ASCII letters, as
// desktop-file-validate compares a Comment with the Name; no locale's rules.
bool same_ignoring_ascii_case(const char* a, const char* b) {
  const auto lower = [](unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
  };
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (lower(static_cast<unsigned char>(*a)) != lower(static_cast<unsigned char>(*b))) {
      return false;
    }
  }
  return *a == *b;
}

// The character that a backslash and c stand for in a value; '\0' when they
// are no escape.
char escaped_character(char c) {
  switch (c) {
    case 's':
      return ' ';
    case 'n':
      return '\n';
    case 't':
      return '\t';
    case 'r':
      return '\r';
    case '\\':
      return '\\';
    default:
      return '\0';
  }
}

// Reads a value's escapes (\s, \n, \t, \r, \\) in the size bytes at value
// into a new text; any other backslash stays. nullptr without memory.
char* unescape_value(const char* value, std::size_t size) {
  char* text = static_cast<char*>(std::malloc(size + 1));
  if (text == nullptr) {
    return nullptr;
  }
  char* put = text;
  for (std::size_t i = 0; i < size; ++i) {
    const char escaped = value[i] == '\\' && i + 1 < size ? escaped_character(value[i + 1]) : '\0';
    if (escaped != '\0') {
      *put++ = escaped;
      ++i;
    } else {
      *put++ = value[i];
    }
  }
  *put = '\0';
  return text;
}

// An entry larger than this was not written by hibiopen: Linux hands a
// program 6 MiB of arguments at most, and each of their bytes takes four
// bytes of an entry at most (a backslash escaped in quotes, then as a value).
constexpr std::size_t kLargestEntry = 32u << 20;

// Whether the regular file at path is an entry that hibiopen wrote, and for
// which name (launcher_name_in). Never follows a symbolic link, and never
// waits on a named pipe.
bool read_launcher_name(const char* path, char** name) {
  *name = nullptr;
  const int fd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  struct stat entry;
  char* text = nullptr;
  if (fstatat(fd, "", &entry, AT_EMPTY_PATH) == 0 && S_ISREG(entry.st_mode) && entry.st_size >= 0 &&
      static_cast<std::size_t>(entry.st_size) <= kLargestEntry) {
    // One byte more than its size, to see whether it grew meanwhile.
    const std::size_t room = static_cast<std::size_t>(entry.st_size) + 1;
    text = static_cast<char*>(std::malloc(room + 1));
    std::size_t got = 0;
    while (text != nullptr && got < room) {
      const ssize_t size = read(fd, text + got, room - got);
      if (size == 0) {
        break;
      }
      if (size < 0 && errno != EINTR) {
        std::free(text);
        text = nullptr;
      } else if (size > 0) {
        got += static_cast<std::size_t>(size);
      }
    }
    if (text != nullptr) {
      text[got] = '\0';
    }
  }
  close(fd);
  const bool ours = text != nullptr && launcher_name_in(text, name);
  std::free(text);
  return ours;
}

// Makes folder and each missing folder above it, with mode 0755 whatever the
// umask. False with errno when one cannot be made, or a part of the path is
// not a folder.
bool make_folders(const char* folder) {
  const std::size_t size = std::strlen(folder);
  char* path = static_cast<char*>(std::malloc(size + 1));
  if (path == nullptr) {
    errno = ENOMEM;
    return false;
  }
  std::memcpy(path, folder, size + 1);
  bool made = true;
  for (std::size_t end = 1; made && end <= size; ++end) {
    if (end < size && path[end] != '/') {
      continue;
    }
    if (path[end - 1] == '/') {
      continue;  // "//": no folder between
    }
    const char kept = path[end];
    path[end] = '\0';
    struct stat entry;
    if (fstatat(AT_FDCWD, path, &entry, 0) != 0) {
      // Made by another meanwhile (EEXIST) is as good, when it is a folder.
      if (errno != ENOENT) {
        made = false;
      } else if (mkdir(path, 0755) == 0) {
        // Its mode whatever the umask, set through the folder just made.
        const int made_fd = open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        made = made_fd >= 0 && fchmod(made_fd, 0755) == 0 &&
               fstatat(made_fd, "", &entry, AT_EMPTY_PATH) == 0;
        if (made_fd >= 0) {
          close(made_fd);
        }
      } else {
        made = errno == EEXIST && fstatat(AT_FDCWD, path, &entry, 0) == 0;
      }
    }
    if (made && !S_ISDIR(entry.st_mode)) {
      errno = ENOTDIR;
      made = false;
    }
    path[end] = kept;
  }
  const int error = errno;
  std::free(path);
  errno = error;
  return made;
}

// Writes size bytes of text to fd, flushes them to disk and gives the file
// mode 0644. False with errno when any of it fails.
bool write_whole(int fd, const char* text, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, text, size);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    text += written;
    size -= static_cast<std::size_t>(written);
  }
  return fchmod(fd, 0644) == 0 && fsync(fd) == 0;
}

// Moves the file at from to the new name to, which must not exist. False
// with errno (EEXIST when something has taken the name meanwhile).
bool move_to_new_name(const char* from, const char* to) {
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS) {
    return false;
  }
  // A file system without it (NFS among them): a hard link refuses a name
  // that exists as well.
  if (link(from, to) != 0) {
    return false;
  }
  unlink(from);
  return true;
}

// Flushes a folder's entries to disk after a rename in it; a file system
// that cannot is no failure of the launcher, which is in place.
void flush_folder(const char* folder) {
  const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

}  // namespace

TextFault entry_text_fault(const char* text, bool tab_allowed) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p != '\0') {
    std::uint32_t code = 0;
    const int size = utf8_character(p, &code);
    if (size == 0) {
      return TextFault::NotUtf8;
    }
    if ((code < 0x20 && !(tab_allowed && code == '\t')) || (code >= 0x7F && code <= 0x9F)) {
      return TextFault::ControlCharacter;
    }
    p += size;
  }
  return TextFault::None;
}

char* exec_argument(const char* argument) {
  char* text = static_cast<char*>(std::malloc(exec_argument_room(std::strlen(argument))));
  if (text != nullptr) {
    *put_exec_argument(text, argument) = '\0';
  }
  return text;
}

char* exec_command_line(const char* program, int argument_count, const char* const* arguments) {
  std::size_t room = exec_argument_room(std::strlen(program));
  for (int i = 0; i < argument_count; ++i) {
    room += 1 + exec_argument_room(std::strlen(arguments[i]));
  }
  char* line = static_cast<char*>(std::malloc(room));
  if (line == nullptr) {
    return nullptr;
  }
  char* put = put_exec_argument(line, program);
  for (int i = 0; i < argument_count; ++i) {
    *put++ = ' ';
    put = put_exec_argument(put, arguments[i]);
  }
  *put = '\0';
  return line;
}

char* escape_value(const char* value) {
  const std::size_t size = std::strlen(value);
  char* text = static_cast<char*>(std::malloc(2 * size + 1));
  if (text == nullptr) {
    return nullptr;
  }
  // The spaces before the first other character and after the last.
  std::size_t first = 0;
  while (first < size && value[first] == ' ') {
    ++first;
  }
  std::size_t last = size;
  while (last > first && value[last - 1] == ' ') {
    --last;
  }
  char* put = text;
  for (std::size_t i = 0; i < size; ++i) {
    const char c = value[i];
    const char* escape = c == '\\'                              ? "\\\\"
                         : c == '\n'                            ? "\\n"
                         : c == '\t'                            ? "\\t"
                         : c == '\r'                            ? "\\r"
                         : c == ' ' && (i < first || i >= last) ? "\\s"
                                                                : nullptr;
    if (escape != nullptr) {
      *put++ = escape[0];
      *put++ = escape[1];
    } else {
      *put++ = c;
    }
  }
  *put = '\0';
  return text;
}

NameFault launcher_name(const char* name, const char* codeset, char** utf8) {
  *utf8 = nullptr;
  if (name[0] == '\0') {
    return NameFault::Empty;
  }
  char* converted = convert_text(name, codeset, kUtf8Codeset);
  if (converted == nullptr) {
    return NameFault::NotConvertible;
  }
  // Checked whatever the converter made of it: a name is one line of the
  // menu, and the file holds UTF-8 alone.
  switch (entry_text_fault(converted, false)) {
    case TextFault::None:
      *utf8 = converted;
      return NameFault::None;
    case TextFault::ControlCharacter:
      std::free(converted);
      return NameFault::ControlCharacter;
    case TextFault::NotUtf8:
      break;
  }
  std::free(converted);
  return NameFault::NotConvertible;
}

char* launcher_comment(const char* pattern, const char* codeset) {
  char* text = formatted(_(kLauncherComment), pattern);
  if (text == nullptr) {
    return nullptr;
  }
  char* converted = convert_text(text, codeset, kUtf8Codeset);
  std::free(text);
  // Otherwise the English words with the pattern's bytes as they are: what
  // the Exec line holds too, where they must be UTF-8 already.
  return converted != nullptr ? converted : formatted(kLauncherComment, pattern);
}

char* applications_folder(const char* xdg_data_home, const char* home) {
  const bool xdg = xdg_data_home != nullptr && xdg_data_home[0] == '/';
  const char* base = xdg ? xdg_data_home : home;
  if (base == nullptr || base[0] != '/') {
    return nullptr;
  }
  std::size_t size = std::strlen(base);
  while (size > 0 && base[size - 1] == '/') {
    --size;
  }
  return join(base, size, xdg ? "/applications" : "/.local/share/applications");
}

char* launcher_file_name(const char* name) {
  constexpr std::size_t kSlugLimit = 64;
  char slug[kSlugLimit + 1];
  std::size_t size = 0;
  bool gap = false;
  for (const char* p = name; *p != '\0'; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (!is_ascii_alnum(c)) {
      gap = size > 0;
      continue;
    }
    if (size + (gap ? 2 : 1) > kSlugLimit) {
      break;
    }
    if (gap) {
      slug[size++] = '-';
      gap = false;
    }
    slug[size++] = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  slug[size] = '\0';
  if (size == 0) {
    // 32-bit FNV-1a of the name's bytes.
    std::uint32_t hash = 2166136261u;
    for (const char* p = name; *p != '\0'; ++p) {
      hash = (hash ^ static_cast<unsigned char>(*p)) * 16777619u;
    }
    format_into(slug, sizeof slug, "%08x", static_cast<unsigned>(hash));
  }
  return concatenate({"hibiopen-", slug, ".desktop"});
}

EntryText desktop_entry_text(const LauncherEntry& entry) {
  EntryText result = {EntryFault::None, TextFault::None, -1, nullptr};
  const auto refuse = [&result](EntryFault fault, TextFault why) {
    result.fault = fault;
    result.why = why;
    return result;
  };
  TextFault why = entry_text_fault(entry.name, false);
  if (entry.name[0] == '\0' || why != TextFault::None) {
    return refuse(EntryFault::Name, why);
  }
  why = entry_text_fault(entry.comment, true);
  if (why != TextFault::None) {
    return refuse(EntryFault::Comment, why);
  }
  why = entry_text_fault(entry.program, true);
  if (entry.program[0] != '/' || entry.program[span_until(entry.program, "=%")] != '\0' ||
      why != TextFault::None) {
    return refuse(EntryFault::Program, why);
  }
  why = entry_text_fault(entry.folder, true);
  if (entry.folder[0] != '/' || why != TextFault::None) {
    return refuse(EntryFault::Folder, why);
  }
  for (int i = 0; i < entry.argument_count; ++i) {
    why = entry_text_fault(entry.arguments[i], true);
    if (why != TextFault::None) {
      result.argument = i;
      return refuse(EntryFault::Argument, why);
    }
  }

  char* command_line = exec_command_line(entry.program, entry.argument_count, entry.arguments);
  char* exec = command_line != nullptr ? escape_value(command_line) : nullptr;
  char* name = escape_value(entry.name);
  char* comment = escape_value(entry.comment);
  char* folder = escape_value(entry.folder);
  if (exec != nullptr && name != nullptr && comment != nullptr && folder != nullptr) {
    const bool commented = comment[0] != '\0' && !same_ignoring_ascii_case(comment, name);
    result.text =
        concatenate({"[Desktop Entry]\n"
                     "Type=Application\n"
                     "Name=",
                     name, commented ? "\nComment=" : "", commented ? comment : "", "\nExec=", exec,
                     "\nPath=", folder,
                     "\n"
                     "Icon=hibiopen\n"
                     "Terminal=false\n",
                     kLauncherMarker, "=true\n"});
  }
  for (char* text : {command_line, exec, name, comment, folder}) {
    std::free(text);
  }
  if (result.text == nullptr) {
    return refuse(EntryFault::NoMemory, TextFault::None);
  }
  return result;
}

bool launcher_name_in(const char* text, char** name) {
  *name = nullptr;
  bool in_group = false;
  bool marked = false;
  const char* name_value = nullptr;
  std::size_t name_size = 0;
  for (const char* line = text; *line != '\0';) {
    const char* end = std::strchr(line, '\n');
    std::size_t size = end != nullptr ? static_cast<std::size_t>(end - line) : std::strlen(line);
    const char* next = line + size + (end != nullptr ? 1 : 0);
    // White space around the line, and around the '=', is no part of it.
    while (size > 0 && (line[0] == ' ' || line[0] == '\t')) {
      ++line;
      --size;
    }
    while (size > 0 &&
           (line[size - 1] == ' ' || line[size - 1] == '\t' || line[size - 1] == '\r')) {
      --size;
    }
    const char* equals = find_byte(line, '=', size);
    if (size > 0 && line[0] == '[') {
      constexpr char kGroup[] = "[Desktop Entry]";
      in_group = size == sizeof kGroup - 1 && same_bytes(line, kGroup, size);
    } else if (in_group && size > 0 && line[0] != '#' && equals != nullptr) {
      std::size_t key_size = static_cast<std::size_t>(equals - line);
      while (key_size > 0 && (line[key_size - 1] == ' ' || line[key_size - 1] == '\t')) {
        --key_size;
      }
      const char* value = equals + 1;
      while (value < line + size && (*value == ' ' || *value == '\t')) {
        ++value;
      }
      const std::size_t value_size = static_cast<std::size_t>(line + size - value);
      const auto key_is = [line, key_size](const char* key) {
        return std::strlen(key) == key_size && same_bytes(line, key, key_size);
      };
      if (key_is(kLauncherMarker)) {
        marked = value_size == 4 && same_bytes(value, "true", 4);
      } else if (key_is("Name") && name_value == nullptr) {
        name_value = value;
        name_size = value_size;
      }
    }
    line = next;
  }
  if (!marked || name_value == nullptr) {
    return false;
  }
  *name = unescape_value(name_value, name_size);
  return *name != nullptr;
}

LauncherResult write_launcher(const char* folder, const char* name, const char* text) {
  LauncherResult result = {LauncherOutcome::WriteFailed, 0, nullptr, nullptr};
  const auto fail = [&result](LauncherOutcome outcome, int error) {
    result.outcome = outcome;
    result.error = error;
    return result;
  };
  char* file_name = launcher_file_name(name);
  result.path = file_name != nullptr ? concatenate({folder, "/", file_name}) : nullptr;
  std::free(file_name);
  char* temporary = concatenate({folder, "/.hibiopen-XXXXXX"});
  if (result.path == nullptr || temporary == nullptr) {
    std::free(temporary);
    return fail(LauncherOutcome::WriteFailed, ENOMEM);
  }
  if (!make_folders(folder)) {
    std::free(temporary);
    return fail(LauncherOutcome::FolderFailed, errno);
  }

  // What is in the way: replaced only when it is hibiopen's for this name.
  bool replacing = false;
  struct stat entry;
  if (fstatat(AT_FDCWD, result.path, &entry, AT_SYMLINK_NOFOLLOW) == 0) {
    char* other = nullptr;
    if (!read_launcher_name(result.path, &other)) {
      std::free(temporary);
      return fail(LauncherOutcome::NotOurs, 0);
    }
    if (!same_text(other, name)) {
      std::free(temporary);
      result.other_name = other;
      return fail(LauncherOutcome::OtherName, 0);
    }
    std::free(other);
    replacing = true;
  } else if (errno != ENOENT) {
    std::free(temporary);
    return fail(LauncherOutcome::WriteFailed, errno);
  }

  // Written whole beside it under a name of its own, then put in its place.
  const int fd = mkostemp(temporary, O_CLOEXEC);
  if (fd < 0) {
    std::free(temporary);
    return fail(LauncherOutcome::WriteFailed, errno);
  }
  bool done = write_whole(fd, text, std::strlen(text));
  int error = errno;
  if (close(fd) != 0 && done) {
    done = false;
    error = errno;
  }
  if (done) {
    done = replacing ? renameat2(AT_FDCWD, temporary, AT_FDCWD, result.path, 0) == 0
                     : move_to_new_name(temporary, result.path);
    error = errno;
  }
  if (!done) {
    unlink(temporary);
    std::free(temporary);
    // A name that has been taken meanwhile is a file in the way.
    return error == EEXIST && !replacing ? fail(LauncherOutcome::NotOurs, 0)
                                         : fail(LauncherOutcome::WriteFailed, error);
  }
  std::free(temporary);
  flush_folder(folder);
  result.outcome = replacing ? LauncherOutcome::Replaced : LauncherOutcome::Written;
  return result;
}

}  // namespace hibiopen::platform::posix
