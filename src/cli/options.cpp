#include "cli/options.h"

#include <string_view>

namespace hibiopen::cli {

Options read_options(int argc, char* const* argv) {
  const std::string_view first = argc >= 2 ? argv[1] : "";
  if (argc == 2 && first == "--help") {
    return {Use::Help, nullptr, 2, false};
  }
  if (argc == 2 && first == "--version") {
    return {Use::Version, nullptr, 2, false};
  }
  if (first == "--launcher") {
    // The name, a selector and a pattern at least.
    return {Use::Launcher, argc >= 3 ? argv[2] : nullptr, 3, argc < 5};
  }
  if (first == "--print") {
    return {Use::Print, nullptr, 2, argc < 4};
  }
  return {Use::Run, nullptr, 1, false};
}

}  // namespace hibiopen::cli
