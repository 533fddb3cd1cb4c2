#include "platform/win32/shell_open_win32.h"

#include <windows.h>

// Needs the types of windows.h.
#include <objbase.h>

#include <cstdlib>

#include "cmdline/parameters.h"
#include "platform/platform.h"

namespace hibiopen::platform {
namespace win32 {

std::size_t parameters_size(const ShellRequest& request) {
  return request.application != nullptr
             ? parameter_text_size(request.arguments, request.argument_count, request.target)
             : 1;
}

SHELLEXECUTEINFOA shell_execute_info(const ShellRequest& request, char* parameters) {
  SHELLEXECUTEINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOASYNC;
  // No owner window: the program has none. The verb "OPEN" opens a document
  // with its program and starts a program; an empty folder is the current
  // one; SW_SHOW shows the window in its current size and place.
  info.hwnd = nullptr;
  info.lpVerb = "OPEN";
  if (request.application != nullptr) {
    info.lpFile = request.application;
    info.lpParameters =
        write_parameter_text(parameters, request.arguments, request.argument_count, request.target);
  } else {
    parameters[0] = '\0';
    info.lpFile = request.target;
    info.lpParameters = parameters;
  }
  info.lpDirectory = "";
  info.nShow = SW_SHOW;
  return info;
}

int shell_exit_status(bool succeeded, const SHELLEXECUTEINFOA& info, DWORD last_error) {
  if (succeeded) {
    return kExitSuccess;
  }
  // A failed request leaves its reason in hInstApp, an SE_ERR_ value (32 or
  // less), set before the shell shows its own error box; showing the box may
  // change the thread's last error (Wine leaves 0 after it, and
  // ERROR_INVALID_WINDOW_HANDLE where no box can be shown). So the last error
  // is read only where hInstApp holds no reason.
  const auto code = reinterpret_cast<UINT_PTR>(info.hInstApp);
  const DWORD reason = code != 0 && code <= 32 ? static_cast<DWORD>(code) : last_error;
  // SE_ERR_FNF and SE_ERR_PNF are ERROR_FILE_NOT_FOUND and ERROR_PATH_NOT_FOUND.
  return reason == ERROR_FILE_NOT_FOUND || reason == ERROR_PATH_NOT_FOUND ? kExitNotFound
                                                                          : kExitNotStartable;
}

CoInitializeExFunction find_co_initialize_ex() {
  // Looked up at run time, so that the program still loads where OLE32.DLL
  // has no CoInitializeEx. OLE32.DLL is loaded already: the program imports
  // CoInitialize and CoUninitialize from it.
  const HMODULE ole32 = GetModuleHandleA("OLE32.DLL");
  const FARPROC found = ole32 != nullptr ? GetProcAddress(ole32, "CoInitializeEx") : nullptr;
  // Through a function type without parameters, which GCC accepts as a cast
  // between unrelated function types.
  return reinterpret_cast<CoInitializeExFunction>(reinterpret_cast<void (*)()>(found));
}

bool start_com(CoInitializeExFunction initialize_ex, CoInitializeFunction initialize) {
  HRESULT result;
  if (initialize_ex != nullptr) {
    result = initialize_ex(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    if (result == E_INVALIDARG) {
      // A system that does not know the DDE flag.
      result = initialize_ex(nullptr, COINIT_APARTMENTTHREADED);
    }
  } else {
    result = initialize(nullptr);
  }
  return SUCCEEDED(result);
}

}  // namespace win32

int shell_open(const ShellRequest& request) {
  char* parameters = static_cast<char*>(std::malloc(win32::parameters_size(request)));
  if (parameters == nullptr) {
    return kExitNotStartable;  // without room for its parameter text, nothing is started
  }
  // The shell may hand the request to handlers that are COM objects, and asks
  // its callers to set up COM first. Without COM the request is still made.
  const bool com = win32::start_com(win32::find_co_initialize_ex(), CoInitialize);
  // The shell starts what it opens on its own and shows its own error when
  // it cannot; its answer becomes the exit status, for a script that
  // started the program and waits for it (start /wait).
  SHELLEXECUTEINFOA info = win32::shell_execute_info(request, parameters);
  const bool succeeded = ShellExecuteExA(&info) != FALSE;
  const DWORD last_error = succeeded ? ERROR_SUCCESS : GetLastError();
  if (com) {
    CoUninitialize();
  }
  std::free(parameters);
  return win32::shell_exit_status(succeeded, info, last_error);
}

}  // namespace hibiopen::platform
