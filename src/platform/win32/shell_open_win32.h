// The shell request and COM around it, kept apart so that they can be tested
// on their own, COM with stand-ins for the system's functions.
#pragma once

#include <windows.h>

// Needs the types of windows.h.
#include <shellapi.h>

#include <cstddef>

#include "platform/platform.h"

namespace hibiopen::platform::win32 {

// The room that the request's parameter text needs, terminator included.
std::size_t parameters_size(const ShellRequest& request);

// The request for ShellExecuteExA: no owner window, the verb "OPEN", the
// file (the application, or the target itself when there is none) and the
// parameter text (the extra arguments each followed by a space, then the
// target; empty when the target itself is opened), written into parameters
// (parameters_size bytes), an empty folder and SW_SHOW; and the one flag that
// asks the shell to finish its work (a DDE conversation with an older
// program, a start handed to another thread) before the call returns, since
// the program ends right after it: SEE_MASK_NOASYNC, which Windows 95 knows
// as SEE_MASK_FLAG_DDEWAIT. The shell still shows its own errors.
SHELLEXECUTEINFOA shell_execute_info(const ShellRequest& request, char* parameters);

// The exit status of a shell request: 0 when the shell took it (succeeded
// true), otherwise kExitNotFound when the shell reports the file or program
// not found (SE_ERR_FNF or SE_ERR_PNF in hInstApp, or, where hInstApp holds
// no SE_ERR_ value, ERROR_FILE_NOT_FOUND or ERROR_PATH_NOT_FOUND as
// last_error, read from GetLastError right after the call), and
// kExitNotStartable for any other failure (no association, access denied,
// out of memory, ...).
int shell_exit_status(bool succeeded, const SHELLEXECUTEINFOA& info, DWORD last_error);

using CoInitializeExFunction = HRESULT(WINAPI*)(LPVOID reserved, DWORD flags);
using CoInitializeFunction = HRESULT(WINAPI*)(LPVOID reserved);

// CoInitializeEx of OLE32.DLL, or nullptr where OLE32.DLL lacks it: Windows 95
// without DCOM has CoInitialize alone.
CoInitializeExFunction find_co_initialize_ex();

// Sets up COM on this thread for the shell, apartment-threaded with OLE1 DDE
// off: through initialize_ex when there is one (once more without the DDE
// flag when the system refuses it), otherwise through initialize, which is
// apartment-threaded too. Returns whether COM was set up (S_OK or S_FALSE),
// that is, whether CoUninitialize is owed.
bool start_com(CoInitializeExFunction initialize_ex, CoInitializeFunction initialize);

}  // namespace hibiopen::platform::win32
