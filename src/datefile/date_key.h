// The date text of a day and the date key a selector picks out of it.
#pragma once

#include "platform/platform.h"

namespace hibiopen {

enum class Day { Today, Yesterday };

// Eight digits YYYYMMDD and a terminator.
inline constexpr int kDateTextSize = 9;

// The calendar day before date.
platform::CivilDate previous_day(platform::CivilDate date);

// Writes the date text of today, or of the calendar day before today, into
// text. Returns false, leaving text zero-filled, when the year has no
// four-digit form (outside 0..9999).
bool make_date_text(const platform::CivilDate& today, Day which, char (&text)[kDateTextSize]);

// The same for the day days_back calendar days before today (0: today), each
// step back the calendar's day before: across months, years and leap days,
// never a multiple of 24 hours.
bool make_date_text(const platform::CivilDate& today, int days_back, char (&text)[kDateTextSize]);

enum class KeyOutcome { Ok, BadSelector };

// What a selector may hold.
enum class SelectorBytes {
  // The digits 1 to 8 alone.
  Digits,
  // The digits, and the separators - _ . /, each standing for itself in the
  // key (1234-56-78 gives 2026-12-13), after a first byte that is a digit, so
  // that no selector reads as an option.
  DigitsAndSeparators,
};

// Picks, for each selector byte '1'..'8', that character of the date text,
// and writes the picks in selector order into key, terminated; key needs room
// for the selector's length and a terminator. A separator, where the selector
// may hold one, stands for itself. Any other selector byte gives BadSelector
// and leaves key empty.
KeyOutcome make_date_key(const char* date_text, const char* selector, char* key,
                         SelectorBytes bytes = SelectorBytes::Digits);

}  // namespace hibiopen
