// The lead bytes of the Linux program: those of code page 932 where the
// locale's code set is Shift_JIS or one of its variants, none elsewhere
// (UTF-8, EUC-JP and the single-byte code sets have no byte that hides an
// ASCII byte after it).
#include "platform/platform.h"
#include "platform/posix/locale_posix.h"

namespace hibiopen::platform {

const LeadBytes& lead_bytes() {
  return posix::is_shift_jis_codeset(posix::locale_codeset()) ? cp932_lead_bytes()
                                                              : no_lead_bytes();
}

}  // namespace hibiopen::platform
