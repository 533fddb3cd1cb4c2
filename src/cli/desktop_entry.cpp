#include "cli/desktop_entry.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "cli/shell_words.h"

namespace hibiopen::cli {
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

// Whether two texts (neither holds a NUL) are the same but for the case of
// ASCII letters, as desktop-file-validate compares a Comment with the Name:
// strncasecmp's rules in the C locale, which the program never leaves for
// LC_CTYPE.
bool same_ignoring_ascii_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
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
    // '%' aside, which is doubled, nothing that any reader of an Exec line,
    // or a shell that a launcher may hand it to, takes for more than itself.
    bare = bare && reads_as_itself(c);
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
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash));
    slug = hex;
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

}  // namespace hibiopen::cli
