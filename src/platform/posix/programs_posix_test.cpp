#include "platform/posix/programs_posix.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace hibiopen::platform::posix {
namespace {

namespace fs = std::filesystem;

TEST(ClassifyApplication, ProgramsOnPathOrWithASlashDocumentsOtherwise) {
  char dir_template[] = "/tmp/hibiopen-classify-XXXXXX";
  ASSERT_NE(mkdtemp(dir_template), nullptr);
  const std::string dir = dir_template;
  fs::create_directory(dir + "/bin");
  const auto make_file = [](const std::string& path, mode_t mode) {
    std::ofstream(path) << "#!/bin/sh\n";
    chmod(path.c_str(), mode);
  };
  make_file(dir + "/bin/App.exe", 0755);
  make_file(dir + "/bin/notexec", 0644);
  make_file(dir + "/local.exe", 0755);
  make_file(dir + "/notes.txt", 0644);
  fs::create_directory(dir + "/folder");

  const char* saved_path = std::getenv("PATH");
  const std::string previous_path = saved_path != nullptr ? saved_path : "";
  setenv("PATH", (dir + "/bin:/nonexistent").c_str(), 1);
  const fs::path previous_dir = fs::current_path();
  fs::current_path(dir);

  const struct {
    std::string name;
    AppKind kind;
    std::string path;
  } cases[] = {
      {"App.exe", AppKind::Program, dir + "/bin/App.exe"},
      {dir + "/bin/App.exe", AppKind::Program, dir + "/bin/App.exe"},
      {"./local.exe", AppKind::Program, "./local.exe"},
      // An executable in the current directory is not run by a bare name.
      {"local.exe", AppKind::Missing, ""},
      {"notes.txt", AppKind::Document, ""},
      {"./notes.txt", AppKind::Document, ""},
      {"folder", AppKind::Document, ""},
      {"notexec", AppKind::Missing, ""},
      {"missing.exe", AppKind::Missing, ""},
      {"./missing.exe", AppKind::Missing, ""},
      {"", AppKind::Missing, ""},
  };
  for (const auto& c : cases) {
    const Application application = classify_application(c.name);
    EXPECT_EQ(application.kind, c.kind) << c.name;
    EXPECT_EQ(application.path, c.path) << c.name;
  }

  // An empty or relative element of PATH is taken against the current
  // directory by a shell, and so for the program the user names; a program
  // nobody named is only ever taken from an absolute element.
  fs::create_directory(dir + "/sub");
  make_file(dir + "/sub/local.exe", 0755);
  const struct {
    std::string path_variable;
    std::string as_shell;  // what a shell runs; empty: nothing
    std::string absolute_only;
  } searches[] = {
      {dir + "/bin::", "./local.exe", ""},
      {":" + dir + "/bin", "./local.exe", ""},
      {dir + "/bin:", "./local.exe", ""},
      {".", "./local.exe", ""},
      {"sub", "sub/local.exe", ""},
      {dir + "/bin:" + dir, dir + "/local.exe", dir + "/local.exe"},
      {"/nonexistent", "", ""},
  };
  const auto lookup = [](PathSearch search) {
    return find_on_path("local.exe", search).value_or("");
  };
  for (const auto& c : searches) {
    setenv("PATH", c.path_variable.c_str(), 1);
    EXPECT_EQ(lookup(PathSearch::AsShell), c.as_shell) << c.path_variable;
    EXPECT_EQ(lookup(PathSearch::AbsoluteOnly), c.absolute_only) << c.path_variable;
  }
  setenv("PATH", (dir + "/bin::").c_str(), 1);
  const Application local = classify_application("local.exe");
  EXPECT_EQ(local.kind, AppKind::Program);
  EXPECT_EQ(local.path, "./local.exe");

  fs::current_path(previous_dir);
  setenv("PATH", previous_path.c_str(), 1);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace hibiopen::platform::posix
