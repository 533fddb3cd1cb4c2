#include "app/run.h"

#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/messages.h"
#include "platform/fake/fake_platform.h"

namespace hibiopen {
namespace {

using platform::FileStatus;

// The whole-run table, one row a line (see the file's head for its fields):
// the same rows that the end-to-end tests of both programs run.
struct WholeRun {
  int line;
  std::string tail;
  std::vector<std::string> existing;
  std::vector<std::string> tested;
  std::string outcome;  // a message's name, "open" or "run"
  std::string file;
  std::string parameters;
  int status;
};

struct Table {
  std::vector<WholeRun> rows;
  std::vector<std::string> errors;  // lines that could not be read, and why
};

std::string with_tabs(std::string_view field) {
  static constexpr std::string_view kTab = "<TAB>";
  std::string out;
  for (std::size_t at = field.find(kTab); at != std::string_view::npos; at = field.find(kTab)) {
    out.append(field.substr(0, at)).append("\t");
    field.remove_prefix(at + kTab.size());
  }
  return out.append(field);
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t begin = 0;
  for (std::size_t end; (end = text.find(separator, begin)) != std::string::npos; begin = end + 1) {
    parts.push_back(text.substr(begin, end - begin));
  }
  parts.push_back(text.substr(begin));
  return parts;
}

std::vector<std::string> path_list(const std::string& field) {
  return field.empty() ? std::vector<std::string>() : split(field, ';');
}

const char* text_of(Message m) {
  return message_entry(m).text;
}

// The messages by the names that the table gives them.
constexpr struct {
  const char* name;
  Message message;
} kMessages[] = {
    {"About", Message::About},
    {"CommandLineShort", Message::CommandLineShort},
    {"BadSelector", Message::BadSelector},
    {"NotFound", Message::NotFound},
    {"SearchError", Message::SearchError},
};

bool is_message(const std::string& outcome, Message* message) {
  for (const auto& m : kMessages) {
    if (outcome == m.name) {
      *message = m.message;
      return true;
    }
  }
  return false;
}

bool is_outcome(const std::string& outcome) {
  Message message;
  return outcome == "open" || outcome == "run" || is_message(outcome, &message);
}

// The programs that a row may be left out by.
bool are_programs(const std::string& field) {
  for (const std::string& word : split(field, ' ')) {
    if (word != "linux" && word != "windows" && !(word.empty() && field.empty())) {
      return false;
    }
  }
  return true;
}

Table read_table(const char* path) {
  Table table;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    table.errors.push_back(std::string(path) + ": cannot be read");
    return table;
  }
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    if (text.empty() || text[0] == '#') {
      continue;
    }
    const std::vector<std::string> fields = split(text, '|');
    WholeRun row{line, {}, {}, {}, {}, {}, {}, 0};
    const auto where = [&] { return std::string(path) + ':' + std::to_string(line) + ": "; };
    if (fields.size() != 8) {
      table.errors.push_back(where() + std::to_string(fields.size()) + " fields, not 8");
      continue;
    }
    row.tail = with_tabs(fields[0]);
    row.existing = path_list(with_tabs(fields[1]));
    row.tested = path_list(with_tabs(fields[2]));
    row.outcome = fields[3];
    row.file = with_tabs(fields[4]);
    row.parameters = with_tabs(fields[5]);
    const std::string& status = fields[6];
    const auto [end, error] =
        std::from_chars(status.data(), status.data() + status.size(), row.status);
    if (status.empty() || error != std::errc() || end != status.data() + status.size()) {
      table.errors.push_back(where() + "status [" + status + "] is not a number");
    } else if (!is_outcome(row.outcome)) {
      table.errors.push_back(where() + "no such outcome [" + row.outcome + "]");
    } else if (!are_programs(fields[7])) {
      table.errors.push_back(where() + "left out by [" + fields[7] + "]: linux or windows");
    } else {
      table.rows.push_back(row);
    }
  }
  return table;
}

const Table& whole_runs() {
  static const Table table = read_table(HIBIOPEN_WHOLE_RUNS);
  return table;
}

// A row that cannot be read is a row that no test runs, here or in the
// end-to-end tests, which read the same fields.
TEST(WholeRunTable, EveryLineIsARow) {
  EXPECT_EQ(whole_runs().errors, std::vector<std::string>());
  EXPECT_FALSE(whole_runs().rows.empty()) << HIBIOPEN_WHOLE_RUNS;
}

// Names each case by its line and command text in test listings.
void PrintTo(const WholeRun& c, std::ostream* os) {
  *os << "line " << c.line << ": '" << c.tail << '\'';
}

class Run : public ::testing::TestWithParam<WholeRun> {};

TEST_P(Run, OneMessageOrOneLaunch) {
  const WholeRun& r = GetParam();
  Message message = Message::About;
  const bool launches = !is_message(r.outcome, &message);
  fake::reset();
  for (const std::string& path : r.existing) {
    fake::state().answers[path] = FileStatus::Found;
  }
  // The shell's answer is the run's status: 0, or 127 for an application
  // that is nowhere.
  fake::state().launch_status = launches ? r.status : 0;
  RunTexts texts;
  ASSERT_TRUE(make_run_texts(r.tail.c_str(), &texts));
  // The plan looks for the files, and neither shows nor starts anything.
  const Plan plan = plan_run(r.tail.c_str(), Search(), texts);
  EXPECT_EQ(fake::state().queried, r.tested);
  EXPECT_TRUE(fake::state().messages.empty());
  EXPECT_TRUE(fake::state().launches.empty());
  EXPECT_EQ(plan.opens, launches);
  const int status = act(plan);
  release_run_texts(&texts);
  EXPECT_EQ(status, r.status);
  EXPECT_EQ(fake::state().queried, r.tested);
  if (!launches) {
    ASSERT_EQ(fake::state().messages.size(), 1u);
    EXPECT_EQ(fake::state().messages[0].text, text_of(message));
    EXPECT_TRUE(fake::state().launches.empty());
    return;
  }
  EXPECT_TRUE(fake::state().messages.empty());
  ASSERT_EQ(fake::state().launches.size(), 1u);
  const fake::ShellCall& call = fake::state().launches[0];
  EXPECT_EQ(call.has_application, r.outcome == "run");
  EXPECT_EQ(call.file, r.file);
  EXPECT_EQ(call.parameters, r.parameters);
  // What is handed on is what was tested last, and found; a pattern that
  // nothing tested is handed on as not found.
  EXPECT_EQ(call.found, !r.tested.empty());
  if (!r.tested.empty()) {
    EXPECT_EQ(call.target_path, r.tested.back());
  }
}

INSTANTIATE_TEST_SUITE_P(On21March1997, Run, ::testing::ValuesIn(whole_runs().rows),
                         [](const ::testing::TestParamInfo<WholeRun>& row) {
                           return "line" + std::to_string(row.param.line);
                         });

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
