#include "datefile/date_key.h"

namespace hibiopen {
namespace {

bool is_leap_year(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && is_leap_year(year)) {
    return 29;
  }
  return kDays[month - 1];
}

void put_digits(char* out, int value, int digits) {
  for (int i = digits - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

}  // namespace

platform::CivilDate previous_day(platform::CivilDate date) {
  if (date.day > 1) {
    --date.day;
  } else if (date.month > 1) {
    --date.month;
    date.day = days_in_month(date.year, date.month);
  } else {
    --date.year;
    date.month = 12;
    date.day = 31;
  }
  return date;
}

bool make_date_text(const platform::CivilDate& today, Day which, char (&text)[kDateTextSize]) {
  return make_date_text(today, which == Day::Today ? 0 : 1, text);
}

bool make_date_text(const platform::CivilDate& today, int days_back, char (&text)[kDateTextSize]) {
  for (char& c : text) {
    c = '\0';
  }
  platform::CivilDate date = today;
  for (int i = 0; i < days_back; ++i) {
    date = previous_day(date);
  }
  if (date.year < 0 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > 31) {
    return false;
  }
  put_digits(text, date.year, 4);
  put_digits(text + 4, date.month, 2);
  put_digits(text + 6, date.day, 2);
  return true;
}

KeyOutcome make_date_key(const char* date_text, const char* selector, char* key,
                         SelectorBytes bytes) {
  char* out = key;
  for (const char* p = selector; *p != '\0'; ++p) {
    if (*p >= '1' && *p <= '8') {
      *out++ = date_text[*p - '1'];
    } else if (bytes == SelectorBytes::DigitsAndSeparators && p != selector &&
               (*p == '-' || *p == '_' || *p == '.' || *p == '/')) {
      *out++ = *p;
    } else {
      key[0] = '\0';
      return KeyOutcome::BadSelector;
    }
  }
  *out = '\0';
  return KeyOutcome::Ok;
}

}  // namespace hibiopen
