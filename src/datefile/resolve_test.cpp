#include "datefile/resolve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"

namespace hibiopen {
namespace {

using platform::FileStatus;

// A folder of logs that holds the entries a test gives the fake, clock on 21
// March 1997.
class Resolve : public ::testing::Test {
 protected:
  void SetUp() override { fake::reset(); }

  static std::string path(const std::string& name) { return "logs/" + name; }
  // A double quote, then path(name). Appended rather than "\"" + path(name):
  // GCC 12 at -O3 reports a false overlap (-Wrestrict) in the insertion at
  // the front of a temporary.
  static std::string quoted_path(const std::string& name) {
    return std::string("\"").append(path(name));
  }
  static void touch(const std::string& name) {
    fake::state().answers[path(name)] = FileStatus::Found;
  }

  // Runs resolve_target with working texts sized as the main flow sizes them.
  Resolution resolve(const std::string& selector, const std::string& pattern,
                     Search search = Search()) {
    const std::size_t size = selector.size() + pattern.size() + 1;
    key_.assign(size, '\0');
    target_.assign(size, '\0');
    test_path_.assign(size, '\0');
    const Resolution resolution =
        resolve_target(selector.c_str(), pattern.c_str(),
                       ResolveTexts{key_.data(), target_.data(), test_path_.data()}, search);
    // Resolution only reports; the main flow is the one that speaks.
    EXPECT_TRUE(fake::state().messages.empty());
    return resolution;
  }
  std::string target() const { return target_.c_str(); }
  const std::vector<std::string>& queried() const { return fake::state().queried; }

  std::string key_, target_, test_path_;
};

TEST_F(Resolve, TodaysFileIsFoundFirst) {
  touch("NI970321.LOG");
  EXPECT_EQ(resolve("345678", path("NI*.LOG")), Resolution::Found);
  EXPECT_EQ(target(), path("NI970321.LOG"));
  EXPECT_EQ(queried(), std::vector<std::string>{path("NI970321.LOG")});
}

TEST_F(Resolve, YesterdaysFileIsFoundOnTheSecondPassWithoutAMessage) {
  touch("NI970320.LOG");
  EXPECT_EQ(resolve("345678", path("NI*.LOG")), Resolution::Found);
  EXPECT_EQ(target(), path("NI970320.LOG"));
  EXPECT_EQ(queried(), (std::vector<std::string>{path("NI970321.LOG"), path("NI970320.LOG")}));
}

TEST_F(Resolve, WithBothFilesYesterdaysIsNeverTested) {
  touch("NI970320.LOG");
  touch("NI970321.LOG");
  EXPECT_EQ(resolve("345678", path("NI*.LOG")), Resolution::Found);
  EXPECT_EQ(target(), path("NI970321.LOG"));
  EXPECT_EQ(queried().size(), 1u);
}

TEST_F(Resolve, NeitherFileShowsNotFound) {
  EXPECT_EQ(resolve("345678", path("NI*.LOG")), Resolution::NotFound);
  EXPECT_EQ(queried(), (std::vector<std::string>{path("NI970321.LOG"), path("NI970320.LOG")}));
}

// Looking for names alone, as a launcher does for the files of days to
// come: today's name is taken as found without asking the file system, but
// a name that can never be found is not.
TEST_F(Resolve, NamesAloneAreFoundWithoutAsking) {
  const Search names = {Lookup::Names};
  EXPECT_EQ(resolve("345678", path("NI*.LOG"), names), Resolution::Found);
  EXPECT_EQ(target(), path("NI970321.LOG"));
  EXPECT_EQ(resolve("345678", path("NI*.*"), names), Resolution::NotFound);
  EXPECT_EQ(resolve("345678", "C:*", names), Resolution::Found);
  EXPECT_EQ(resolve("9", path("NI*.LOG"), names), Resolution::BadSelector);
  EXPECT_TRUE(queried().empty());
}

TEST_F(Resolve, ASecondStarNeverReachesTheFileSystem) {
  touch("NI970321.*");
  EXPECT_EQ(resolve("345678", path("NI*.*")), Resolution::NotFound);
  EXPECT_TRUE(queried().empty());
}

TEST_F(Resolve, QuotedPatternIsTestedWithoutItsQuotesAndKeepsThem) {
  touch("My Logs/NI970321.LOG");
  EXPECT_EQ(resolve("345678", quoted_path("My Logs/NI*.LOG") + "\""), Resolution::Found);
  EXPECT_EQ(target(), quoted_path("My Logs/NI970321.LOG") + "\"");
  EXPECT_EQ(queried(), std::vector<std::string>{path("My Logs/NI970321.LOG")});
}

TEST_F(Resolve, UnclosedQuoteLosesTheLastByteOfTheTestPath) {
  touch("My Logs/NI970321.LOG");
  EXPECT_EQ(resolve("345678", quoted_path("My Logs/NI*.LOG")), Resolution::NotFound);
  EXPECT_EQ(queried(),
            (std::vector<std::string>{path("My Logs/NI970321.LO"), path("My Logs/NI970320.LO")}));

  fake::reset();
  touch("My Logs/NI970321.LO");
  EXPECT_EQ(resolve("345678", quoted_path("My Logs/NI*.LOG")), Resolution::Found);
  EXPECT_EQ(target(), quoted_path("My Logs/NI970321.LOG"));
}

TEST_F(Resolve, PatternOfOnlyAStarGivesTheKeyItself) {
  fake::state().answers["19970321"] = FileStatus::Found;
  EXPECT_EQ(resolve("12345678", "*"), Resolution::Found);
  EXPECT_EQ(target(), "19970321");
}

TEST_F(Resolve, OnlyTheFirstStarIsThePlaceholder) {
  fake::state().answers["a970321b*c"] = FileStatus::Found;
  EXPECT_EQ(resolve("345678", "a*b*c"), Resolution::NotFound);
  // The second star stays in the path, which is therefore never looked up.
  EXPECT_TRUE(queried().empty());
}

TEST_F(Resolve, PatternWithoutAStarIsHandedOnUntested) {
  EXPECT_EQ(resolve("9", path("NI.LOG")), Resolution::NoPlaceholder);
  EXPECT_TRUE(queried().empty());
  EXPECT_EQ(fake::state().clock_reads, 0);
}

TEST_F(Resolve, BadSelectorStopsBeforeAnyTest) {
  touch("NI970321.LOG");
  for (const char* selector : {"3456789", "0", "\"34\"", "\x82\x50"}) {
    fake::reset();
    EXPECT_EQ(resolve(selector, path("NI*.LOG")), Resolution::BadSelector);
    EXPECT_TRUE(queried().empty());
  }
}

TEST_F(Resolve, SearchErrorOnEitherPassStops) {
  fake::state().answers[path("NI970321.LOG")] = FileStatus::Error;
  EXPECT_EQ(resolve("345678", path("NI*.LOG")), Resolution::SearchError);
  EXPECT_EQ(queried().size(), 1u);

  fake::reset();
  fake::state().answers[path("NI970320.LOG")] = FileStatus::Error;
  EXPECT_EQ(resolve("345678", path("NI*.LOG")), Resolution::SearchError);
  EXPECT_EQ(queried().size(), 2u);
}

TEST_F(Resolve, TheClockIsReadOnceAndYesterdayIsTheDayBeforeIt) {
  // Passing midnight between the two passes cannot make both test one day.
  fake::state().today = {2000, 3, 1};
  EXPECT_EQ(resolve("12345678", path("*.LOG")), Resolution::NotFound);
  EXPECT_EQ(fake::state().clock_reads, 1);
  EXPECT_EQ(queried(), (std::vector<std::string>{path("20000301.LOG"), path("20000229.LOG")}));
}

TEST_F(Resolve, AClockWithoutADateIsASearchError) {
  fake::state().clock_works = false;
  EXPECT_EQ(resolve("345678", path("NI*.LOG")), Resolution::SearchError);
  EXPECT_TRUE(queried().empty());

  fake::reset();
  fake::state().today = {10000, 1, 1};
  EXPECT_EQ(resolve("345678", path("NI*.LOG")), Resolution::SearchError);
}

TEST(QueryFileStatus, AnswersWithoutTheFileSystem) {
  const struct {
    const char* path;
    bool shift_jis;
    bool asks;
  } cases[] = {
      {"NI?.LOG", false, false},
      {"NI*.LOG", false, false},
      {"*", false, false},
      {"C:", false, false},
      {"Z:", false, false},
      {"::", false, false},
      {"C:\\", false, true},
      {"C:x", false, true},
      {"C", false, true},
      {"", false, true},
      // A '?' right after a lead byte is its trail byte under Shift_JIS only.
      {"\x81?", true, true},
      {"\x81?", false, false},
      {"\x81\x81?", true, false},
      {"a\x81", true, true},
  };
  for (const auto& c : cases) {
    fake::reset();
    fake::state().shift_jis = c.shift_jis;
    fake::state().answers[c.path] = FileStatus::Found;
    const FileStatus status = query_file_status(c.path);
    EXPECT_EQ(status, c.asks ? FileStatus::Found : FileStatus::NotFound) << c.path;
    EXPECT_EQ(fake::state().queried.size(), c.asks ? 1u : 0u) << c.path;
  }
}

TEST(TargetTexts, AssembleAndTestPath) {
  char target[64];
  EXPECT_STREQ(assemble_target(target, "NI", "970321", ".LOG"), "NI970321.LOG");
  EXPECT_STREQ(assemble_target(target, "", "19970321", ""), "19970321");
  const struct {
    const char* target;
    const char* test_path;
  } cases[] = {
      {"NI970321.LOG", "NI970321.LOG"},
      {"\"C:\\My Logs\\NI970321.LOG\"", "C:\\My Logs\\NI970321.LOG"},
      {"\"C:\\My Logs\\NI970321.LOG", "C:\\My Logs\\NI970321.LO"},
      {"\"\"", ""},
      {"\"", ""},
      {"a\"b\"", "a\"b\""},
  };
  for (const auto& c : cases) {
    char test_path[64];
    EXPECT_STREQ(make_test_path(test_path, c.target), c.test_path);
  }
}

// A look back over more days: today, then each calendar day before it, the
// first that exists; NotFound after the last. On Monday 14 December 2026
// with only Friday's log, four days find it, three do not.
TEST_F(Resolve, ALookBackTakesTheNewestOfItsDays) {
  fake::state().today = {2026, 12, 14};
  touch("NI261211.LOG");
  const Search four = {Lookup::Files, SelectorBytes::Digits, 4};
  EXPECT_EQ(resolve("345678", path("NI*.LOG"), four), Resolution::Found);
  EXPECT_EQ(target(), path("NI261211.LOG"));
  EXPECT_EQ(queried(), (std::vector<std::string>{path("NI261214.LOG"), path("NI261213.LOG"),
                                                 path("NI261212.LOG"), path("NI261211.LOG")}));
  fake::state().queried.clear();
  const Search three = {Lookup::Files, SelectorBytes::Digits, 3};
  EXPECT_EQ(resolve("345678", path("NI*.LOG"), three), Resolution::NotFound);
  EXPECT_EQ(queried().size(), 3u);
  // One day alone is today's.
  fake::state().queried.clear();
  EXPECT_EQ(resolve("345678", path("NI*.LOG"), Search{Lookup::Files, SelectorBytes::Digits, 1}),
            Resolution::NotFound);
  EXPECT_EQ(queried(), std::vector<std::string>{path("NI261214.LOG")});
}

// A key with separators is put in place of the '*' whole: a slash in it
// makes folders of the target.
TEST_F(Resolve, AKeyWithSeparatorsIsThePathOfItsFolders) {
  fake::state().today = {2027, 1, 1};
  touch("2026/12/31.log");
  const Search separated = {Lookup::Files, SelectorBytes::DigitsAndSeparators, 2};
  EXPECT_EQ(resolve("1234/56/78", path("*.log"), separated), Resolution::Found);
  EXPECT_EQ(target(), path("2026/12/31.log"));
  EXPECT_EQ(queried(), (std::vector<std::string>{path("2027/01/01.log"), path("2026/12/31.log")}));
  EXPECT_EQ(resolve("-1234", path("*.log"), separated), Resolution::BadSelector);
  EXPECT_EQ(resolve("1234-56-78", path("*.md")), Resolution::BadSelector);
}

}  // namespace
}  // namespace hibiopen
