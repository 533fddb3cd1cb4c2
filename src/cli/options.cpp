#include "cli/options.h"

#include <string_view>

namespace hibiopen::cli {
namespace {

// The number of days that text gives: decimal digits alone, from kFewestDays
// to kMostDays; -1 otherwise.
int days_of(std::string_view text) {
  int days = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9' || days > kMostDays) {
      return -1;
    }
    days = days * 10 + (digit - '0');
  }
  return !text.empty() && days >= kFewestDays && days <= kMostDays ? days : -1;
}

}  // namespace

Options read_options(int argc, char* const* argv) {
  const auto at = [argc, argv](int i) { return std::string_view(i < argc ? argv[i] : ""); };
  if (argc == 2 && at(1) == "--help") {
    return {Use::Help, nullptr, 0, 2, false};
  }
  if (argc == 2 && at(1) == "--version") {
    return {Use::Version, nullptr, 0, 2, false};
  }
  Options options = {Use::Run, nullptr, 0, 1, false};
  int needed = 2;  // a selector and a pattern
  if (at(1) == "--launcher") {
    options.use = Use::Launcher;
    options.launcher_name = argc >= 3 ? argv[2] : nullptr;
    options.first = 3;
    needed = options.launcher_name != nullptr ? 2 : 3;
  } else if (at(1) == "--print") {
    options.use = Use::Print;
    options.first = 2;
  }
  if (at(options.first) == "--days") {
    options.days = days_of(at(options.first + 1));
    options.first = options.first + 2 <= argc ? options.first + 2 : argc;
  }
  options.too_few = options.use != Use::Run && argc - options.first < needed;
  return options;
}

}  // namespace hibiopen::cli
