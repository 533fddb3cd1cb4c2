// Small byte-string helpers of the Linux layer, written out rather than
// taken from the C library: every C library function a program names is
// looked up and bound when the program starts, whether the run calls it or
// not, and these few serve only rare paths.
#pragma once

#include <cstddef>
#include <string>

namespace hibiopen::platform::posix {

// Whether the size bytes at a and at b are the same (as memcmp == 0).
inline bool same_bytes(const char* a, const char* b, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    if (a[i] != b[i]) {
      return false;
    }
  }
  return true;
}

// Whether two texts are the same (as strcmp == 0).
inline bool same_text(const char* a, const char* b) {
  for (; *a == *b; ++a, ++b) {
    if (*a == '\0') {
      return true;
    }
  }
  return false;
}

// The first of the size bytes at text that is byte, or nullptr (as memchr).
inline const char* find_byte(const char* text, char byte, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    if (text[i] == byte) {
      return text + i;
    }
  }
  return nullptr;
}

// Whether text starts with prefix.
inline bool starts_with(const char* text, const char* prefix) {
  for (; *prefix != '\0'; ++text, ++prefix) {
    if (*text != *prefix) {
      return false;
    }
  }
  return true;
}

// The number of bytes at the start of text that are none of stops (as
// strcspn).
inline std::size_t span_until(const char* text, const char* stops) {
  std::size_t size = 0;
  for (; text[size] != '\0'; ++size) {
    for (const char* stop = stops; *stop != '\0'; ++stop) {
      if (text[size] == *stop) {
        return size;
      }
    }
  }
  return size;
}

// Whether part stands anywhere in text.
inline bool contains(const char* text, const char* part) {
  for (; *text != '\0'; ++text) {
    if (starts_with(text, part)) {
      return true;
    }
  }
  return *part == '\0';
}

// Whether the size bytes at a and at b are the same, ASCII letters in any
// case.
inline bool same_ignoring_case(const char* a, const char* b, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    const char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) {
      return false;
    }
  }
  return true;
}

// Copies text with its terminator to out; returns the terminator's address
// there (as stpcpy).
char* copy_text(char* out, const char* text);

// snprintf under one name, for every formatted text of the layer: the number
// of bytes the whole text takes, terminator aside.
int format_into(char* out, std::size_t size, const char* format_text, ...)
    __attribute__((format(printf, 3, 4)));

// The text that printf would write for format_text and its arguments.
std::string formatted(const char* format_text, ...) __attribute__((format(printf, 1, 2)));

}  // namespace hibiopen::platform::posix
