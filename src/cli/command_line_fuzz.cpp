// Fuzz target for the Linux entry and exit of the command line: the input,
// split at its NUL bytes, is the argument vector Linux hands over. Joined into
// a command line, the arguments come back as the program acts on them, or
// the run is refused, naming the first that does not: the tail that the
// start-up rule finds after the program's empty quoted name (whatever byte
// the first argument starts with), split by the oracle scan, holds one
// token for each argument; the application and the extra arguments, less their quotes, are
// the very arguments; the selector and the pattern are the argument, or the
// argument without a quote in the quotes of the join. Arguments without a
// double quote always come back. And the argument vector built for a launched
// program from the tokens holds exactly those tokens, each without its double
// quotes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cmdline/startup.h"
#include "cmdline/tokenizer.h"
#include "cmdline/tokenizer_oracle_test.h"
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

  namespace cli = hibiopen::cli;
  namespace posix = hibiopen::platform::posix;
  const std::string joined = cli::join_command_line(static_cast<int>(argv.size()), argv.data());
  const char* const line = joined.c_str();
  check(std::strncmp(line, "\"\"", 2) == 0, "the line starts with an empty quoted name");
  // What follows the name and the blanks after it is the tail the run sees.
  const char* tail = hibiopen::skip_program_name(line, hibiopen::no_lead_bytes());
  check(tail >= line + 2 && std::strspn(line + 2,
                                        "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B"
                                        "\x0C\x0D\x0E\x0F\x10\x11\x12\x13\x14\x15\x16"
                                        "\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F ") ==
                                static_cast<std::size_t>(tail - line - 2),
        "the start-up skips the empty name and the blanks after it");
  const std::vector<std::string> tokens = hibiopen::oracle::tokens(tail);
  // The first argument (from 1) that does not come back as the program acts
  // on it; 0 when all do.
  const std::size_t count = args.size();
  std::size_t first_lost = 0;
  for (std::size_t i = 1; i <= count && first_lost == 0; ++i) {
    const std::string& arg = args[i - 1];
    if (i > tokens.size()) {
      first_lost = i;
      break;
    }
    const std::string& token = tokens[i - 1];
    const bool program_argument = count >= 3 && i >= 2 && i <= count - 1;
    const bool has_quote = arg.find('"') != std::string::npos;
    const bool back = program_argument ? without_quotes(token) == arg
                                       : token == arg || (!has_quote && token == '"' + arg + '"');
    if (!back) {
      first_lost = i;
    }
  }
  if (first_lost == 0 && tokens.size() != count) {
    first_lost = count + 1;  // tokens left over: never expected
  }
  const cli::ArgumentCheck checked =
      cli::check_arguments(static_cast<int>(argv.size()), argv.data(), joined);
  check((checked.fault == cli::ArgumentFault::None) == (first_lost == 0),
        "the run goes ahead exactly when every argument comes back");
  check(static_cast<std::size_t>(checked.index) == first_lost,
        "a refusal names the first argument that does not come back");
  if (first_lost != 0) {
    check(args[first_lost - 1].find('"') != std::string::npos,
          "only an argument with a double quote is lost");
    const std::string refusal = cli::refusal_text(args[first_lost - 1], checked);
    const bool application = count >= 3 && first_lost == 2;
    check(checked.application == application, "the application is named as the application");
    check(
        refusal.rfind(application ? "hibiopen: the application" : "hibiopen: argument ", 0) == 0 &&
            refusal.find("Nothing was started.") != std::string::npos,
        "a refusal names the argument and says that nothing started");
  }
  if (!any_quote) {
    check(first_lost == 0, "arguments without a double quote always come back");
  }
  // The argument vector of a launched program, from the tokens as the launch
  // hands them over: back to back, each NUL-terminated.
  std::string arguments;
  for (const std::string& token : tokens) {
    arguments += token + '\0';
  }
  const std::vector<std::string> launched =
      posix::make_argv("program", arguments.data(), static_cast<int>(tokens.size()), "last");
  check(launched.size() == tokens.size() + 2, "the program, each token, the last");
  check(launched[0] == "program", "the program's name comes first");
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    check(launched[i + 1] == without_quotes(tokens[i]), "each token without its quotes");
  }
  check(launched[tokens.size() + 1] == "last", "the last argument last");
  for (std::size_t i = 1; i < argv.size(); ++i) {
    std::free(argv[i]);
  }
  return 0;
}
