#include "platform/win32/lead_bytes_win32.h"

#include <windows.h>

#include "platform/platform.h"

namespace hibiopen::platform {
namespace win32 {

LeadBytes lead_bytes_of(const CPINFO& info) {
  LeadBytes table = {};
  if (info.MaxCharSize != 2) {
    return table;
  }
  // Pairs of first and last lead byte, ended by a pair of zeros or by the end
  // of the array.
  for (int i = 0; i + 1 < MAX_LEADBYTES; i += 2) {
    const int first = info.LeadByte[i];
    const int last = info.LeadByte[i + 1];
    if (first == 0 && last == 0) {
      break;
    }
    for (int byte = first; byte <= last; ++byte) {
      table.lead[byte] = true;
    }
  }
  return table;
}

}  // namespace win32

namespace {

LeadBytes g_lead_bytes;
bool g_lead_bytes_ready = false;

}  // namespace

const LeadBytes& lead_bytes() {
  if (!g_lead_bytes_ready) {
    // Read from the code page's description rather than byte by byte with
    // IsDBCSLeadByte, so that the table is empty under the UTF-8 code page
    // that the manifest asks for (Windows 10 1903 and later) whatever that
    // function answers there. GetCPInfo is there on every Windows since 95.
    CPINFO info;
    if (GetCPInfo(CP_ACP, &info)) {
      g_lead_bytes = win32::lead_bytes_of(info);
    }
    g_lead_bytes_ready = true;
  }
  return g_lead_bytes;
}

}  // namespace hibiopen::platform
