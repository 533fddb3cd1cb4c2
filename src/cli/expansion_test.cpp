#include "cli/expansion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace hibiopen::cli {
namespace {

TEST(SameShape, SameLengthDifferingOnlyInDigits) {
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"NI970320.LOG", "NI970321.LOG", true},
      {"logs/NI970301.LOG", "logs/NI970321.LOG", true},
      {"20.jpg", "21.jpg", true},
      {"NI970321.LOG", "NI970321.LOG", true},
      {"NI97032.LOG", "NI970321.LOG", false},
      {"NI970321.LOG", "NI970321.LOGX", false},
      {"NIa70321.LOG", "NI970321.LOG", false},
      {"viewer", "NI970321.LOG", false},
      {"-x", "NI970321.LOG", false},
      {"", "", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(same_shape(c.a, c.b), c.same) << c.a << " " << c.b;
  }
}

TEST(Fits, ThePrefixAnythingButASlashAndTheSuffix) {
  const struct {
    const char* name;
    const char* prefix;
    const char* suffix;
    bool fits;
  } cases[] = {
      {"NI970321.LOG", "NI", ".LOG", true},
      {"NIbak.LOG", "NI", ".LOG", true},
      {"NI.LOG", "NI", ".LOG", true},
      {"NI.LOG", "NI.", ".LOG", false},  // prefix and suffix may not overlap
      {"NIx/y.LOG", "NI", ".LOG", false},
      {"logs/NI970321.LOG", "logs/NI", ".LOG", true},
      {"other/NI970321.LOG", "logs/NI", ".LOG", false},
      {"notes.txt", "NI", ".LOG", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fits(c.name, c.prefix, c.suffix), c.fits) << c.name;
  }
}

// The date keys on 21 March 1997 of a selector, today's then yesterday's:
// none for a selector that picks no date. A separator stands for itself.
std::vector<std::string> keys_of(const std::string& selector) {
  std::vector<std::string> keys;
  for (const std::string date : {"19970321", "19970320"}) {
    std::string key;
    for (const char digit : selector) {
      if (std::string_view("-_./").find(digit) != std::string_view::npos) {
        key += digit;
        continue;
      }
      if (digit < '1' || digit > '8') {
        return {};
      }
      key += date[static_cast<std::size_t>(digit - '1')];
    }
    keys.push_back(key);
  }
  return keys;
}

// A folder of logs as the names that exist: logs of three days, the same in
// logs/, stray names that sort after and before the logs, Japanese names and
// notes.
const std::set<std::string> kEntries = {"NI970319.LOG",
                                        "NI970320.LOG",
                                        "NI970321.LOG",
                                        "NIbak.LOG",
                                        "logs/NI970320.LOG",
                                        "logs/NI970321.LOG",
                                        "logs/NIbak.LOG",
                                        "logs/NI.old.LOG",
                                        "logs/NI-old.LOG",
                                        "日報0320.LOG",
                                        "日報0321.LOG",
                                        "notes1.txt",
                                        "notes2.txt",
                                        "21xx21",
                                        "21x21",
                                        "notes/1997-03-20.md",
                                        "notes/todo.md"};

// A directory that holds the names of a set, and notes each name asked for.
class Entries final : public Directory {
 public:
  Entries(const std::set<std::string>& names, std::vector<std::string>* asked)
      : names_(names), asked_(asked) {}
  bool holds(std::string_view name) const override {
    if (asked_ != nullptr) {
      asked_->emplace_back(name);
    }
    return names_.count(std::string(name)) == 1;
  }

 private:
  const std::set<std::string>& names_;
  std::vector<std::string>* asked_;
};

// find_expansion on the arguments after the program's name (the selector
// first), and the command it offers instead ("" when none); the names it
// looked up go to *looked_up.
std::optional<Expansion> expansion_of(const std::vector<std::string>& args, std::string* command,
                                      std::vector<std::string>* looked_up) {
  const std::vector<std::string_view> names(args.begin() + 1, args.end());
  const std::optional<Expansion> found =
      find_expansion(names, args[0].size(), keys_of(args[0]), Entries(kEntries, looked_up));
  command->clear();
  if (found && !found->pattern.empty()) {
    *command = "hibiopen " + args[0];
    for (std::size_t i = 0; i < found->first; ++i) {
      command->append(" ").append(names[i]);
    }
    *command += " '" + found->pattern + "'";
  }
  return found;
}

// The names of one glob are a trace when one of them carries today's or
// yesterday's key and all share the text around it, stray names first or
// last among them; so are two existing names of one shape, wherever they
// stand. The command to type instead keeps the user's own words and quotes
// the pattern rebuilt.
TEST(ExpandedPattern, TheTraceOfOneGlobAndTheCommandToTypeInstead) {
  const struct {
    std::vector<std::string> args;  // after the program's name
    bool expanded;
    const char* command;  // "" when the pattern cannot be told
  } cases[] = {
      {{"345678", "NI970320.LOG", "NI970321.LOG"}, true, "hibiopen 345678 'NI*.LOG'"},
      {{"345678", "App.exe", "NI970319.LOG", "NI970320.LOG", "NI970321.LOG"},
       true,
       "hibiopen 345678 App.exe 'NI*.LOG'"},
      // Today's log alone and a stray name: the log would be run as a
      // program, or the stray would.
      {{"345678", "NI970321.LOG", "NIbak.LOG"}, true, "hibiopen 345678 'NI*.LOG'"},
      {{"345678", "NIbak.LOG", "NI970321.LOG"}, true, "hibiopen 345678 'NI*.LOG'"},
      {{"345678", "NI970320.LOG", "NIbak.LOG"}, true, "hibiopen 345678 'NI*.LOG'"},
      {{"345678", "viewer", "logs/NI970321.LOG", "logs/NIbak.LOG"},
       true,
       "hibiopen 345678 viewer 'logs/NI*.LOG'"},
      {{"345678", "viewer", "logs/NI-old.LOG", "logs/NI970321.LOG"},
       true,
       "hibiopen 345678 viewer 'logs/NI*.LOG'"},
      {{"345678", "logs/NI.old.LOG", "logs/NI970320.LOG", "logs/NI970321.LOG"},
       true,
       "hibiopen 345678 'logs/NI*.LOG'"},
      {{"345678", "viewer", "logs/NI970320.LOG", "logs/NI970321.LOG", "logs/NIbak.LOG"},
       true,
       "hibiopen 345678 viewer 'logs/NI*.LOG'"},
      // An application with an option, arguments a shell must quote, and a
      // selector whose key is shorter than the digits around it.
      {{"5678", "less", "-N", "it's", "NI970320.LOG", "NI970321.LOG"},
       true,
       "hibiopen 5678 less -N it's 'NI97*.LOG'"},
      {{"5678", "日報0320.LOG", "日報0321.LOG"}, true, "hibiopen 5678 '日報*.LOG'"},
      // A key with separators is read whole, a stray beside it.
      {{"1234-56-78", "mousepad", "notes/1997-03-20.md", "notes/todo.md"},
       true,
       "hibiopen 1234-56-78 mousepad 'notes/*.md'"},
      {{"8", "NI970320.LOG", "NI970321.LOG"}, true, "hibiopen 8 'NI97032*.LOG'"},
      {{"78", "NI970320.LOG", "NI970321.LOG"}, true, "hibiopen 78 'NI9703*.LOG'"},
      // Two names of one shape without a key of the selector: the date's
      // place cannot be told, and no command is made up. Nor where two
      // places of the key give two patterns.
      {{"3456789", "NI970320.LOG", "NI970321.LOG"}, true, ""},
      {{"345678", "diff", "notes1.txt", "notes2.txt"}, true, ""},
      {{"78", "21xx21", "21x21"}, true, ""},
      // No trace: one name alone, a name that does not exist, names of
      // other folders or other text around the key, a pattern with its
      // '*', a document before an address, a document before today's log.
      {{"345678", "NI970320.LOG"}, false, ""},
      {{"345678", "NIold.LOG", "NI970321.LOG"}, false, ""},
      {{"345678", "viewer", "NI970318.LOG", "NI970321.LOG"}, false, ""},
      {{"345678", "viewer", "NI970320.LOG", "NI970322.LOG"}, false, ""},
      {{"345678", "NIbak.LOG", "logs/NI970321.LOG"}, false, ""},
      {{"345678", "notes1.txt", "NI970321.LOG"}, false, ""},
      {{"345678", "NI970320.LOG", "NI970321.LOG", "NI*.LOG"}, false, ""},
      {{"345678", "notes1.txt", "https://example.org/"}, false, ""},
      {{"345678", "viewer", "-x", "notes1.txt"}, false, ""},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) {
      shown += "[" + arg + "]";
    }
    std::string command;
    std::vector<std::string> looked_up;
    EXPECT_EQ(expansion_of(c.args, &command, &looked_up).has_value(), c.expanded) << shown;
    EXPECT_EQ(command, c.command) << shown;
  }
}

// A command line whose text makes no trace is answered without a look at the
// file system, whatever its names.
TEST(ExpandedPattern, NamesAreLookedUpOnlyWhereTheirTextMakesATrace) {
  const std::vector<std::vector<std::string>> commands = {
      {"345678", "App.exe", "NI*.LOG"},
      {"9", "App.exe", "-x", "NOTES.TXT"},
      {"8", "App.exe", "notes1.txt", "notes2.LOG"},
      {"345678", "viewer", "NI970321.LOG"},
  };
  for (const auto& args : commands) {
    std::string command;
    std::vector<std::string> looked_up;
    EXPECT_FALSE(expansion_of(args, &command, &looked_up).has_value()) << args.back();
    EXPECT_TRUE(looked_up.empty()) << args.back();
  }
}

TEST(DatePosition, TheOnePlaceOfTheKeyThatHoldsEveryDifference) {
  const struct {
    const char* first;
    const char* second;
    std::size_t key;
    int position;  // -1: none, or more than one
  } cases[] = {
      {"NI970320.LOG", "NI970321.LOG", 6, 2},
      {"NI970301.LOG", "NI970228.LOG", 6, 2},
      {"/home/u/logs/NI0320.TXT", "/home/u/logs/NI0321.TXT", 4, 15},
      {"19970320.TXT", "19970321.TXT", 8, 0},
      // The key is shorter than the digits, and fits where it ends.
      {"NI970320.LOG", "NI970321.LOG", 1, 7},
      {"1209.log", "1219.log", 2, -1},
      {"NI970320.LOG", "NI970321.LOG", 7, -1},
      {"NI970321.LOG", "NI970321.LOG", 6, -1},
      {"NI970321.LOG", "NI970321.LOG", 0, -1},
  };
  for (const auto& c : cases) {
    const std::optional<std::size_t> found = date_position(c.first, c.second, c.key);
    EXPECT_EQ(found ? static_cast<int>(*found) : -1, c.position)
        << c.first << " " << c.second << " " << c.key;
  }
}

TEST(ExpansionRefusal, SaysWhatHappenedAndTheUsersOwnCommandToType) {
  const struct {
    std::vector<std::string_view> typed;
    Expansion expansion;
    bool launcher;
    const char* text;
  } cases[] = {
      {{"hibiopen", "345678"},
       {2, "NI*.LOG"},
       false,
       "hibiopen: the shell has expanded the pattern into file names, so nothing was opened.\n"
       "Quote the pattern, so that its * reaches hibiopen:\n"
       "  hibiopen 345678 'NI*.LOG'"},
      // A launcher's command keeps --launcher and its name, which a shell
      // reads back as typed.
      {{"/usr/bin/hibiopen", "--launcher", "Today's log", "345678", "my viewer"},
       {3, "logs/NI*.LOG"},
       true,
       "hibiopen: the shell has expanded the pattern into file names, so nothing was written.\n"
       "Quote the pattern, so that its * reaches hibiopen:\n"
       "  /usr/bin/hibiopen --launcher 'Today'\\''s log' 345678 'my viewer' 'logs/NI*.LOG'"},
      {{"hibiopen", "3456789"},
       {2, ""},
       false,
       "hibiopen: the shell has expanded the pattern into file names, so nothing was opened.\n"
       "Type the command again with the pattern in single quotes, so that its * reaches "
       "hibiopen."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(expansion_refusal(c.typed, c.expansion, c.launcher), c.text);
  }
}

// Folders made at random, and a pattern typed without quotes, as a shell
// expands it: the names in the folder that fit it, sorted, or the pattern
// itself when none does. Whenever the names hold the file that the pattern
// would have found (today's or yesterday's) and one more, the command line
// is refused, whatever else fits and in whatever order the shell sorted
// them; where the refusal then gives a pattern, it is the one typed, and the
// words before the names are the user's own.
TEST(ExpandedPatternProperty, EveryExpansionHoldingTheFileOfTheDayIsRefused) {
  std::mt19937 random(20261213);
  const auto pick = [&random](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  const auto chance = [&random](int percent) {
    return std::uniform_int_distribution<int>(1, 100)(random) <= percent;
  };
  const std::vector<std::string> selectors = {"345678", "12345678", "5678", "78", "8", "4567"};
  const std::vector<std::string> folders = {"", "logs/", "My Logs/", "a/b/"};
  const std::vector<std::string> prefixes = {"NI", "", "log-", "日報", "x"};
  const std::vector<std::string> suffixes = {".LOG", "", ".txt", "-a.log"};
  const std::vector<std::string> strays = {"bak", "-old", ".1",  "",    "0",
                                           "old", "9",    "999", "tmp", "_"};
  int refused = 0;
  for (int trial = 0; trial < 4000; ++trial) {
    const std::string selector = pick(selectors);
    const std::vector<std::string> keys = keys_of(selector);
    const std::string folder = pick(folders);
    const std::string prefix = folder + pick(prefixes);
    const std::string suffix = pick(suffixes);
    std::set<std::string> entries;
    bool dated = false;
    for (const std::string& key : keys) {
      if (chance(50)) {
        entries.insert(prefix + key + suffix);
        dated = true;
      }
    }
    // Logs of other days, strays that the glob also catches, and names
    // beside them that it does not.
    for (int i = 0; i < 4; ++i) {
      if (chance(40)) {
        std::string other = keys[0];
        other[other.size() - 1] = static_cast<char>('0' + (trial + i) % 10);
        entries.insert(prefix + other + suffix);
      }
      if (chance(40)) {
        entries.insert(prefix + pick(strays) + suffix);
      }
      if (chance(40)) {
        entries.insert(folder + "notes" + std::to_string(i) + ".md");
      }
    }
    std::vector<std::string> expanded;
    for (const std::string& name : entries) {
      if (fits(name, prefix, suffix)) {
        expanded.push_back(name);
      }
    }
    // The order of the current locale's collation, which need not be the
    // bytes' order.
    if (chance(50)) {
      std::shuffle(expanded.begin(), expanded.end(), random);
    }
    std::vector<std::string> args = {selector};
    const std::size_t words = std::uniform_int_distribution<std::size_t>(0, 2)(random);
    for (std::size_t i = 0; i < words; ++i) {
      args.push_back(i == 0 ? "viewer" : "-x");
    }
    if (expanded.empty()) {
      args.push_back(prefix + "*" + suffix);  // an unmatched glob stays as typed
    } else {
      args.insert(args.end(), expanded.begin(), expanded.end());
    }
    const std::vector<std::string_view> names(args.begin() + 1, args.end());
    const std::optional<Expansion> found =
        find_expansion(names, selector.size(), keys, Entries(entries, nullptr));
    const std::string shown = "trial " + std::to_string(trial) + ": " + args.back();
    if (expanded.empty()) {
      EXPECT_FALSE(found.has_value()) << shown;
      continue;
    }
    if (dated && expanded.size() >= 2) {
      ASSERT_TRUE(found.has_value()) << shown;
      if (!found->pattern.empty()) {
        EXPECT_EQ(found->pattern, prefix + "*" + suffix) << shown;
        EXPECT_EQ(found->first, words) << shown;
      }
    }
    refused += found ? 1 : 0;
  }
  // The generator makes refusals, not only command lines that pass.
  EXPECT_GT(refused, 1000);
}

}  // namespace
}  // namespace hibiopen::cli
