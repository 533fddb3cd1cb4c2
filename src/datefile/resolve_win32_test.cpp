// The file-status query on a real Windows file system (Wine in the tests):
// the program's own rules in front of FindFirstFileA and its companions.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "datefile/resolve.h"
#include "platform/win32/test_util_win32.h"

namespace hibiopen {
namespace {

struct Expected {
  std::string path;
  FileStatus status;
};

void expect_statuses(const Expected* begin, const Expected* end) {
  for (const Expected* c = begin; c != end; ++c) {
    EXPECT_EQ(query_file_status(c->path.c_str()), c->status) << c->path.substr(0, 120);
  }
}

// A folder of the Wine file system with a file, a folder, hidden entries and
// a name whose trail byte is a backslash.
class FileStatusOnWine : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = win32_test::make_temp_folder();
    ASSERT_FALSE(dir_.empty());
    ASSERT_TRUE(win32_test::create_file(dir_ + "\\NI970321.LOG"));
    ASSERT_TRUE(CreateDirectoryA((dir_ + "\\My Logs").c_str(), nullptr));
    ASSERT_TRUE(win32_test::create_file(dir_ + "\\My Logs\\NI970321.LOG"));
    ASSERT_TRUE(win32_test::create_file(dir_ + "\\.hidden"));
    ASSERT_TRUE(win32_test::create_file(dir_ + "\\HIDDEN.LOG"));
    ASSERT_TRUE(SetFileAttributesA((dir_ + "\\HIDDEN.LOG").c_str(),
                                   FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
  }
  void TearDown() override { win32_test::remove_tree(dir_); }

  std::string dir_;
};

TEST_F(FileStatusOnWine, AnyEntryIsFoundAndEveryFailureIsNotFound) {
  const std::string too_deep = [this] {
    std::string path = dir_;
    while (path.size() < 400) {
      path += "\\abcdefghij";
    }
    return path;
  }();
  const Expected cases[] = {
      {dir_ + "\\NI970321.LOG", FileStatus::Found},
      {dir_ + "\\ni970321.log", FileStatus::Found},  // names match in any case
      {dir_ + "/NI970321.LOG", FileStatus::Found},
      {dir_ + "\\My Logs", FileStatus::Found},
      {dir_ + "\\My Logs\\NI970321.LOG", FileStatus::Found},
      {dir_ + "\\My Logs\\..\\NI970321.LOG", FileStatus::Found},
      {dir_ + "\\.hidden", FileStatus::Found},
      {dir_ + "\\HIDDEN.LOG", FileStatus::Found},
      {dir_ + "\\NI970320.LOG", FileStatus::NotFound},
      {dir_ + "\\missing\\NI970321.LOG", FileStatus::NotFound},
      {dir_ + "\\NI970321.LOG\\x", FileStatus::NotFound},  // a file is no folder
      {"Q:\\NI970321.LOG", FileStatus::NotFound},          // no such drive
      {dir_ + "\\" + std::string(300, 'n'), FileStatus::NotFound},
      {too_deep + "\\NI970321.LOG", FileStatus::NotFound},
      {"C:\\" + std::string(5000, 'x'), FileStatus::NotFound},
      {"", FileStatus::NotFound},
      // Wildcards never reach the file system, though a search would match.
      {dir_ + "\\NI*.LOG", FileStatus::NotFound},
      {dir_ + "\\NI97032?.LOG", FileStatus::NotFound},
      {dir_ + "\\*", FileStatus::NotFound},
      // Nor do the NT file system's other wildcards, or a '|'.
      {dir_ + "\\NI970321<", FileStatus::NotFound},
      {dir_ + "\\NI97032>.LOG", FileStatus::NotFound},
      {dir_ + "\\NI970321\".LOG", FileStatus::NotFound},
      {dir_ + "\\NI970321.LOG|", FileStatus::NotFound},
      // Devices are no files, in any folder, with any extension.
      {"NUL", FileStatus::NotFound},
      {"con", FileStatus::NotFound},
      {dir_ + "\\COM1", FileStatus::NotFound},
      {dir_ + "\\COM2.LOG", FileStatus::NotFound},
      {dir_ + "\\lpt9.txt", FileStatus::NotFound},
      {dir_ + "\\AUX.tar.gz", FileStatus::NotFound},
      {"C:PRN", FileStatus::NotFound},
  };
  expect_statuses(std::begin(cases), std::end(cases));
}

TEST_F(FileStatusOnWine, RelativePathsAreTakenAgainstTheCurrentFolder) {
  char previous[MAX_PATH];
  ASSERT_GT(GetCurrentDirectoryA(sizeof previous, previous), 0u);
  ASSERT_TRUE(SetCurrentDirectoryA(dir_.c_str()));
  const Expected cases[] = {
      {"NI970321.LOG", FileStatus::Found},
      {".\\My Logs\\NI970321.LOG", FileStatus::Found},
      {"My Logs\\..\\NI970321.LOG", FileStatus::Found},
      {"NI970320.LOG", FileStatus::NotFound},
  };
  expect_statuses(std::begin(cases), std::end(cases));
  SetCurrentDirectoryA(previous);
}

// The root of a drive has no entry to find, yet it is there; a bare drive is
// not.
TEST(FileStatusOfDrives, RootsAreFoundAndBareDrivesAreNot) {
  const Expected cases[] = {
      {"C:\\", FileStatus::Found},
      {"c:\\", FileStatus::Found},
      {"C:/", FileStatus::Found},
      {"Z:\\", FileStatus::Found},
      {"C:\\windows\\..", FileStatus::Found},
      {"C:", FileStatus::NotFound},
      {"Z:", FileStatus::NotFound},
      {"Q:\\", FileStatus::NotFound},  // no such drive
      {"C:\\windows", FileStatus::Found},
  };
  expect_statuses(std::begin(cases), std::end(cases));
}

// Under code page 932: U+8868 is 0x95 0x5C, its trail byte a backslash.
TEST_F(FileStatusOnWine, DoubleByteNamesUnderCodePage932) {
  if (GetACP() != 932) {
    GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not 932";
  }
  const std::string table = dir_ + "\\\x95\x5C";                    // 表
  const std::string log = dir_ + "\\\x97\x5C\x92\xE8\x95\x5C.LOG";  // 予定表.LOG
  ASSERT_TRUE(CreateDirectoryA(table.c_str(), nullptr));
  ASSERT_TRUE(win32_test::create_file(table + "\\NI970321.LOG"));
  ASSERT_TRUE(win32_test::create_file(log));
  const Expected cases[] = {
      {table, FileStatus::Found},
      {table + "\\NI970321.LOG", FileStatus::Found},
      {table + "\\NI970320.LOG", FileStatus::NotFound},
      {log, FileStatus::Found},
  };
  expect_statuses(std::begin(cases), std::end(cases));
}

// Under the UTF-8 code page that the program's manifest asks for: names in
// scripts that no other ANSI code page spells together, made through the
// wide functions. The source and the execution character set are UTF-8.
TEST_F(FileStatusOnWine, NamesInAnyScriptUnderUtf8) {
  if (GetACP() != CP_UTF8) {
    GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not 65001";
  }
  const auto wide = [](const std::string& text) {
    std::wstring result(text.size() + 1, L'\0');
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.c_str(), -1,
                                         result.data(), static_cast<int>(result.size()));
    result.resize(size > 0 ? static_cast<std::size_t>(size) - 1 : 0);
    return result;
  };
  const auto make = [&wide](const std::string& path, bool folder) {
    if (folder) {
      return CreateDirectoryW(wide(path).c_str(), nullptr) != FALSE;
    }
    const HANDLE file = CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    return file != INVALID_HANDLE_VALUE && CloseHandle(file);
  };
  // 表 is E8 A1 A8 in UTF-8; in code page 932 its trail byte is a backslash.
  ASSERT_TRUE(make(dir_ + "\\表", true));
  ASSERT_TRUE(make(dir_ + "\\表\\NI970321.LOG", false));
  ASSERT_TRUE(make(dir_ + "\\한글970321.txt", false));
  ASSERT_TRUE(make(dir_ + "\\日報970321.LOG", false));
  ASSERT_TRUE(make(dir_ + "\\Отчёт970321.LOG", false));
  ASSERT_TRUE(make(dir_ + "\\😀970321.LOG", false));
  const Expected cases[] = {
      {dir_ + "\\한글970321.txt", FileStatus::Found},
      {dir_ + "\\日報970321.LOG", FileStatus::Found},
      {dir_ + "\\Отчёт970321.LOG", FileStatus::Found},
      {dir_ + "\\😀970321.LOG", FileStatus::Found},
      {dir_ + "\\表", FileStatus::Found},
      {dir_ + "\\表\\NI970321.LOG", FileStatus::Found},
      {dir_ + "\\한글970320.txt", FileStatus::NotFound},
      {dir_ + "\\한국970321.txt", FileStatus::NotFound},  // one character differs
      {dir_ + "\\日報*.LOG", FileStatus::NotFound},
  };
  expect_statuses(std::begin(cases), std::end(cases));
}

}  // namespace
}  // namespace hibiopen
