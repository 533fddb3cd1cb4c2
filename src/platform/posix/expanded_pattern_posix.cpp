#include "platform/posix/expanded_pattern_posix.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/posix/shell_words_posix.h"
#include "platform/posix/text_posix.h"
#include "platform/posix/translation_posix.h"

namespace hibiopen::platform::posix {
namespace {

constexpr char kExpanded[] =
    // TRANSLATORS: typed at a shell without quotes, a pattern such as
    // NI*.LOG became the names of the files that exist.
    N_("hibiopen: the shell has expanded the pattern into file names, so nothing was opened.\n");
constexpr char kQuoteThePattern[] =
    // TRANSLATORS: %s is the user's own command with the pattern in quotes,
    // to be typed as it stands.
    N_("Quote the pattern, so that its * reaches hibiopen:\n  %s");
constexpr char kQuoteItAgain[] =
    N_("Type the command again with the pattern in single quotes, so that its * reaches "
       "hibiopen.");

bool is_digit(char byte) {
  return byte >= '0' && byte <= '9';
}

// A name as it takes part in the search: its bytes and their number.
struct Name {
  const char* text;
  std::size_t size;
};

// Orders names by shape: by length, then byte by byte with every digit
// taken for '0', so that names of one shape stand together.
bool shape_before(const Name& a, const Name& b) {
  if (a.size != b.size) {
    return a.size < b.size;
  }
  for (std::size_t i = 0; i < a.size; ++i) {
    const char x = is_digit(a.text[i]) ? '0' : a.text[i];
    const char y = is_digit(b.text[i]) ? '0' : b.text[i];
    if (x != y) {
      return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
  }
  return false;
}

// Sorts names by shape, keeping the order typed among names of one shape:
// a merge sort, bottom up, through spare (room for count names).
void sort_by_shape(Name* names, Name* spare, std::size_t count) {
  for (std::size_t width = 1; width < count; width *= 2) {
    for (std::size_t left = 0; left < count; left += 2 * width) {
      const std::size_t middle = std::min(left + width, count);
      const std::size_t right = std::min(left + 2 * width, count);
      std::size_t a = left;
      std::size_t b = middle;
      for (std::size_t out = left; out < right; ++out) {
        spare[out] = b >= right || (a < middle && !shape_before(names[b], names[a])) ? names[a++]
                                                                                     : names[b++];
      }
    }
    std::memcpy(names, spare, count * sizeof(Name));
  }
}

bool exists(const char* name) {
  struct stat entry;
  return fstatat(AT_FDCWD, name, &entry, AT_SYMLINK_NOFOLLOW) == 0;
}

// Whether name fits the pattern prefix*suffix as a shell matches it: the
// prefix, then anything but a slash, then the suffix.
bool fits(const char* name, const char* prefix, std::size_t prefix_size, const char* suffix) {
  const std::size_t size = std::strlen(name);
  const std::size_t suffix_size = std::strlen(suffix);
  if (size < prefix_size + suffix_size || !same_bytes(name, prefix, prefix_size) ||
      !same_text(name + size - suffix_size, suffix)) {
    return false;
  }
  return find_byte(name + prefix_size, '/', size - prefix_size - suffix_size) == nullptr;
}

}  // namespace

bool same_shape(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (*a != *b && !(is_digit(*a) && is_digit(*b))) {
      return false;
    }
  }
  return *a == '\0' && *b == '\0';
}

Expansion find_expansion(int argc, char* const* argv) {
  Expansion found = {nullptr, nullptr};
  // The application, its arguments and the pattern: three names at least,
  // the last without the '*' that a shell would have replaced.
  if (argc < 4 || std::strchr(argv[argc - 1], '*') != nullptr) {
    return found;
  }
  const std::size_t count = static_cast<std::size_t>(argc - 2);
  Name* names = static_cast<Name*>(std::malloc(2 * count * sizeof(Name)));
  if (names == nullptr) {
    return found;
  }
  for (std::size_t i = 0; i < count; ++i) {
    names[i] = {argv[i + 2], std::strlen(argv[i + 2])};
  }
  sort_by_shape(names, names + count, count);
  for (std::size_t begin = 0; begin < count && found.second == nullptr;) {
    std::size_t end = begin + 1;
    while (end < count && !shape_before(names[begin], names[end])) {
      ++end;
    }
    // A shape that only one name has is no trace; of the others, the first
    // two names that exist are.
    for (std::size_t i = begin; end - begin >= 2 && i < end && found.second == nullptr; ++i) {
      if (exists(names[i].text)) {
        (found.first == nullptr ? found.first : found.second) = names[i].text;
      }
    }
    if (found.second == nullptr) {
      found.first = nullptr;
    }
    begin = end;
  }
  std::free(names);
  return found;
}

bool date_position(const char* first, const char* second, std::size_t key_size,
                   std::size_t* position) {
  const std::size_t size = std::strlen(first);
  if (key_size == 0 || key_size > size || std::strlen(second) != size) {
    return false;
  }
  std::size_t low = size;
  std::size_t high = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (first[i] != second[i]) {
      low = std::min(low, i);
      high = i;
    }
  }
  if (low == size) {
    return false;  // the same name twice: nothing tells where the date is
  }
  std::size_t places = 0;
  const std::size_t last_start = std::min(low, size - key_size);
  for (std::size_t start = high + 1 >= key_size ? high + 1 - key_size : 0; start <= last_start;
       ++start) {
    bool digits = true;
    for (std::size_t i = start; i < start + key_size && digits; ++i) {
      digits = is_digit(first[i]) && is_digit(second[i]);
    }
    if (digits) {
      *position = start;
      ++places;
    }
  }
  return places == 1;
}

char* quoted_command(int argc, char* const* argv, const Expansion& expansion) {
  std::size_t date = 0;
  const std::size_t key_size = std::strlen(argv[1]);
  if (expansion.first == nullptr ||
      !date_position(expansion.first, expansion.second, key_size, &date)) {
    return nullptr;
  }
  // The pattern: the names' bytes before the date, '*', the bytes after.
  const char* const suffix = expansion.first + date + key_size;
  char* pattern = static_cast<char*>(std::malloc(std::strlen(expansion.first) + 2));
  if (pattern == nullptr) {
    return nullptr;
  }
  std::memcpy(pattern, expansion.first, date);
  pattern[date] = '*';
  copy_text(pattern + date + 1, suffix);
  // The names of the expansion: the arguments at the end that fit it and
  // exist, both names of the trace among them.
  int names = argc;
  bool first_in = false;
  bool second_in = false;
  while (names > 2 && fits(argv[names - 1], expansion.first, date, suffix) &&
         exists(argv[names - 1])) {
    --names;
    first_in = first_in || argv[names] == expansion.first;
    second_in = second_in || argv[names] == expansion.second;
  }
  char* command = nullptr;
  if (first_in && second_in) {
    std::size_t room = shell_word_room(std::strlen(pattern));
    for (int i = 0; i < names; ++i) {
      room += shell_word_room(std::strlen(argv[i])) + 1;
    }
    command = static_cast<char*>(std::malloc(room));
    if (command != nullptr) {
      char* put = command;
      for (int i = 0; i < names; ++i) {
        put = put_shell_word_where_needed(put, argv[i]);
        *put++ = ' ';
      }
      put_shell_word(put, pattern);
    }
  }
  std::free(pattern);
  return command;
}

char* expansion_refusal(int argc, char* const* argv, const Expansion& expansion) {
  char* command = quoted_command(argc, argv, expansion);
  const char* expanded = _(kExpanded);
  const char* advice = _(command != nullptr ? kQuoteThePattern : kQuoteItAgain);
  const std::size_t room = std::strlen(expanded) + std::strlen(advice) +
                           (command != nullptr ? std::strlen(command) : 0) + 1;
  char* text = static_cast<char*>(std::malloc(room));
  if (text != nullptr) {
    const int size = format_into(text, room, "%s", expanded);
    format_into(text + size, room - static_cast<std::size_t>(size), advice,
                command != nullptr ? command : "");
  }
  std::free(command);
  return text;
}

}  // namespace hibiopen::platform::posix
