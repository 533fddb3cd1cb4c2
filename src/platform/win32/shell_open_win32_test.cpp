#include "platform/win32/shell_open_win32.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/win32/test_util_win32.h"

namespace hibiopen::platform {
namespace {

// Stand-ins for CoInitializeEx and CoInitialize: each call is recorded, and
// answered from a script.
struct ComScript {
  std::vector<HRESULT> answers;
  std::vector<DWORD> ex_flags;  // the flags of each CoInitializeEx call
  int plain_calls = 0;          // CoInitialize calls
  HRESULT next() {
    const HRESULT answer = answers.empty() ? E_UNEXPECTED : answers.front();
    if (!answers.empty()) {
      answers.erase(answers.begin());
    }
    return answer;
  }
};
ComScript g_script;

HRESULT WINAPI fake_initialize_ex(LPVOID reserved, DWORD flags) {
  EXPECT_EQ(reserved, nullptr);
  g_script.ex_flags.push_back(flags);
  return g_script.next();
}

HRESULT WINAPI fake_initialize(LPVOID reserved) {
  EXPECT_EQ(reserved, nullptr);
  ++g_script.plain_calls;
  return g_script.next();
}

TEST(StartCom, AsksForAnApartmentWithoutDdeAndOwesTheEndOnSuccessOnly) {
  constexpr DWORD kWanted = COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE;
  constexpr DWORD kPlain = COINIT_APARTMENTTHREADED;
  const struct {
    const char* what;
    bool has_ex;  // whether OLE32.DLL has CoInitializeEx
    std::vector<HRESULT> answers;
    std::vector<DWORD> ex_flags;
    int plain_calls;
    bool owed;
  } cases[] = {
      {"set up", true, {S_OK}, {kWanted}, 0, true},
      {"already set up on this thread", true, {S_FALSE}, {kWanted}, 0, true},
      {"already multithreaded", true, {RPC_E_CHANGED_MODE}, {kWanted}, 0, false},
      {"no memory", true, {E_OUTOFMEMORY}, {kWanted}, 0, false},
      {"the DDE flag refused", true, {E_INVALIDARG, S_OK}, {kWanted, kPlain}, 0, true},
      {"refused twice", true, {E_INVALIDARG, E_INVALIDARG}, {kWanted, kPlain}, 0, false},
      {"Windows 95 without DCOM", false, {S_OK}, {}, 1, true},
      {"Windows 95 without DCOM, already set up", false, {S_FALSE}, {}, 1, true},
      {"Windows 95 without DCOM, failed", false, {E_OUTOFMEMORY}, {}, 1, false},
  };
  for (const auto& c : cases) {
    g_script = ComScript{c.answers, {}, 0};
    const bool owed = win32::start_com(c.has_ex ? fake_initialize_ex : nullptr, fake_initialize);
    EXPECT_EQ(owed, c.owed) << c.what;
    EXPECT_EQ(g_script.ex_flags, c.ex_flags) << c.what;
    EXPECT_EQ(g_script.plain_calls, c.plain_calls) << c.what;
    EXPECT_TRUE(g_script.answers.empty()) << c.what << ": not every answer was asked for";
  }
}

// Whether COM is set up on this thread: a multithreaded start succeeds only
// where nothing is set up yet, and is ended again at once.
bool com_is_set_up() {
  const HRESULT result = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  if (SUCCEEDED(result)) {
    CoUninitialize();
  }
  return result != S_OK;
}

TEST(StartCom, SetsUpAnApartmentWithTheSystemsFunctions) {
  const win32::CoInitializeExFunction found = win32::find_co_initialize_ex();
  EXPECT_TRUE(found == &CoInitializeEx);
  ASSERT_FALSE(com_is_set_up());
  ASSERT_TRUE(win32::start_com(found, CoInitialize));
  // Apartment-threaded: a multithreaded start is refused.
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
  CoUninitialize();
  EXPECT_FALSE(com_is_set_up());
}

// The request as the shell takes it: the application and the parameter
// text (each extra argument and one space, then the target), or the target
// itself with no parameters; no owner window, the verb "OPEN", an empty
// folder and SW_SHOW; with the one flag that makes the shell finish before
// the program ends (0x100, SEE_MASK_NOASYNC, the SEE_MASK_FLAG_DDEWAIT of
// Windows 95) and none that would hide the shell's own error messages
// (SEE_MASK_FLAG_NO_UI).
TEST(ShellExecuteInfo, CarriesTheRequestAndWaitsForTheShell) {
  const struct {
    const char* application;
    std::string arguments;  // each NUL-terminated
    int argument_count;
    const char* target;
    const char* file;
    const char* parameters;
  } cases[] = {
      {nullptr, "", 0, "\"C:\\My Logs\\NI970321.LOG\"", "\"C:\\My Logs\\NI970321.LOG\"", ""},
      {"App.exe", "", 0, "NI970320.LOG", "App.exe", "NI970320.LOG"},
      {"App.exe", std::string("-x\0-y\0\"\"\0", 9), 3, "C:\\LOG\\19970321.TXT", "App.exe",
       "-x -y \"\" C:\\LOG\\19970321.TXT"},
  };
  for (const auto& c : cases) {
    const ShellRequest request = {
        c.application, c.arguments.c_str(), c.argument_count, c.target, c.target, true};
    std::string parameters(win32::parameters_size(request), '\x7F');
    const SHELLEXECUTEINFOA info = win32::shell_execute_info(request, parameters.data());
    EXPECT_EQ(parameters.size(), std::strlen(c.parameters) + 1) << c.file;
    EXPECT_EQ(info.cbSize, sizeof(SHELLEXECUTEINFOA));
    EXPECT_EQ(info.fMask, 0x100u);
    EXPECT_EQ(info.hwnd, nullptr);
    EXPECT_STREQ(info.lpVerb, "OPEN");
    EXPECT_STREQ(info.lpFile, c.file);
    EXPECT_STREQ(info.lpParameters, c.parameters);
    EXPECT_STREQ(info.lpDirectory, "");
    EXPECT_EQ(info.nShow, SW_SHOW);
    EXPECT_EQ(info.lpIDList, nullptr);
    EXPECT_EQ(info.lpClass, nullptr);
  }
}

// The exit status from the shell's answer. The SE_ERR_ value in hInstApp
// decides, since the shell's own error box, shown before the call returns,
// may change the thread's last error (Wine leaves 0 after the box, and
// ERROR_INVALID_WINDOW_HANDLE where it cannot show one); the last error
// decides only where hInstApp holds no SE_ERR_ value.
TEST(ShellExitStatus, TellsNotFoundFromOtherFailures) {
  constexpr UINT_PTR kNoReason = 33;  // over 32: no SE_ERR_ value
  const struct {
    const char* what;
    bool succeeded;
    UINT_PTR inst_app;
    DWORD last_error;
    int status;
  } cases[] = {
      {"started", true, kNoReason, ERROR_SUCCESS, kExitSuccess},
      {"started, an old error left behind", true, kNoReason, ERROR_FILE_NOT_FOUND, kExitSuccess},
      {"SE_ERR_FNF", false, SE_ERR_FNF, ERROR_SUCCESS, kExitNotFound},
      {"SE_ERR_PNF", false, SE_ERR_PNF, ERROR_SUCCESS, kExitNotFound},
      {"SE_ERR_NOASSOC", false, SE_ERR_NOASSOC, ERROR_SUCCESS, kExitNotStartable},
      {"SE_ERR_ACCESSDENIED", false, SE_ERR_ACCESSDENIED, ERROR_SUCCESS, kExitNotStartable},
      {"SE_ERR_OOM", false, SE_ERR_OOM, ERROR_SUCCESS, kExitNotStartable},
      {"SE_ERR_DLLNOTFOUND, the highest", false, SE_ERR_DLLNOTFOUND, ERROR_SUCCESS,
       kExitNotStartable},
      {"SE_ERR_FNF, no box could be shown", false, SE_ERR_FNF, ERROR_INVALID_WINDOW_HANDLE,
       kExitNotFound},
      {"SE_ERR_NOASSOC, a missing registry key's error left behind", false, SE_ERR_NOASSOC,
       ERROR_FILE_NOT_FOUND, kExitNotStartable},
      {"no SE_ERR_ value, ERROR_FILE_NOT_FOUND", false, kNoReason, ERROR_FILE_NOT_FOUND,
       kExitNotFound},
      {"no SE_ERR_ value, ERROR_PATH_NOT_FOUND", false, kNoReason, ERROR_PATH_NOT_FOUND,
       kExitNotFound},
      {"no SE_ERR_ value, ERROR_ACCESS_DENIED", false, kNoReason, ERROR_ACCESS_DENIED,
       kExitNotStartable},
      {"no SE_ERR_ value, ERROR_NO_ASSOCIATION", false, kNoReason, ERROR_NO_ASSOCIATION,
       kExitNotStartable},
      {"hInstApp left 0, ERROR_FILE_NOT_FOUND", false, 0, ERROR_FILE_NOT_FOUND, kExitNotFound},
      {"hInstApp left 0, no error", false, 0, ERROR_SUCCESS, kExitNotStartable},
  };
  for (const auto& c : cases) {
    SHELLEXECUTEINFOA info = {};
    info.hInstApp = reinterpret_cast<HINSTANCE>(c.inst_app);
    EXPECT_EQ(win32::shell_exit_status(c.succeeded, info, c.last_error), c.status) << c.what;
  }
}

// Closes, from a thread of its own, the message boxes that a thread shows
// until stop is set: the shell's own error box, which would wait for a user.
struct BoxCloser {
  DWORD thread;
  HANDLE stop;
};

BOOL CALLBACK close_box(HWND window, LPARAM) {
  char class_name[16];
  if (GetClassNameA(window, class_name, sizeof class_name) > 0 &&
      lstrcmpA(class_name, "#32770") == 0) {
    PostMessageA(window, WM_COMMAND, IDOK, 0);
  }
  return TRUE;
}

DWORD WINAPI close_boxes(LPVOID context) {
  BoxCloser* closer = static_cast<BoxCloser*>(context);
  while (WaitForSingleObject(closer->stop, 100) == WAIT_TIMEOUT) {
    EnumThreadWindows(closer->thread, close_box, 0);
  }
  return 0;
}

// A real request for a program that is nowhere: the shell says so in its own
// box (closed here), and the status is kExitNotFound whatever the box did to
// the last error.
TEST(ShellOpen, ReportsAProgramThatIsNowhereAsNotFound) {
  ASSERT_FALSE(com_is_set_up());
  BoxCloser closer = {GetCurrentThreadId(), CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  ASSERT_NE(closer.stop, nullptr);
  const HANDLE thread = CreateThread(nullptr, 0, close_boxes, &closer, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  const ShellRequest request = {
      "hibiopen-test-no-such-program.exe", "", 0, "NI970321.LOG", "NI970321.LOG", true};
  const int status = shell_open(request);
  SetEvent(closer.stop);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  CloseHandle(closer.stop);
  EXPECT_EQ(status, kExitNotFound);
  EXPECT_FALSE(com_is_set_up());
}

// A real request: this test program started through the shell, writing the
// command line it got; COM is ended again after the request, and the status
// is that of a program started.
TEST(ShellOpen, StartsTheProgramAndEndsComAgain) {
  char program[MAX_PATH];
  const DWORD size = GetModuleFileNameA(nullptr, program, sizeof program);
  ASSERT_TRUE(size > 0 && size < sizeof program);
  const std::string folder = win32_test::make_temp_folder();
  ASSERT_FALSE(folder.empty());
  const std::string out = folder + "\\line.txt";
  ASSERT_TRUE(SetEnvironmentVariableA(win32_test::kLineFileVariable, out.c_str()));
  ASSERT_FALSE(com_is_set_up());
  const std::string arguments("-x\0\"\"\0", 6);
  const ShellRequest request = {program,        arguments.c_str(), 2,
                                "NI970321.LOG", "NI970321.LOG",    true};
  const int status = shell_open(request);
  SetEnvironmentVariableA(win32_test::kLineFileVariable, nullptr);
  EXPECT_EQ(status, kExitSuccess);
  EXPECT_FALSE(com_is_set_up());
  std::string line;
  bool read = false;
  for (int tries = 0; tries < 600 && !read; ++tries) {
    line = win32_test::read_file(out, &read);
    if (!read) {
      Sleep(100);
    }
  }
  win32_test::remove_tree(folder);
  ASSERT_TRUE(read) << "the started program wrote nothing";
  const std::string parameters = " -x \"\" NI970321.LOG";
  ASSERT_GE(line.size(), parameters.size()) << line;
  EXPECT_EQ(line.substr(line.size() - parameters.size()), parameters) << line;
}

}  // namespace
}  // namespace hibiopen::platform
