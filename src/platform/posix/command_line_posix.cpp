#include "platform/posix/command_line_posix.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/startup.h"
#include "cmdline/tokenizer.h"
#include "platform/platform.h"
#include "platform/posix/expanded_pattern_posix.h"
#include "platform/posix/launcher_posix.h"
#include "platform/posix/message_box_posix.h"
#include "platform/posix/shell_words_posix.h"
#include "platform/posix/text_posix.h"
#include "platform/posix/translation_posix.h"
#include "platform/posix/usage_posix.h"

namespace hibiopen::platform {
namespace posix {
namespace {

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

bool needs_quotes(const char* arg) {
  return join_quotes(arg[0], std::strchr(arg, ' ') != nullptr, std::strchr(arg, '"') != nullptr);
}

// Whether a token is the argument (size bytes) as it stands, or wrapped in
// the quotes that the join added (quoted).
bool token_is(const TokenSpan& token, const char* arg, std::size_t size, bool quoted) {
  if (quoted) {
    return token.size == size + 2 && token.begin[0] == '"' &&
           same_bytes(token.begin + 1, arg, size) && token.begin[size + 1] == '"';
  }
  return token.size == size && same_bytes(token.begin, arg, size);
}

// Whether text is a double quote, bytes without one, and a double quote.
bool wrapped_in_quotes(std::string_view text) {
  return text.size() >= 2 && text.front() == '"' && text.back() == '"' &&
         text.substr(1, text.size() - 2).find('"') == std::string_view::npos;
}

}  // namespace

char* join_command_line(int argc, char* const* argv, bool* any_quote) {
  std::size_t size = sizeof "\"\"";
  for (int i = 1; i < argc; ++i) {
    size += std::strlen(argv[i]) + 3;  // a space, the argument, two quotes
  }
  char* line = static_cast<char*>(std::malloc(size));
  if (line == nullptr) {
    return nullptr;
  }
  // The program's name stands apart in argv[0] and may hold any byte, even a
  // double quote; the line names it as an empty quoted name, which the
  // start-up rule skips whole.
  char* out = line;
  *out++ = '"';
  *out++ = '"';
  bool quote_seen = false;
  for (int i = 1; i < argc; ++i) {
    // One look at each byte: whether the argument holds a space or a double
    // quote, the only bytes above 0x20 that matter to the split.
    const char* const arg = argv[i];
    bool space = false;
    bool quote = false;
    const char* p = arg;
    for (;; ++p) {
      while (static_cast<unsigned char>(*p) > '"') {
        ++p;
      }
      if (*p == '\0') {
        break;
      }
      space = space || *p == ' ';
      quote = quote || *p == '"';
    }
    const std::size_t length = static_cast<std::size_t>(p - arg);
    const bool quoted = join_quotes(arg[0], space, quote);
    quote_seen = quote_seen || quote;
    *out++ = ' ';
    if (quoted) {
      *out++ = '"';
    }
    std::memcpy(out, arg, length);
    out += length;
    if (quoted) {
      *out++ = '"';
    }
  }
  *out = '\0';
  if (any_quote != nullptr) {
    *any_quote = quote_seen;
  }
  return line;
}

ArgumentCheck check_arguments(int argc, char* const* argv, const char* line) {
  // The tail as the run takes it: after the program's name and the blanks
  // that follow it.
  const char* tail = skip_program_name(line, lead_bytes());
  const int count = argc - 1;
  // Where the join wrote each argument: after the empty name and a space.
  const char* written = line + 2;
  for (int i = 1; i < argc; ++i) {
    written += 1;
    const std::size_t size = std::strlen(argv[i]);
    const bool quoted = needs_quotes(argv[i]);
    const std::size_t written_size = size + (quoted ? 2 : 0);
    const bool program_argument = count >= 3 && i >= 2 && i <= count - 1;
    const bool application = count >= 3 && i == 2;
    TokenSpan token = {tail, 0};
    if (!next_token(&tail, &token)) {
      return {ArgumentFault::Split, i, application};  // nothing came back of it
    }
    if (!token_is(token, argv[i], size, quoted)) {
      // The arguments before matched their tokens exactly, so this token
      // starts where the argument was written, or later when the argument
      // starts with bytes that the split or the start-up skips. One that
      // ends past the argument's end has taken in what followed it.
      return {token.begin + token.size > written + written_size ? ArgumentFault::Joined
                                                                : ArgumentFault::Split,
              i, application};
    }
    if (program_argument && find_byte(argv[i], '"', size) != nullptr) {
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

void reset_child_signal() {
  struct sigaction current = {};
  if (sigaction(SIGCHLD, nullptr, &current) == 0 &&
      (current.sa_handler == SIG_IGN || (current.sa_flags & SA_NOCLDWAIT) != 0)) {
    // Zero-initialised, the action's mask is the empty set.
    struct sigaction defaults = {};
    defaults.sa_handler = SIG_DFL;
    sigaction(SIGCHLD, &defaults, nullptr);
  }
}

}  // namespace posix

namespace {

// The date keys of the days a run looks for, today's and yesterday's, as
// the selector picks them from their dates YYYYMMDD in the local time; none
// when the selector picks no date (a byte other than 1 to 8) or the clock
// has none.
std::vector<std::string> date_keys(std::string_view selector) {
  CivilDate today;
  if (!local_today(&today)) {
    return {};
  }
  std::vector<std::string> keys;
  for (const int days_back : {0, 1}) {
    // The calendar day before: the day's noon in UTC, a day less, made whole
    // again by timegm and gmtime_r.
    std::tm day = {};
    day.tm_year = today.year - 1900;
    day.tm_mon = today.month - 1;
    day.tm_mday = today.day - days_back;
    day.tm_hour = 12;
    const std::time_t noon = timegm(&day);
    char text[32];
    if (noon == static_cast<std::time_t>(-1) || gmtime_r(&noon, &day) == nullptr ||
        std::strftime(text, sizeof text, "%Y%m%d", &day) != 8) {
      return {};
    }
    std::string key;
    for (const char digit : selector) {
      if (digit < '1' || digit > '8') {
        return {};
      }
      key += text[digit - '1'];
    }
    keys.push_back(key);
  }
  return keys;
}

bool is_entry(std::string_view name) {
  struct stat entry;
  return fstatat(AT_FDCWD, std::string(name).c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
}

// Refuses a command line that the run would take otherwise than it was
// typed: in a box and on standard error, since whoever typed it at a shell
// reads it there. Returns whether it refused. Arguments without a double
// quote always come back as typed, so only a line with one is read again.
// typed is the whole command line, the program's options (--launcher NAME)
// included, whose end argv is.
bool refuse_as_typed(int argc, char** argv, const char* line, bool any_quote,
                     const std::vector<std::string_view>& typed, bool launcher) {
  const posix::ArgumentCheck check =
      any_quote ? posix::check_arguments(argc, argv, line)
                : posix::ArgumentCheck{posix::ArgumentFault::None, 0, false};
  if (check.fault != posix::ArgumentFault::None) {
    posix::report_failure(posix::refusal_text(argv[check.index], check).c_str());
    return true;
  }
  if (argc < 4) {
    return false;
  }
  // The application, its arguments and the pattern.
  const std::vector<std::string_view> names(argv + 2, argv + argc);
  const std::optional<posix::Expansion> expansion =
      posix::find_expansion(names, std::strlen(argv[1]), date_keys(argv[1]), is_entry);
  if (!expansion) {
    return false;
  }
  // The user's own words before the expanded names.
  const std::size_t kept = typed.size() - names.size() + expansion->first;
  const std::vector<std::string_view> before(typed.begin(),
                                             typed.begin() + static_cast<std::ptrdiff_t>(kept));
  posix::report_failure(posix::expansion_refusal(before, *expansion, launcher).c_str());
  return true;
}

}  // namespace

const char* command_line(int argc, char** argv, int* exit_status) {
  posix::reset_child_signal();
  *exit_status = kExitSuccess;
  if (argc == 2 && posix::same_text(argv[1], "--help")) {
    *exit_status = posix::write_output_text(posix::_(posix::kUsage));
    return nullptr;
  }
  if (argc == 2 && posix::same_text(argv[1], "--version")) {
    *exit_status = posix::write_output_text("hibiopen " HIBIOPEN_VERSION "\n");
    return nullptr;
  }
  const std::vector<std::string_view> typed(argv, argv + argc);
  // hibiopen --launcher NAME ...: the command after NAME is the one checked
  // and run, to make a launcher of it.
  const bool launcher = posix::asks_for_launcher(argc, argv);
  if (launcher) {
    argv = posix::begin_launcher(argc, argv, &argc, exit_status);
    if (argv == nullptr) {
      return nullptr;
    }
  }
  // Linux hands the arguments over already split; the line is rebuilt from
  // them once, checked, and run. It lives until the process exits, held
  // here so that it stays reachable and a leak checker sees it in use; a
  // further call (tests make them) replaces it.
  static char* line = nullptr;
  std::free(line);
  bool any_quote = false;
  line = posix::join_command_line(argc, argv, &any_quote);
  if (line == nullptr) {
    *exit_status = kExitNothingToOpen;  // no memory: nothing can be done
    return nullptr;
  }
  if (refuse_as_typed(argc, argv, line, any_quote, typed, launcher)) {
    *exit_status = kExitUsage;
    return nullptr;
  }
  return line;
}

}  // namespace hibiopen::platform
