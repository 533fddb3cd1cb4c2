#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmdline/tokenizer.h"
#include "platform/platform.h"

namespace hibiopen::cli {
namespace {

std::string joined(std::vector<std::string> args) {
  std::vector<char*> pointers;
  for (std::string& arg : args) {
    pointers.push_back(arg.data());
  }
  return join_command_line(static_cast<int>(pointers.size()), pointers.data());
}

TEST(JoinCommandLine, RebuildsALineThatSplitsBackIntoTheArguments) {
  const struct {
    std::vector<std::string> args;  // the program's name first
    const char* line;
    int tokens;  // the empty name counts as one
  } cases[] = {
      {{}, "\"\"", 1},
      {{"hibiopen"}, "\"\"", 1},
      // The name never reaches the line, whatever it holds.
      {{"/opt/my \"tools\"/hibiopen", "345678", "NI*.LOG"}, "\"\" 345678 NI*.LOG", 3},
      {{"hibiopen", "345678", "My Logs/NI*.LOG"}, "\"\" 345678 \"My Logs/NI*.LOG\"", 3},
      {{"hibiopen", "345678", "App", "-x", "", "NI*.LOG"}, "\"\" 345678 App -x \"\" NI*.LOG", 6},
      // An argument with a quote goes in as it stands, and the tokenizer
      // reads its quotes as on Windows.
      {{"hibiopen", "345678", "\"My Logs/NI*.LOG\""}, "\"\" 345678 \"My Logs/NI*.LOG\"", 3},
      {{"hibiopen", "a\"b c"}, "\"\" a\"b c", 2},
      {{"hibiopen", "a b\""}, "\"\" a b\"", 3},
      // Tabs do not separate tokens and need no quotes.
      {{"hibiopen", "a\tb", "c"}, "\"\" a\tb c", 3},
      {{"hibiopen", " "}, "\"\" \" \"", 2},
      // The start-up skips the bytes from 0x01 to 0x20 after the program's
      // name: an argument that starts with one is quoted, so that it stays
      // whole.
      {{"hibiopen", "\t"}, "\"\" \"\t\"", 2},
      {{"hibiopen",
        "\x01"
        "345678",
        "NI*.LOG"},
       "\"\" \"\x01"
       "345678\" NI*.LOG",
       3},
  };
  for (const auto& c : cases) {
    const std::string line = joined(c.args);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(count_tokens(line.c_str()), c.tokens) << line;
  }
}

ArgumentCheck checked(std::vector<std::string> args) {
  args.insert(args.begin(), "hibiopen");
  std::vector<char*> pointers;
  for (std::string& arg : args) {
    pointers.push_back(arg.data());
  }
  pointers.push_back(nullptr);
  const int argc = static_cast<int>(args.size());
  return check_arguments(argc, pointers.data(), join_command_line(argc, pointers.data()));
}

// The tokens of the rebuilt line are the arguments as typed, or the run is
// refused, naming the first argument that would not come back.
TEST(CheckArguments, EveryArgumentComesBackOrTheRunIsRefused) {
  using F = ArgumentFault;
  const struct {
    std::vector<std::string> args;  // after the program's name
    ArgumentFault fault;
    int index;
  } cases[] = {
      // What keeps working: spaces, tabs, empty arguments, backslashes, a
      // pattern in its own quotes, a quote inside a pattern's folder name, a
      // pattern's unclosed quote (the quoted pattern's rule), a quote in a
      // selector (a bad selector, as on Windows), a lone quote.
      {{}, F::None, 0},
      {{"345678"}, F::None, 0},
      {{"345678", "viewer", "-e", "say hi", "", "a\tb", "My Logs/NI*.LOG"}, F::None, 0},
      {{"12345678", "App.exe", "-x", "C:\\LOG\\*.TXT"}, F::None, 0},
      {{"345678", "\"NI*.LOG\""}, F::None, 0},
      {{"345678", "viewer", "\"My Logs/NI*.LOG\""}, F::None, 0},
      {{"345678", "x\"y/NI*.LOG"}, F::None, 0},
      {{"345678", "App.exe", "\"NI*.LOG"}, F::None, 0},
      {{"3\"45678\"", "NI*.LOG"}, F::None, 0},
      {{"345678", "App.exe", "\""}, F::None, 0},
      {{"\""}, F::None, 0},
      {{" ", "  "}, F::None, 0},
      // An argument that a program would receive without its quotes.
      {{"345678", "\"/opt/My App/viewer\"", "NI*.LOG"}, F::QuoteRemoved, 2},
      {{"345678", "grep", "-e", "a\"b c\"d", "NI*.LOG"}, F::QuoteRemoved, 4},
      {{"345678", "viewer", "\"\"", "NI*.LOG"}, F::QuoteRemoved, 3},
      // Arguments that would merge or split: say "hi" would be two, awk's
      // -F" would take in the pattern.
      {{"345678", "viewer", "-e", "say \"hi\"", "NI*.LOG"}, F::Split, 4},
      {{"345678", "awk", "-F\"", "{print $2}", "NI*.LOG"}, F::Joined, 3},
      {{"345678", "viewer", "-e", "\"a", "-e", "b\"", "NI*.LOG"}, F::Joined, 4},
      {{"\"345678", "App.exe", "NI*.LOG"}, F::Joined, 1},
      {{"345678", "A\"p", "NI*\".LOG"}, F::Joined, 2},
      {{"345678", "a b\""}, F::Split, 2},
      {{"345678", "viewer", "My Logs\"/NI*.LOG"}, F::Split, 3},
      {{"a b\""}, F::Split, 1},
      {{"345678", "viewer", " \"x"}, F::Split, 3},
      // Bytes that the start-up skips before the first argument: quoted by
      // the join, they come back; with a quote of its own, the argument
      // loses them, and the run is refused.
      {{"\t", "345678", "viewer", "NI*.LOG"}, F::None, 0},
      {{"\t"}, F::None, 0},
      {{"\x1F"
        "345678",
        "NI*.LOG"},
       F::None,
       0},
      {{"\t\"345678\"", "NI*.LOG"}, F::Split, 1},
      {{"\r\"x", "NI*.LOG"}, F::Joined, 1},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) {
      shown += "[" + arg + "]";
    }
    const ArgumentCheck check = checked(c.args);
    EXPECT_EQ(check.fault, c.fault) << shown;
    EXPECT_EQ(check.index, c.index) << shown;
    // The application names the program to start.
    EXPECT_EQ(check.application, c.index == 2 && c.args.size() >= 3) << shown;
  }
}

TEST(RefusalText, NamesTheArgumentSaysWhyAndHowToWriteIt) {
  const struct {
    const char* argument;
    ArgumentCheck check;
    const char* text;
  } cases[] = {
      {"say \"hi\"",
       {ArgumentFault::QuoteRemoved, 4, false},
       "hibiopen: argument 4, 'say \"hi\"': it holds a double quote, which the program would "
       "not receive.\n"
       "hibiopen reads double quotes as Windows does, as marks that group words.\n"
       "Nothing was started."},
      // Quotes that only group: without them the shell's quotes do it.
      {"\"-e x\"",
       {ArgumentFault::QuoteRemoved, 3, false},
       "hibiopen: argument 3, '\"-e x\"': it holds a double quote, which the program would "
       "not receive.\n"
       "hibiopen reads double quotes as Windows does, as marks that group words.\n"
       "Written without its double quotes, as '-e x', it reaches the program as one argument.\n"
       "Nothing was started."},
      // The application is the program itself, not an argument of one.
      {"\"/opt/My App/viewer\"",
       {ArgumentFault::QuoteRemoved, 2, true},
       "hibiopen: the application, '\"/opt/My App/viewer\"': it holds a double quote, which no "
       "program name keeps.\n"
       "hibiopen reads double quotes as Windows does, as marks that group words.\n"
       "Written without its double quotes, as '/opt/My App/viewer', it names the program "
       "whole.\n"
       "Nothing was started."},
      {"A\"p",
       {ArgumentFault::Joined, 2, true},
       "hibiopen: the application, 'A\"p': it holds a double quote that would join it to the "
       "next argument.\n"
       "hibiopen reads double quotes as Windows does, as marks that group words.\n"
       "Nothing was started."},
      {"\"a",
       {ArgumentFault::Joined, 3, false},
       "hibiopen: argument 3, '\"a': it holds a double quote that would join it to the next "
       "argument.\n"
       "hibiopen reads double quotes as Windows does, as marks that group words.\n"
       "Nothing was started."},
      // A single quote as a shell reads it.
      {"it's \"x",
       {ArgumentFault::Split, 2, false},
       "hibiopen: argument 2, 'it'\\''s \"x': it holds a double quote that would split it.\n"
       "hibiopen reads double quotes as Windows does, as marks that group words.\n"
       "Nothing was started."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(refusal_text(c.argument, c.check), c.text);
  }
  // Too long to show: named by its size.
  const std::string long_argument = "\"" + std::string(300, 'a');
  for (const bool application : {false, true}) {
    const std::string text = refusal_text(long_argument, {ArgumentFault::Joined, 3, application});
    EXPECT_EQ(text.substr(0, 40), application ? "hibiopen: the application (301 bytes): i"
                                              : "hibiopen: argument 3 (301 bytes): it hol");
    EXPECT_EQ(text.find("aaaa"), std::string::npos);
  }
}

}  // namespace
}  // namespace hibiopen::cli
