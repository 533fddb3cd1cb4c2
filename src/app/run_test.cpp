#include "app/run.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/messages.h"
#include "platform/fake/fake_platform.h"

namespace hibiopen {
namespace {

using platform::FileStatus;

// A whole run on 21 March 1997 against a file system of listed paths.
struct WholeRun {
  const char* tail;
  std::vector<std::string> existing;
  std::vector<std::string> tested;
  // Either a message or a launch.
  const char* message_text;
  const char* file;
  const char* parameters;
  // The exit status: 0 for the about box and a launch (the fake's shell
  // answers 0), 2 for a command line to mend, 1 for nothing to open.
  int status;
};

const char* text_of(Message m) {
  return message_entry(m).text;
}

std::vector<WholeRun> whole_runs() {
  return {
      {"", {"NI970321.LOG"}, {}, text_of(Message::About), nullptr, nullptr, 0},
      {"    ", {}, {}, text_of(Message::About), nullptr, nullptr, 0},
      // A tab is a token byte: this tail holds one token.
      {"  \t ", {}, {}, text_of(Message::CommandLineShort), nullptr, nullptr, 2},
      {"345678", {"NI970321.LOG"}, {}, text_of(Message::CommandLineShort), nullptr, nullptr, 2},
      {"\"a b\"", {}, {}, text_of(Message::CommandLineShort), nullptr, nullptr, 2},
      {"345678\tApp.exe\tNI*.LOG", {}, {}, text_of(Message::CommandLineShort), nullptr, nullptr, 2},
      {"345678 NI*.LOG", {"NI970321.LOG"}, {"NI970321.LOG"}, nullptr, "NI970321.LOG", "", 0},
      {"345678 App.exe NI*.LOG",
       {"NI970320.LOG"},
       {"NI970321.LOG", "NI970320.LOG"},
       nullptr,
       "App.exe",
       "NI970320.LOG",
       0},
      {"345678 App.exe NI*.LOG",
       {"NI970320.LOG", "NI970321.LOG"},
       {"NI970321.LOG"},
       nullptr,
       "App.exe",
       "NI970321.LOG",
       0},
      {"345678 App.exe NI*.LOG",
       {},
       {"NI970321.LOG", "NI970320.LOG"},
       text_of(Message::NotFound),
       nullptr,
       nullptr,
       1},
      {"3456789 App.exe NI*.LOG",
       {"NI970321.LOG"},
       {},
       text_of(Message::BadSelector),
       nullptr,
       nullptr,
       2},
      {"12345678 App.exe -x -y C:\\LOG\\*.TXT",
       {"C:\\LOG\\19970321.TXT"},
       {"C:\\LOG\\19970321.TXT"},
       nullptr,
       "App.exe",
       "-x -y C:\\LOG\\19970321.TXT",
       0},
      {"345678 App.exe NI*.*", {"NI970321.*"}, {}, text_of(Message::NotFound), nullptr, nullptr, 1},
      {"345678 App.exe \"C:\\My Logs\\NI*.LOG\"",
       {"C:\\My Logs\\NI970321.LOG"},
       {"C:\\My Logs\\NI970321.LOG"},
       nullptr,
       "App.exe",
       "\"C:\\My Logs\\NI970321.LOG\"",
       0},
      {"345678 \"C:\\My Logs\\NI*.LOG\"",
       {"C:\\My Logs\\NI970321.LOG"},
       {"C:\\My Logs\\NI970321.LOG"},
       nullptr,
       "\"C:\\My Logs\\NI970321.LOG\"",
       "",
       0},
      // Two tokens: the second is the pattern, never an application.
      {"345678 App.exe", {}, {}, nullptr, "App.exe", "", 0},
      // No star: the pattern itself is opened, untested, whatever the selector.
      {"9 App.exe NI.LOG", {}, {}, nullptr, "App.exe", "NI.LOG", 0},
  };
}

// Names each case by its command text in test listings.
void PrintTo(const WholeRun& c, std::ostream* os) {
  *os << '\'' << c.tail << '\'';
}

class Run : public ::testing::TestWithParam<WholeRun> {};

TEST_P(Run, OneMessageOrOneLaunch) {
  const WholeRun& r = GetParam();
  fake::reset();
  for (const std::string& path : r.existing) {
    fake::state().answers[path] = FileStatus::Found;
  }
  EXPECT_EQ(run(r.tail), r.status);
  EXPECT_EQ(fake::state().queried, r.tested);
  if (r.message_text != nullptr) {
    ASSERT_EQ(fake::state().messages.size(), 1u);
    EXPECT_EQ(fake::state().messages[0].text, r.message_text);
    EXPECT_TRUE(fake::state().launches.empty());
  } else {
    EXPECT_TRUE(fake::state().messages.empty());
    ASSERT_EQ(fake::state().launches.size(), 1u);
    const fake::ShellCall& call = fake::state().launches[0];
    EXPECT_EQ(call.file, r.file);
    EXPECT_EQ(call.parameters, r.parameters);
  }
}

INSTANTIATE_TEST_SUITE_P(On21March1997, Run, ::testing::ValuesIn(whole_runs()));

// What the launch learns of the target beside its text: the path that was
// tested, and whether it was found. A pattern without '*' is untested; its path
// follows the same rule.
TEST(RunTarget, TheLaunchGetsThePathThatWasTested) {
  const struct {
    const char* tail;
    const char* existing;
    const char* target_path;
    bool found;
  } cases[] = {
      {"345678 NI*.LOG", "NI970321.LOG", "NI970321.LOG", true},
      {"345678 App \"My Logs/NI*.LOG\"", "My Logs/NI970321.LOG", "My Logs/NI970321.LOG", true},
      // A quote inside the pattern stays in the path: it names that folder.
      {"345678 x\"y/NI*.LOG", "x\"y/NI970321.LOG", "x\"y/NI970321.LOG", true},
      // An unclosed quote loses the last byte, and the shorter name is found.
      {"345678 \"My Logs/NI*.LOG", "My Logs/NI970321.LO", "My Logs/NI970321.LO", true},
      {"9 \"My Logs/notes.txt\"", "", "My Logs/notes.txt", false},
      {"9 https://example.org/a?b", "", "https://example.org/a?b", false},
  };
  for (const auto& c : cases) {
    fake::reset();
    fake::state().answers[c.existing] = FileStatus::Found;
    EXPECT_EQ(run(c.tail), 0);
    ASSERT_EQ(fake::state().launches.size(), 1u) << c.tail;
    EXPECT_EQ(fake::state().launches[0].target_path, c.target_path) << c.tail;
    EXPECT_EQ(fake::state().launches[0].found, c.found) << c.tail;
  }
}

// A failed search ends the run with SearchError and starts nothing, whether
// the entry found cannot be read on either pass or the clock gives no date.
TEST(RunSearchError, ShowsTheMessageAndLaunchesNothing) {
  const struct {
    const char* error_path;
    bool clock_works;
    std::size_t tested;
  } cases[] = {
      {"NI970321.LOG", true, 1},
      {"NI970320.LOG", true, 2},
      {nullptr, false, 0},
  };
  for (const auto& c : cases) {
    fake::reset();
    fake::state().clock_works = c.clock_works;
    if (c.error_path != nullptr) {
      fake::state().answers[c.error_path] = FileStatus::Error;
    }
    EXPECT_EQ(run("345678 App.exe NI*.LOG"), 1);
    EXPECT_EQ(fake::state().queried.size(), c.tested);
    ASSERT_EQ(fake::state().messages.size(), 1u);
    EXPECT_EQ(fake::state().messages[0].text, text_of(Message::SearchError));
    EXPECT_TRUE(fake::state().launches.empty());
  }
}

// A launch ends the run with the status its platform gives: whether the
// program could be found and started, or its own status where the platform
// waited for it.
TEST(RunStatus, ALaunchEndsWithThePlatformsStatus) {
  for (const int launch_status : {0, 1, 126, 127, 130}) {
    fake::reset();
    fake::state().answers["NI970321.LOG"] = FileStatus::Found;
    fake::state().launch_status = launch_status;
    EXPECT_EQ(run("345678 App.exe NI*.LOG"), launch_status);
    EXPECT_EQ(fake::state().launches.size(), 1u);
  }
}

TEST(RunLimits, LongTokensNeedNoFixedScratch) {
  // A pattern and a selector far beyond 2,048 bytes make a target as long,
  // tested whole and never cut.
  fake::reset();
  const std::string selector(5000, '8');
  const std::string prefix(3000, 'p');
  const std::string tail = selector + " App " + prefix + "*.LOG";
  const std::string target = prefix + std::string(5000, '1') + ".LOG";
  fake::state().answers[target] = FileStatus::Found;
  EXPECT_EQ(run(tail.c_str()), 0);
  ASSERT_EQ(fake::state().queried.size(), 1u);
  EXPECT_EQ(fake::state().queried[0], target);
  ASSERT_EQ(fake::state().launches.size(), 1u);
  EXPECT_EQ(fake::state().launches[0].parameters, target);
}

}  // namespace
}  // namespace hibiopen
