#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.h"

namespace hibiopen::platform {
namespace {

namespace fs = std::filesystem;

TEST(FindEntry, AnyEntryIsFoundAndEveryFailureIsNotFound) {
  char dir_template[] = "/tmp/hibiopen-status-XXXXXX";
  ASSERT_NE(mkdtemp(dir_template), nullptr);
  const std::string dir = dir_template;
  std::ofstream(dir + "/NI970321.LOG").put('x');
  std::ofstream(dir + "/.hidden").put('x');
  fs::create_directory(dir + "/My Logs");
  fs::create_symlink(dir + "/nowhere", dir + "/dangling");
  fs::create_symlink(dir + "/loop", dir + "/loop");

  const struct {
    std::string path;
    FileStatus status;
  } cases[] = {
      {dir + "/NI970321.LOG", FileStatus::Found},
      {dir + "/.hidden", FileStatus::Found},
      {dir + "/My Logs", FileStatus::Found},
      {dir + "/My Logs/", FileStatus::Found},
      {dir + "/dangling", FileStatus::Found},
      {dir + "/loop", FileStatus::Found},
      {"/", FileStatus::Found},
      {dir + "/NI970320.LOG", FileStatus::NotFound},
      {dir + "/missing/NI970321.LOG", FileStatus::NotFound},
      {dir + "/NI970321.LOG/x", FileStatus::NotFound},  // not a directory
      {dir + "/loop/x", FileStatus::NotFound},          // too many links
      {dir + "/" + std::string(300, 'n'), FileStatus::NotFound},
      {dir + std::string(5000, '/') + "x", FileStatus::NotFound},  // path too long
      {"", FileStatus::NotFound},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(find_entry(c.path.c_str()), c.status) << c.path.substr(0, 200);
  }

  // Relative paths are taken against the current directory.
  const fs::path previous = fs::current_path();
  fs::current_path(dir);
  EXPECT_EQ(find_entry("NI970321.LOG"), FileStatus::Found);
  EXPECT_EQ(find_entry("My Logs/../NI970321.LOG"), FileStatus::Found);
  EXPECT_EQ(find_entry("NI970320.LOG"), FileStatus::NotFound);
  fs::current_path(previous);
  fs::remove_all(dir);
}

TEST(LocalToday, FollowsTheTimeZoneInTz) {
  // Zones 14 hours ahead of and 12 hours behind UTC, compared with the date
  // worked out from the system clock by calendar arithmetic.
  const struct {
    const char* tz;
    int offset_hours;
  } zones[] = {{"UTC", 0}, {"Etc/GMT-14", 14}, {"Etc/GMT+12", -12}};
  const char* saved = std::getenv("TZ");
  const std::string previous = saved != nullptr ? saved : "";
  for (const auto& zone : zones) {
    setenv("TZ", zone.tz, 1);
    tzset();
    const auto now = std::chrono::system_clock::now() + std::chrono::hours(zone.offset_hours);
    const std::chrono::year_month_day expected{std::chrono::floor<std::chrono::days>(now)};
    CivilDate today{};
    ASSERT_TRUE(local_today(&today));
    EXPECT_EQ(today.year, static_cast<int>(expected.year())) << zone.tz;
    EXPECT_EQ(today.month, static_cast<int>(static_cast<unsigned>(expected.month()))) << zone.tz;
    EXPECT_EQ(today.day, static_cast<int>(static_cast<unsigned>(expected.day()))) << zone.tz;
  }
  if (saved != nullptr) {
    setenv("TZ", previous.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace
}  // namespace hibiopen::platform
