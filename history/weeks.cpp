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

namespace history {
namespace {

constexpr int kDateColumn = 45;
constexpr int kDateRow = 5;

int MonthLength(int month, bool leap) { return month == 2 && leap ? 29 : ui::DaysPerMonth[month]; }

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

using SlotMarks = std::array<bool, store::WeekSlots + 1>;

// Marks slots from..to; an empty range marks nothing.
void Mark(SlotMarks& marks, int from, int to) {
  for (int slot = std::max(from, 1); slot <= to && slot <= store::WeekSlots; ++slot) marks[slot] = true;
}

}  // namespace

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

bool NextWeek(WeekEnding& w) {
  WeekEnding next = w;
  next.day += 7;
  ++next.week;
  int length = MonthLength(next.month, next.year2 % 4 == 0);
  if (next.day > length) {
    next.day -= length;
    if (++next.month > 12) {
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
  platform::WriteAt(kDateColumn, kDateRow, DateText(w.month, w.day, w.year2));
}

bool UsableLastWeek(int lastWeek) {
  if (lastWeek == 0) return true;
  int year = lastWeek / 100, week = lastWeek % 100;
  return year >= store::FirstWeekYear && year <= store::LastWeekYear && week >= 1 && week <= 53;
}

std::array<bool, store::WeekSlots + 1> SkippedSlots(int lastWeek, int year, int week) {
  std::array<bool, store::WeekSlots + 1> clear{};
  int s = SlotOf(week);
  int newest = lastWeek % 100;
  int years = year - lastWeek / 100;
  if (years == 0) {
    // After week 53's shift the slot of the newest week holds the week after
    // it a year ago, which was skipped this year: it is cleared too.
    Mark(clear, week == 53 ? newest : newest + 1, s - 1);
  } else if (years == 1) {
    Mark(clear, newest + 1, store::WeekSlots);
    Mark(clear, 1, s - 1);
  } else {
    Mark(clear, 1, store::WeekSlots);
    clear[s] = false;
  }
  return clear;
}

void ShiftForWeek53(store::WeekArray& series) {
  for (int j = 1; j < store::WeekSlots; ++j) series[j] = series[j + 1];
}

}  // namespace history
