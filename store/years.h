// The two-digit-year window every date of the data set is read by, and the
// Friday rule that numbers its weeks. This is the one place the window is
// kept: the program, the checker and the companion commands all ask here.
#pragma once

namespace store {

// Two-digit years below this are 2000 and after; the rest are the 1900s.
constexpr int WindowPivot = 70;
constexpr int FirstWindowYear = 1970;  // what two-digit year 70 means
constexpr int LastWindowYear = 2069;   // what two-digit year 69 means

// The full year a stored two-digit year (0 to 99) stands for.
constexpr int FullYear(int twoDigitYear) {
  return twoDigitYear < WindowPivot ? 2000 + twoDigitYear : 1900 + twoDigitYear;
}

// Years counted from 1900, as week codes hold them. The first days of 1970
// fall in the last week of 1969, so week codes start one year early.
constexpr int FirstWeekYear = FirstWindowYear - 1900 - 1;  // 69
constexpr int LastWeekYear = LastWindowYear - 1900;        // 169

// Day of the year of the first Friday of fullYear; a year that begins on a
// Saturday counts 1 January as its first Friday.
int FirstFriday(int fullYear);
// The weeks the Friday rule gives weekYear (years since 1900): up to the
// week of its 31 December, 52 or 53.
int WeeksIn(int weekYear);
// A week code (weekYear x 100 + week) of a week inside the window.
bool WeekCodeInWindow(int weekCode);

}  // namespace store
