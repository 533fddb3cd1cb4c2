#include "cli/expansion.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "cli/shell_words.h"
#include "datefile/date_key.h"
#include "platform/platform.h"
#include "platform/posix/formatted_posix.h"
#include "platform/posix/translation_posix.h"

namespace hibiopen::cli {
namespace {

using platform::posix::_;
using platform::posix::formatted;

constexpr char kExpanded[] =
    // TRANSLATORS: typed at a shell without quotes, a pattern such as
    // NI*.LOG became the names of the files that exist.
    N_("hibiopen: the shell has expanded the pattern into file names, so nothing was opened.\n");
constexpr char kExpandedForLauncher[] =
    // TRANSLATORS: the same, for hibiopen --launcher, which writes a launcher
    // instead of opening a file.
    N_("hibiopen: the shell has expanded the pattern into file names, so nothing was written.\n");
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

// Orders names by shape: by length, then byte by byte with every digit taken
// for '0', so that names of one shape stand together.
bool shape_before(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return a.size() < b.size();
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = is_digit(a[i]) ? '0' : a[i];
    const char y = is_digit(b[i]) ? '0' : b[i];
    if (x != y) {
      return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
  }
  return false;
}

// Answers whether a name exists, asking once for each.
class Entries {
 public:
  Entries(const std::vector<std::string_view>& names, const Directory& directory)
      : names_(names), directory_(directory), known_(names.size(), Unknown) {}

  bool exists(std::size_t i) {
    if (known_[i] == Unknown) {
      known_[i] = directory_.holds(names_[i]) ? Yes : No;
    }
    return known_[i] == Yes;
  }

 private:
  enum Answer : signed char { Unknown, Yes, No };
  const std::vector<std::string_view>& names_;
  const Directory& directory_;
  std::vector<Answer> known_;
};

// The names at the end of the command line that fit prefix*suffix and exist,
// as the index of the first of them, when they hold the name at index holds
// and one more at least. Their text is read first: nothing is looked up when
// it alone cannot make such names.
std::optional<std::size_t> expanded_names(const std::vector<std::string_view>& names,
                                          Entries& entries, std::string_view prefix,
                                          std::string_view suffix, std::size_t holds) {
  const auto enough = [&names, holds](std::size_t first) {
    return first <= holds && names.size() - first >= 2;
  };
  std::size_t start = names.size();
  while (start > 0 && fits(names[start - 1], prefix, suffix)) {
    --start;
  }
  if (!enough(start)) {
    return std::nullopt;
  }
  std::size_t existing = names.size();
  while (existing > start && entries.exists(existing - 1)) {
    --existing;
  }
  return enough(existing) ? std::optional<std::size_t>(existing) : std::nullopt;
}

// The trace of a name that carries a date key: for each place of a key in
// each name, the text before it and after it is a pattern, and the names at
// the end that fit it and exist, that name and one more at least among them,
// were made of it. Nothing found, or the expansion; its pattern is empty
// when two places give two patterns.
std::optional<Expansion> dated_trace(const std::vector<std::string_view>& names,
                                     const std::vector<std::string>& keys, Entries& entries) {
  std::optional<Expansion> found;
  for (std::size_t dated = names.size(); dated-- > 0;) {
    const std::string_view name = names[dated];
    for (const std::string& key : keys) {
      for (std::size_t at = key.empty() ? name.npos : name.find(key); at != name.npos;
           at = name.find(key, at + 1)) {
        const std::string_view prefix = name.substr(0, at);
        const std::string_view suffix = name.substr(at + key.size());
        const std::optional<std::size_t> first =
            expanded_names(names, entries, prefix, suffix, dated);
        if (!first) {
          continue;
        }
        std::string pattern = std::string(prefix) + '*' + std::string(suffix);
        if (!found) {
          found = Expansion{*first, std::move(pattern)};
        } else if (found->pattern != pattern) {
          found->pattern.clear();
          return found;
        }
      }
    }
  }
  return found;
}

// The trace of two names of one shape that exist, wherever they stand: the
// first two found among the names of each shape, in the order typed. The
// pattern is told from where the date (key_size bytes) stands in them, and
// the names at the end that fit it and exist must hold them both.
std::optional<Expansion> same_shape_trace(const std::vector<std::string_view>& names,
                                          std::size_t key_size, Entries& entries) {
  std::vector<std::size_t> order(names.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    order[i] = i;
  }
  // By shape, and in the order typed among the names of one shape.
  std::sort(order.begin(), order.end(), [&names](std::size_t a, std::size_t b) {
    return shape_before(names[a], names[b]) || (!shape_before(names[b], names[a]) && a < b);
  });
  for (std::size_t begin = 0; begin < order.size();) {
    std::size_t end = begin + 1;
    while (end < order.size() && !shape_before(names[order[begin]], names[order[end]])) {
      ++end;
    }
    // A shape that only one name has is no trace; of the others, the first
    // two names that exist are.
    std::vector<std::size_t> pair;
    for (std::size_t i = begin; end - begin >= 2 && i < end && pair.size() < 2; ++i) {
      if (entries.exists(order[i])) {
        pair.push_back(order[i]);
      }
    }
    if (pair.size() == 2) {
      Expansion expansion = {names.size(), ""};
      const std::string_view first = names[pair[0]];
      const std::optional<std::size_t> date = date_position(first, names[pair[1]], key_size);
      if (date) {
        const std::string_view prefix = first.substr(0, *date);
        const std::string_view suffix = first.substr(*date + key_size);
        const std::optional<std::size_t> start =
            expanded_names(names, entries, prefix, suffix, std::min(pair[0], pair[1]));
        if (start) {
          expansion = {*start, std::string(prefix) + '*' + std::string(suffix)};
        }
      }
      return expansion;
    }
    begin = end;
  }
  return std::nullopt;
}

}  // namespace

bool same_shape(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && !(is_digit(a[i]) && is_digit(b[i]))) {
      return false;
    }
  }
  return true;
}

std::optional<std::size_t> date_position(std::string_view first, std::string_view second,
                                         std::size_t key_size) {
  const std::size_t size = first.size();
  if (key_size == 0 || key_size > size || second.size() != size) {
    return std::nullopt;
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
    return std::nullopt;  // the same name twice: nothing tells where the date is
  }
  std::optional<std::size_t> position;
  std::size_t places = 0;
  const std::size_t last_start = std::min(low, size - key_size);
  for (std::size_t start = high + 1 >= key_size ? high + 1 - key_size : 0; start <= last_start;
       ++start) {
    bool digits = true;
    for (std::size_t i = start; i < start + key_size && digits; ++i) {
      digits = is_digit(first[i]) && is_digit(second[i]);
    }
    if (digits) {
      position = start;
      ++places;
    }
  }
  return places == 1 ? position : std::nullopt;
}

bool fits(std::string_view name, std::string_view prefix, std::string_view suffix) {
  return name.size() >= prefix.size() + suffix.size() && name.substr(0, prefix.size()) == prefix &&
         name.substr(name.size() - suffix.size()) == suffix &&
         name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()).find('/') ==
             std::string_view::npos;
}

bool may_hold_expansion(std::size_t count, std::string_view pattern) {
  return count >= 2 && pattern.find('*') == std::string_view::npos;
}

std::optional<Expansion> find_expansion(const std::vector<std::string_view>& names,
                                        std::size_t key_size, const std::vector<std::string>& keys,
                                        const Directory& directory) {
  if (names.empty() || !may_hold_expansion(names.size(), names.back())) {
    return std::nullopt;
  }
  Entries entries(names, directory);
  std::optional<Expansion> found = dated_trace(names, keys, entries);
  return found ? found : same_shape_trace(names, key_size, entries);
}

std::vector<std::string> date_keys(const char* selector, const Search& search) {
  platform::CivilDate today;
  if (!platform::local_today(&today)) {
    return {};
  }
  std::vector<std::string> keys;
  for (int days_back = 0; days_back < search.days; ++days_back) {
    char date_text[kDateTextSize];
    std::string key(std::string_view(selector).size() + 1, '\0');
    if (!make_date_text(today, days_back, date_text) ||
        make_date_key(date_text, selector, key.data(), search.selector) != KeyOutcome::Ok) {
      return {};
    }
    key.pop_back();
    keys.push_back(key);
  }
  return keys;
}

bool FileSystem::holds(std::string_view name) const {
  struct stat entry;
  return fstatat(AT_FDCWD, std::string(name).c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
}

std::string expansion_refusal(const std::vector<std::string_view>& typed,
                              const Expansion& expansion, bool launcher) {
  std::string text = _(launcher ? kExpandedForLauncher : kExpanded);
  if (expansion.pattern.empty()) {
    return text + _(kQuoteItAgain);
  }
  std::string command;
  for (const std::string_view word : typed) {
    command += shell_word_where_needed(word) + ' ';
  }
  command += shell_word(expansion.pattern);
  return text + formatted(_(kQuoteThePattern), command.c_str());
}

}  // namespace hibiopen::cli
