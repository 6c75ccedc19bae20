// The week-ending form and the week arithmetic of the price histories. A
// week is shown by its Friday (in a year that begins on a Saturday, by that
// Saturday and every seventh day after it), counted as WeekOfYear counts.
#include "history/weeks.h"

#include <algorithm>

#include "platform/screen.h"
#include "store/years.h"
#include "ui/dates.h"
#include "ui/entry.h"
#include "ui/key_press.h"
#include "ui/menu.h"
#include "ui/week_slots.h"

namespace history {
namespace {

// BackfillOneStock writes each advancing date at this same place, column 45 of row 5.
constexpr int kDateColumn = 45;
constexpr int kDateRow = 5;

int MonthLength(int month, bool leap) { return month == 2 && leap ? 29 : ui::DaysPerMonth[month]; }

// EnterWeekEnding clears rows 9, 11 and 13 after the answer, whichever it is.
void ShowQuestion(int mode, const std::string& date) {
  ui::SetScheme(4);
  if (mode == HistoryMode) {
    platform::WriteAt(15, 9, "Price and Volume Data Will Be Recorded");
    platform::WriteAt(15, 11, "As Of The Market Close On Friday " + date);
  } else {
    platform::WriteAt(15, 9, "Historical Prices on and before " + date);
    platform::WriteAt(15, 11, "Will be adjusted for X-Dividend ");
  }
  platform::WriteAt(15, 13, "Is this correct ?  Y/N");
  ui::SetScheme(1);
}

}  // namespace

// The day of the year is counted from the year's first Friday. If that Friday is day 6, week 10
// gives day 69, which passes January (31) and February (28) and ends on March 10. The leap test on
// the year less 1900 treats 100 (2000) as a leap year, and year2 keeps only the last two digits,
// so 100 becomes 0.
void WeekDate(int year, int week, int& month, int& day, int& year2) {
  int dayOfYear = (week - 1) * 7 + store::FirstFriday(year + 1900);
  bool leap = year % 4 == 0;
  month = 1;
  while (month < 12 && dayOfYear > MonthLength(month, leap)) dayOfYear -= MonthLength(month++, leap);
  day = dayOfYear;
  year2 = year >= 100 ? year - 100 : year;
}

std::string DateText(int month, int day, int year2) {
  return platform::FormatInt(month, 2) + "/" + platform::FormatInt(day, 2) + "/" + platform::FormatInt(year2, 2);
}

// Works on a copy, so w is changed only when true is returned. Worked example: 12/29/89 in week 52
// becomes day 36 of December, which exceeds 31, so the result is 1/5/90 in week 1.
bool NextWeek(WeekEnding& w) {
  WeekEnding next = w;
  next.day += 7;
  ++next.week;
  int length = MonthLength(next.month, next.year2 % 4 == 0);
  if (next.day > length) {
    next.day -= length;
    if (++next.month > 12) {
      // In the window's last year, December has no next month, so the step is refused there.
      if (next.year >= store::LastWeekYear) return false;
      next.month = 1;
      ++next.year;
      next.year2 = (next.year2 + 1) % 100;  // 99 is followed by 00, never 100
      next.week = 1;
    }
  }
  w = next;
  return true;
}

// The typed date is turned into its week and then into that week's Friday, and the Friday is what
// the user confirms. Any key other than Y asks for the date again. Leaving sets only w.week, to 0.
void EnterWeekEnding(int mode, WeekEnding& w) {
  ui::SetScheme(3);
  platform::ClrScr();
  platform::WriteAt(26, 1, mode == HistoryMode ? "Historical Price/Volume Update" : "  X-Dividend Price Update");
  ui::SetScheme(1);
  platform::WriteAt(15, kDateRow, mode == HistoryMode ? "For Week Ending (mm/dd/yy) " : "X-Dividend Date (mm/dd/yy) ");
  for (;;) {
    bool ok = false, confirm = false;
    int month = 0, day = 0, year2 = 0;
    ui::EnterDate(month, day, year2, ok, false, confirm, kDateColumn, kDateRow, 0, 0);
    if (!ok) {
      w.week = 0;
      return;
    }
    ui::WeekOfYear(month, day, year2, w.year, w.week);
    WeekDate(w.year, w.week, w.month, w.day, w.year2);
    ShowQuestion(mode, DateText(w.month, w.day, w.year2));
    unsigned char key = ui::ReadKeyPress();
    for (int row : {9, 11, 13}) platform::WriteAt(15, row, std::string(50, ' '));
    if (key == 'y' || key == 'Y') break;
  }
  // Replaces the typed date with the confirmed Friday.
  platform::WriteAt(kDateColumn, kDateRow, DateText(w.month, w.day, w.year2));
}

// A lastWeek of 0 marks a history with no week posted yet. A lastWeek of 8912 splits into year 89
// and week 12.
bool UsableLastWeek(int lastWeek) {
  if (lastWeek == 0) return true;
  int year = lastWeek / 100, week = lastWeek % 100;
  return year >= store::FirstWeekYear && year <= store::LastWeekYear && week >= 1 && week <= 53;
}

// Here weeks is the count of newest slots to clear. A history with no week posted clears all 52.
// Otherwise at least 1 slot is cleared, so the slot for posted is always emptied. The copy in held
// is needed because the old and new positions share one array. For example, if WeeksBetween gives
// 2, then distances 0 and 1 are cleared and distance 2 receives the old newest week.
void MoveRingOn(store::WeekArray& series, int lastWeek, int posted) {
  int weeks = lastWeek == 0 ? store::WeekSlots : std::max(ui::WeeksBetween(lastWeek, posted), 1);
  const store::WeekArray held = series;
  for (int d = 0; d < store::WeekSlots; ++d) {
    int slot = ui::SlotBack(posted, d);
    series[slot] = d < weeks ? 0 : held[ui::SlotBack(lastWeek, d - weeks)];
  }
}

}  // namespace history
