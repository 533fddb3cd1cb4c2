// The conversion behind the Win32 message box, kept apart so that it can be
// tested on its own.
#pragma once

namespace hibiopen::platform::win32 {

// Converts code page 932 text to UTF-16 with the system's converter. Returns a
// new text to release with free(), or nullptr when there is no memory or the
// converter refuses the text.
wchar_t* cp932_to_wide(const char* text);

}  // namespace hibiopen::platform::win32
