// Weeks as the price histories file them: the week-ending form, the Friday
// a week is shown by, the step to the next week of a backfill, and the rules
// of the 52-slot ring shared by the stock histories and the market indexes.
#pragma once
#include <array>
#include <string>

#include "store/records.h"

namespace history {

// A week chosen on the week-ending form.
struct WeekEnding {
  int month = 0;  // the week's date as shown: month 1..12
  int day = 0;    // day of the month
  int year2 = 0;  // two-digit year 0..99
  int week = 0;   // week of the year 1..53; 0 = the user left with "\"
  int year = 0;   // full year - 1900 (89, 100, 101)
};

// The form's two modes: the history update and the X-dividend adjustment.
constexpr int HistoryMode = 1;
constexpr int XDividendMode = 2;

// Asks for a date until the week it falls in is confirmed; w.week is 0 when
// the user left. The date shown and returned is the week's Friday.
void EnterWeekEnding(int mode, WeekEnding& w);

// The date of week (1..53) of year (full year - 1900), as the form shows it.
void WeekDate(int year, int week, int& month, int& day, int& year2);
// " 3/17/89": each part right-aligned in 2 characters.
std::string DateText(int month, int day, int year2);
// The next week of a backfill: 7 days on, week + 1, week 1 of a new year
// after December. False, with w unchanged, after the window's last week:
// two-digit years cannot go past it.
bool NextWeek(WeekEnding& w);

// year * 100 + week, the form lastWeek keeps.
inline int WeekCode(int year, int week) { return year * 100 + week; }
// A stored lastWeek the ring can work with: 0, or a week 1..53 of a year
// the two-digit years reach (69 to 169).
bool UsableLastWeek(int lastWeek);

// Moves a series on from its newest week lastWeek to the newer week posted
// (a week code): every week it keeps goes to the slot of its distance from
// posted, and the slots of posted and of the weeks skipped are cleared. A
// week 53 passed over without being posted counts as an empty week.
void MoveRingOn(store::WeekArray& series, int lastWeek, int posted);

}  // namespace history
