#include <ctime>

#include "platform/platform.h"

static_assert(sizeof(std::time_t) == 8, "the clock runs past 2038 only with a 64-bit time_t");

namespace hibiopen::platform {

bool local_today(CivilDate* today) {
  // localtime_r follows TZ.
  const std::time_t now = std::time(nullptr);
  std::tm local;
  if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) {
    return false;
  }
  today->year = local.tm_year + 1900;
  today->month = local.tm_mon + 1;
  today->day = local.tm_mday;
  return true;
}

}  // namespace hibiopen::platform
