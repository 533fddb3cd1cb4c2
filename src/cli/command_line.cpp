#include "cli/command_line.h"

#include <optional>

#include "cli/expansion.h"
#include "cli/shell_words.h"
#include "cmdline/startup.h"
#include "cmdline/tokenizer.h"
#include "platform/platform.h"
#include "platform/posix/formatted_posix.h"
#include "platform/posix/translation_posix.h"

namespace hibiopen::cli {
namespace {

using platform::posix::_;
using platform::posix::formatted;

// The words of a command line that the layer refuses, written in English
// and translated where they are used. The argument is named by its number
// and as a shell would take it ('say "hi"'), or by its size when it is too
// long to show.
// TRANSLATORS: names an argument of the command line: its number (1 for the
// first after the program's name), then the argument as a shell would take
// it, e.g. argument 3, 'say "hi"'.
constexpr char kArgumentShown[] = N_("argument %d, %s");
// TRANSLATORS: names an argument too long to show, by its number and size.
constexpr char kArgumentLong[] = N_("argument %d (%zu bytes)");
// TRANSLATORS: names the application, argument 2 of the command line, the
// program to start, as a shell would take it, e.g. the application,
// '"/opt/My App/viewer"'.
constexpr char kApplicationShown[] = N_("the application, %s");
// TRANSLATORS: names the application (argument 2) too long to show, by its
// size.
constexpr char kApplicationLong[] = N_("the application (%zu bytes)");
constexpr char kQuoteRemoved[] =
    // TRANSLATORS: %s names the argument (see "argument %d, %s"). The
    // program named on the command line would receive it without its quotes.
    N_("hibiopen: %s: it holds a double quote, which the program would not receive.\n");
constexpr char kQuoteRemovedFromProgram[] =
    // TRANSLATORS: %s names the application (see "the application, %s"),
    // whose double quotes would be removed from the name of the program to
    // start.
    N_("hibiopen: %s: it holds a double quote, which no program name keeps.\n");
constexpr char kJoined[] =
    // TRANSLATORS: %s names the argument (see "argument %d, %s").
    N_("hibiopen: %s: it holds a double quote that would join it to the next argument.\n");
// TRANSLATORS: %s names the argument (see "argument %d, %s").
constexpr char kSplit[] = N_("hibiopen: %s: it holds a double quote that would split it.\n");
constexpr char kQuoteRule[] =
    N_("hibiopen reads double quotes as Windows does, as marks that group words.\n");
constexpr char kWithoutQuotes[] =
    // TRANSLATORS: %s is the argument without its quotes, as a shell would
    // take it.
    N_("Written without its double quotes, as %s, it reaches the program as one argument.\n");
constexpr char kProgramWithoutQuotes[] =
    // TRANSLATORS: %s is the application without its quotes, as a shell
    // would take it.
    N_("Written without its double quotes, as %s, it names the program whole.\n");
constexpr char kNothingStarted[] = N_("Nothing was started.");

// The longest argument a refusal shows; a longer one is named by its size.
constexpr std::size_t kShownArgumentMax = 256;

// The join's one rule: an argument that is empty, holds a space or starts
// with a byte that the start-up skips (first, 0x20 or below), and holds no
// double quote, goes into the line in double quotes.
bool join_quotes(char first, bool space, bool quote) {
  return (space || static_cast<unsigned char>(first) <= 0x20) && !quote;
}

bool needs_quotes(std::string_view arg) {
  return join_quotes(arg.empty() ? '\0' : arg[0], arg.find(' ') != arg.npos,
                     arg.find('"') != arg.npos);
}

// Whether a token is the argument as it stands, or wrapped in the quotes that
// the join added (quoted).
bool token_is(const TokenSpan& token, std::string_view arg, bool quoted) {
  const std::string_view text(token.begin, token.size);
  if (quoted) {
    return text.size() == arg.size() + 2 && text.front() == '"' && text.back() == '"' &&
           text.substr(1, arg.size()) == arg;
  }
  return text == arg;
}

// Whether text is a double quote, bytes without one, and a double quote.
bool wrapped_in_quotes(std::string_view text) {
  return text.size() >= 2 && text.front() == '"' && text.back() == '"' &&
         text.substr(1, text.size() - 2).find('"') == std::string_view::npos;
}

}  // namespace

std::string join_command_line(int argc, char* const* argv, bool* any_quote) {
  // The program's name stands apart in argv[0] and may hold any byte, even a
  // double quote; the line names it as an empty quoted name, which the
  // start-up rule skips whole.
  std::string line = "\"\"";
  bool quote_seen = false;
  for (int i = 1; i < argc; ++i) {
    // Of the bytes above 0x20 only a space and a double quote change how an
    // argument goes into the line; one look at each byte finds its end and
    // tells whether it holds either.
    const char* const arg = argv[i];
    const char* end = arg;
    bool space = false;
    bool quote = false;
    for (;; ++end) {
      while (static_cast<unsigned char>(*end) > '"') {
        ++end;
      }
      if (*end == '\0') {
        break;
      }
      space = space || *end == ' ';
      quote = quote || *end == '"';
    }
    const bool quoted = join_quotes(arg[0], space, quote);
    quote_seen = quote_seen || quote;
    line += ' ';
    if (quoted) {
      line += '"';
    }
    line.append(arg, end);
    if (quoted) {
      line += '"';
    }
  }
  if (any_quote != nullptr) {
    *any_quote = quote_seen;
  }
  return line;
}

ArgumentCheck check_arguments(int argc, char* const* argv, const std::string& line) {
  // The tail as the run takes it: after the program's name and the blanks
  // that follow it.
  const char* tail = skip_program_name(line.c_str(), platform::lead_bytes());
  const int count = argc - 1;
  // Where the join wrote each argument: after the empty name and a space.
  const char* written = line.c_str() + 2;
  for (int i = 1; i < argc; ++i) {
    written += 1;
    const std::string_view arg = argv[i];
    const bool quoted = needs_quotes(arg);
    const std::size_t written_size = arg.size() + (quoted ? 2 : 0);
    const bool program_argument = count >= 3 && i >= 2 && i <= count - 1;
    const bool application = count >= 3 && i == 2;
    TokenSpan token = {tail, 0};
    if (!next_token(&tail, &token)) {
      return {ArgumentFault::Split, i, application};  // nothing came back of it
    }
    if (!token_is(token, arg, quoted)) {
      // The arguments before matched their tokens exactly, so this token
      // starts where the argument was written, or later when the argument
      // starts with bytes that the split or the start-up skips. One that
      // ends past the argument's end has taken in what followed it.
      return {token.begin + token.size > written + written_size ? ArgumentFault::Joined
                                                                : ArgumentFault::Split,
              i, application};
    }
    if (program_argument && arg.find('"') != arg.npos) {
      return {ArgumentFault::QuoteRemoved, i, application};
    }
    written += written_size;
  }
  return {ArgumentFault::None, 0, false};
}

std::string refusal_text(std::string_view argument, const ArgumentCheck& check) {
  const bool shown = argument.size() <= kShownArgumentMax;
  const bool removed = check.fault == ArgumentFault::QuoteRemoved;
  const char* reason = _(removed ? (check.application ? kQuoteRemovedFromProgram : kQuoteRemoved)
                                 : (check.fault == ArgumentFault::Joined ? kJoined : kSplit));
  std::string name;
  if (shown) {
    const std::string word = shell_word(argument);
    name = check.application ? formatted(_(kApplicationShown), word.c_str())
                             : formatted(_(kArgumentShown), check.index, word.c_str());
  } else {
    name = check.application ? formatted(_(kApplicationLong), argument.size())
                             : formatted(_(kArgumentLong), check.index, argument.size());
  }
  std::string text = formatted(reason, name.c_str()) + _(kQuoteRule);
  // An application or extra argument that is only wrapped in double quotes
  // works without them: the shell's own quotes have kept it whole.
  if (removed && shown && wrapped_in_quotes(argument)) {
    const std::string word = shell_word(argument.substr(1, argument.size() - 2));
    text += formatted(_(check.application ? kProgramWithoutQuotes : kWithoutQuotes), word.c_str());
  }
  return text + _(kNothingStarted);
}

std::string refusal_of(int argc, char* const* argv, const std::string& line, bool any_quote,
                       std::span<char* const> typed, const Search& search, bool launcher) {
  // Arguments without a double quote always come back as typed, so only a
  // line with one is read again.
  const ArgumentCheck check =
      any_quote ? check_arguments(argc, argv, line) : ArgumentCheck{ArgumentFault::None, 0, false};
  if (check.fault != ArgumentFault::None) {
    return refusal_text(argv[check.index], check);
  }
  // Asked before the names are gathered and the clock is read for the keys.
  if (argc < 2 || !may_hold_expansion(static_cast<std::size_t>(argc - 2), argv[argc - 1])) {
    return "";
  }
  const std::vector<std::string_view> names(argv + 2, argv + argc);
  const std::optional<Expansion> expansion = find_expansion(
      names, std::string_view(argv[1]).size(), date_keys(argv[1], search), FileSystem());
  if (!expansion) {
    return "";
  }
  // The user's own words before the expanded names.
  const std::size_t kept = typed.size() - names.size() + expansion->first;
  return expansion_refusal({typed.begin(), typed.begin() + static_cast<std::ptrdiff_t>(kept)},
                           *expansion, launcher);
}

}  // namespace hibiopen::cli
