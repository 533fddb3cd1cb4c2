#include "datefile/resolve.h"

#include <cstring>

namespace hibiopen {
namespace {

bool is_bare_drive(const char* path) {
  return path[0] != '\0' && path[1] == ':' && path[2] == '\0';
}

}  // namespace

bool can_be_found(const char* test_path) {
  // Only a byte above 0x7F can lead a double-byte character, and finding out
  // the code page may mean loading the locale: a path of ASCII bytes does
  // without.
  const LeadBytes& lead = is_ascii(test_path) ? no_lead_bytes() : platform::lead_bytes();
  return !has_ascii_character(test_path, "?*", lead) && !is_bare_drive(test_path);
}

FileStatus query_file_status(const char* test_path) {
  return can_be_found(test_path) ? platform::find_entry(test_path) : FileStatus::NotFound;
}

char* assemble_target(char* target, std::string_view prefix, const char* key,
                      std::string_view suffix) {
  char* out = target;
  std::memcpy(out, prefix.data(), prefix.size());
  out += prefix.size();
  const std::size_t key_size = std::strlen(key);
  std::memcpy(out, key, key_size);
  out += key_size;
  std::memcpy(out, suffix.data(), suffix.size());
  out[suffix.size()] = '\0';
  return target;
}

char* make_test_path(char* test_path, const char* target) {
  const std::size_t size = std::strlen(target);
  if (target[0] == '"') {
    const std::size_t inner = size >= 2 ? size - 2 : 0;
    std::memcpy(test_path, target + 1, inner);
    test_path[inner] = '\0';
  } else {
    std::memcpy(test_path, target, size + 1);
  }
  return test_path;
}

Resolution resolve_target(const char* selector, const char* pattern, const ResolveTexts& texts,
                          const Search& search) {
  const char* placeholder = std::strchr(pattern, '*');
  if (placeholder == nullptr) {
    return Resolution::NoPlaceholder;
  }
  const std::string_view prefix(pattern, static_cast<std::size_t>(placeholder - pattern));
  const std::string_view suffix(placeholder + 1);

  // One clock reading serves every pass, so yesterday is always the calendar
  // day before the today that was tested.
  platform::CivilDate today;
  if (!platform::local_today(&today)) {
    return Resolution::SearchError;
  }
  for (int days_back = 0; days_back < search.days; ++days_back) {
    char date_text[kDateTextSize];
    if (!make_date_text(today, days_back, date_text)) {
      return Resolution::SearchError;
    }
    if (make_date_key(date_text, selector, texts.key, search.selector) == KeyOutcome::BadSelector) {
      return Resolution::BadSelector;
    }
    assemble_target(texts.target, prefix, texts.key, suffix);
    make_test_path(texts.test_path, texts.target);
    const FileStatus status = search.lookup == Lookup::Files  ? query_file_status(texts.test_path)
                              : can_be_found(texts.test_path) ? FileStatus::Found
                                                              : FileStatus::NotFound;
    switch (status) {
      case FileStatus::Found:
        return Resolution::Found;
      case FileStatus::Error:
        return Resolution::SearchError;
      case FileStatus::NotFound:
        break;
    }
  }
  return Resolution::NotFound;
}

}  // namespace hibiopen
