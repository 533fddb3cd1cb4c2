// COM around the shell request, kept apart so that it can be tested on its
// own with stand-ins for the system's functions.
#pragma once

#include <windows.h>

namespace hibiopen::platform::win32 {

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
