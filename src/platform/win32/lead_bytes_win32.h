// The lead-byte table of a code page as the system describes it, kept apart
// so that it can be tested on its own.
#pragma once

#include <windows.h>

#include "platform/platform.h"

namespace hibiopen::platform::win32 {

// The lead bytes that info (from GetCPInfo) lists: the ranges of its LeadByte
// pairs when the code page is double-byte (MaxCharSize 2), none otherwise. A
// single-byte code page has none, and neither has UTF-8 (MaxCharSize 4),
// whose multi-byte characters hold no ASCII byte.
LeadBytes lead_bytes_of(const CPINFO& info);

}  // namespace hibiopen::platform::win32
