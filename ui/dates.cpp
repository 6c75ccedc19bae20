// The calendar tables and the two date rules: the key that orders dates
// across the year 2000, and the Friday-counted week of the year under which
// weekly prices are filed. The week rule keeps its historical quirks (no
// century rule, day 365 of the year before, 1 January on a Saturday).
#include "ui/dates.h"

#include "store/years.h"

namespace ui {

const std::array<int, 13> DaysPerMonth = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const std::array<double, 13> DaysPerMonthReal = {0,  31, 28, 31, 30, 31, 30,
                                                 31, 31, 30, 31, 30, 31};
const std::array<std::string, 13> MonthAbbreviations = {
    "", "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

double DateKey(int month, int day, int year) {
  double key = year * 10000.0 + month * 100.0 + day;
  if (key < store::WindowPivot * 10000.0) key += 1000000.0;
  return key;
}

void WeekOfYear(int month, int day, int year, int& weekYear, int& week) {
  int dayOfYear = day;
  for (int m = 1; m < month && m <= 12; ++m) dayOfYear += DaysPerMonth[m];
  int fullYear = store::FullYear(year);
  if (fullYear % 4 == 0 && month > 2) ++dayOfYear;
  int firstFriday = store::FirstFriday(fullYear);
  if (dayOfYear < firstFriday) {
    // Falls in the last week of the year before, taken as its day 365 even
    // when that year had 366 days.
    --fullYear;
    firstFriday = store::FirstFriday(fullYear);
    dayOfYear = 365;
  }
  week = (dayOfYear - firstFriday) / 7 + 1;
  weekYear = fullYear - 1900;
}

}  // namespace ui
