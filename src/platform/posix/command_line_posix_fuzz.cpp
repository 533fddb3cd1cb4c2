// Fuzz target for the Linux entry and exit of the command line: the input,
// split at its NUL bytes, is the argument vector Linux hands over. Joined into
// a command line, arguments without a double quote must split back into
// themselves (an empty one or one with a space as one quoted token) after the
// program's empty quoted name; and the argument vector built for a launched
// program from the tokens must hold exactly those tokens, each without its
// double quotes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cmdline/tokenizer.h"
#include "cmdline/tokenizer_reference.h"
#include "platform/posix/command_line_posix.h"
#include "platform/posix/shell_open_posix.h"

namespace {

void check(bool holds, const char* property) {
  if (!holds) {
    std::fprintf(stderr, "command line property violated: %s\n", property);
    std::abort();
  }
}

std::string without_quotes(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c != '"') {
      out += c;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The arguments, each an exact heap copy.
  std::vector<std::string> args;
  const char* const text = reinterpret_cast<const char*>(data);
  for (std::size_t start = 0; start <= size && args.size() < 256;) {
    const std::size_t length = strnlen(text + start, size - start);
    args.emplace_back(text + start, length);
    start += length + 1;
  }
  std::vector<char*> argv;
  char program[] = "hibiopen";
  argv.push_back(program);
  bool any_quote = false;
  for (const std::string& arg : args) {
    char* copy = static_cast<char*>(std::malloc(arg.size() + 1));
    std::memcpy(copy, arg.c_str(), arg.size() + 1);
    argv.push_back(copy);
    any_quote = any_quote || arg.find('"') != std::string::npos;
  }

  char* line =
      hibiopen::platform::posix::join_command_line(static_cast<int>(argv.size()), argv.data());
  check(line != nullptr, "the arguments are joined");
  check(std::strncmp(line, "\"\"", 2) == 0, "the line starts with an empty quoted name");
  const std::vector<std::string> line_tokens = hibiopen::reference::tokens(line);
  if (!any_quote) {
    check(line_tokens.size() == args.size() + 1, "each argument without a quote is one token");
    check(line_tokens[0] == "\"\"", "the program's name is an empty quoted name");
    for (std::size_t i = 0; i < args.size(); ++i) {
      const bool wrapped = args[i].empty() || args[i].find(' ') != std::string::npos;
      check(line_tokens[i + 1] == (wrapped ? '"' + args[i] + '"' : args[i]),
            "a token is its argument, quoted when empty or holding a space");
    }
  }
  // What follows the name is the tail a launch sees.
  const char* tail = line[2] == ' ' ? line + 3 : line + 2;
  const std::vector<std::string> tokens = hibiopen::reference::tokens(tail);

  // The argument vector of a launched program, from the tokens as the launch
  // hands them over: back to back, each NUL-terminated.
  std::string arguments;
  for (const std::string& token : tokens) {
    arguments += token + '\0';
  }
  char** launched = hibiopen::platform::posix::make_argv("program", arguments.c_str(),
                                                         static_cast<int>(tokens.size()), "last");
  check(launched != nullptr, "the argument vector is built");
  check(std::strcmp(launched[0], "program") == 0, "the program's name comes first");
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    check(launched[i + 1] == without_quotes(tokens[i]), "each token without its quotes");
  }
  check(std::strcmp(launched[tokens.size() + 1], "last") == 0 &&
            launched[tokens.size() + 2] == nullptr,
        "the last argument, then the terminating null");
  std::free(launched);
  std::free(line);
  for (std::size_t i = 1; i < argv.size(); ++i) {
    std::free(argv[i]);
  }
  return 0;
}
