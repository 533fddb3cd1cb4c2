#include "platform/posix/desktop_entry_posix.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "platform/posix/encoding_posix.h"
#include "platform/posix/locale_posix.h"
#include "platform/posix/text_posix.h"

namespace hibiopen::platform::posix {
namespace {

// The character that starts at p (of the bytes up to end) when it is a UTF-8
// character of the shortest form, no surrogate and within Unicode: its size
// in bytes, with its code in code. 0 otherwise.
int utf8_character(std::string_view text, std::size_t at, std::uint32_t* code) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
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
  if (text.size() - at < static_cast<std::size_t>(size)) {
    return 0;
  }
  for (int i = 1; i < size; ++i) {
    const unsigned char next = byte(at + static_cast<std::size_t>(i));
    if ((next & 0xC0) != 0x80) {
      return 0;
    }
    value = (value << 6) | (next & 0x3Fu);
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
bool is_bare_byte(char byte) {
  const auto c = static_cast<unsigned char>(byte);
  return is_ascii_alnum(c) || c >= 0x80 ||
         std::string_view("-_./,:+=@%").find(byte) != std::string_view::npos;
}

// Whether two texts are the same but for the case of ASCII letters, as
// desktop-file-validate compares a Comment with the Name; no locale's rules.
bool same_ignoring_ascii_case(std::string_view a, std::string_view b) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) {
      return false;
    }
  }
  return true;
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

// Reads a value's escapes (\s, \n, \t, \r, \\); any other backslash stays.
std::string unescape_value(std::string_view value) {
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char escaped =
        value[i] == '\\' && i + 1 < value.size() ? escaped_character(value[i + 1]) : '\0';
    if (escaped != '\0') {
      text += escaped;
      ++i;
    } else {
      text += value[i];
    }
  }
  return text;
}

// text converted from one code set to another with the system's converter,
// whole, or nothing.
std::optional<std::string> converted(const char* text, const char* from, const char* to) {
  char* result = convert_text(text, from, to);
  if (result == nullptr) {
    return std::nullopt;
  }
  std::string copy = result;
  std::free(result);
  return copy;
}

// A file descriptor, closed when it goes.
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
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return fchmod(fd, file_mode()) == 0 && fsync(fd) == 0;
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

TextFault entry_text_fault(std::string_view text, bool tab_allowed) {
  for (std::size_t at = 0; at < text.size();) {
    std::uint32_t code = 0;
    const int size = utf8_character(text, at, &code);
    if (size == 0) {
      return TextFault::NotUtf8;
    }
    if ((code < 0x20 && !(tab_allowed && code == '\t')) || (code >= 0x7F && code <= 0x9F)) {
      return TextFault::ControlCharacter;
    }
    at += static_cast<std::size_t>(size);
  }
  return TextFault::None;
}

std::string exec_argument(std::string_view argument) {
  bool bare = !argument.empty();
  for (const char c : argument) {
    bare = bare && is_bare_byte(c);
  }
  std::string written = bare ? "" : "\"";
  for (const char c : argument) {
    if (c == '%') {
      written += '%';  // a field code starts with '%'; "%%" is the sign itself
    } else if (c == '"' || c == '`' || c == '$' || c == '\\') {
      written += '\\';  // only ever in quotes: a bare argument holds none of them
    }
    written += c;
  }
  return bare ? written : written + '"';
}

std::string exec_command_line(std::string_view program, const std::vector<std::string>& arguments) {
  std::string line = exec_argument(program);
  for (const std::string& argument : arguments) {
    line += ' ' + exec_argument(argument);
  }
  return line;
}

std::string escape_value(std::string_view value) {
  // The spaces before the first other character and after the last.
  const std::size_t first = std::min(value.find_first_not_of(' '), value.size());
  const std::size_t last = value.find_last_not_of(' ') + 1;  // 0 when all spaces
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    switch (value[i]) {
      case '\\':
        text += "\\\\";
        break;
      case '\n':
        text += "\\n";
        break;
      case '\t':
        text += "\\t";
        break;
      case '\r':
        text += "\\r";
        break;
      case ' ':
        text += i < first || i >= last ? "\\s" : " ";
        break;
      default:
        text += value[i];
    }
  }
  return text;
}

NameFault launcher_name(const char* name, const char* codeset, std::string* utf8) {
  if (name[0] == '\0') {
    return NameFault::Empty;
  }
  const std::optional<std::string> text = converted(name, codeset, kUtf8Codeset);
  if (!text) {
    return NameFault::NotConvertible;
  }
  // Checked whatever the converter made of it: a name is one line of the
  // menu, and the file holds UTF-8 alone.
  switch (entry_text_fault(*text, false)) {
    case TextFault::None:
      *utf8 = *text;
      return NameFault::None;
    case TextFault::ControlCharacter:
      return NameFault::ControlCharacter;
    case TextFault::NotUtf8:
      break;
  }
  return NameFault::NotConvertible;
}

std::string launcher_comment(const char* pattern, const char* codeset) {
  const std::optional<std::string> text =
      converted(formatted(_(kLauncherComment), pattern).c_str(), codeset, kUtf8Codeset);
  // Otherwise the English words with the pattern's bytes as they are: what
  // the Exec line holds too, where they must be UTF-8 already.
  return text ? *text : formatted(kLauncherComment, pattern);
}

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

std::string launcher_file_name(std::string_view name) {
  constexpr std::size_t kSlugLimit = 64;
  std::string slug;
  bool gap = false;
  for (const char byte : name) {
    const auto c = static_cast<unsigned char>(byte);
    if (!is_ascii_alnum(c)) {
      gap = !slug.empty();
      continue;
    }
    if (slug.size() + (gap ? 2 : 1) > kSlugLimit) {
      break;
    }
    if (gap) {
      slug += '-';
      gap = false;
    }
    slug += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  if (slug.empty()) {
    // 32-bit FNV-1a of the name's bytes.
    std::uint32_t hash = 2166136261u;
    for (const char byte : name) {
      hash = (hash ^ static_cast<unsigned char>(byte)) * 16777619u;
    }
    slug = formatted("%08x", static_cast<unsigned>(hash));
  }
  return "hibiopen-" + slug + ".desktop";
}

EntryText desktop_entry_text(const LauncherEntry& entry) {
  const auto refuse = [](EntryFault fault, TextFault why, int argument = -1) {
    return EntryText{fault, why, argument, ""};
  };
  TextFault why = entry_text_fault(entry.name, false);
  if (entry.name.empty() || why != TextFault::None) {
    return refuse(EntryFault::Name, why);
  }
  why = entry_text_fault(entry.comment, true);
  if (why != TextFault::None) {
    return refuse(EntryFault::Comment, why);
  }
  why = entry_text_fault(entry.program, true);
  if (entry.program.empty() || entry.program[0] != '/' || why != TextFault::None) {
    return refuse(EntryFault::Program, why);
  }
  if (entry.program.find('=') != std::string::npos) {
    return refuse(EntryFault::ProgramEquals, TextFault::None);
  }
  if (entry.program.find('%') != std::string::npos) {
    return refuse(EntryFault::ProgramPercent, TextFault::None);
  }
  why = entry_text_fault(entry.folder, true);
  if (entry.folder.empty() || entry.folder[0] != '/' || why != TextFault::None) {
    return refuse(EntryFault::Folder, why);
  }
  for (std::size_t i = 0; i < entry.arguments.size(); ++i) {
    why = entry_text_fault(entry.arguments[i], true);
    if (why != TextFault::None) {
      return refuse(EntryFault::Argument, why, static_cast<int>(i));
    }
  }
  const std::string name = escape_value(entry.name);
  const std::string comment = escape_value(entry.comment);
  const bool commented = !comment.empty() && !same_ignoring_ascii_case(comment, name);
  std::string text = "[Desktop Entry]\nType=Application\nName=" + name + "\n";
  if (commented) {
    text += "Comment=" + comment + "\n";
  }
  text += "Exec=" + escape_value(exec_command_line(entry.program, entry.arguments)) + "\n";
  text += "TryExec=" + escape_value(entry.program) + "\n";
  text += "Path=" + escape_value(entry.folder) + "\n";
  text += "Icon=hibiopen\nTerminal=false\n";
  text += std::string(kLauncherMarker) + "=true\n";
  return EntryText{EntryFault::None, TextFault::None, -1, text};
}

std::optional<std::string> launcher_name_in(std::string_view text) {
  const auto is_blank = [](char c) { return c == ' ' || c == '\t'; };
  bool in_group = false;
  bool marked = false;
  std::optional<std::string_view> name;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    // White space around the line, and around the '=', is no part of it.
    while (!line.empty() && is_blank(line.front())) {
      line.remove_prefix(1);
    }
    while (!line.empty() && (is_blank(line.back()) || line.back() == '\r')) {
      line.remove_suffix(1);
    }
    const std::size_t equals = line.find('=');
    if (!line.empty() && line[0] == '[') {
      in_group = line == "[Desktop Entry]";
    } else if (in_group && !line.empty() && line[0] != '#' && equals != std::string_view::npos) {
      std::string_view key = line.substr(0, equals);
      while (!key.empty() && is_blank(key.back())) {
        key.remove_suffix(1);
      }
      std::string_view value = line.substr(equals + 1);
      while (!value.empty() && is_blank(value.front())) {
        value.remove_prefix(1);
      }
      if (key == kLauncherMarker) {
        marked = value == "true";
      } else if (key == "Name" && !name) {
        name = value;
      }
    }
  }
  if (!marked || !name) {
    return std::nullopt;
  }
  return unescape_value(*name);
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

}  // namespace hibiopen::platform::posix
