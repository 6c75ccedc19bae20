// Stored dates as the accounting tools want them, two-digit years read by the
// program's one window (store/years.h).
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "store/records.h"

namespace exporter {

struct Day {
  int year = 0, month = 0, day = 0;  // a real calendar day
  bool moved = false;                // the stored day lay past the month's end (2/31 is accepted on entry)
  int Key() const { return year * 10000 + month * 100 + day; }
  std::string Iso() const;           // "1989-03-17"
};

// The stored month, day and year as a calendar day; a day past the month's
// end is taken as its last day.
Day CalendarDay(int month, int day, int year);

// The Friday of week (1 to 53) of weekYear (years since 1900), the week as
// the program numbers weeks: the Friday within the seven days the number
// covers.
Day FridayOfWeek(int weekYear, int week);

// Friday dates already worked out, by weekYear x 100 + week.
struct Fridays {
  std::vector<std::string> byWeek = std::vector<std::string>(200 * 100);
};

// The slots of a 52-week ring whose newest week is lastWeek (year x 100 +
// week) that hold a close, oldest first, each with its Friday's ISO date.
std::vector<std::pair<int, const std::string*>> ClosesOldestFirst(int lastWeek, const store::WeekArray& close,
                                                                  Fridays& fridays);

// Whole months from purchase to sale as the transaction summary counts them.
int MonthsHeld(const store::LotRecord& lot, const store::LotRecord& sale);

}  // namespace exporter
