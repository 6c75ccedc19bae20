// The calendar tables and the two date rules: the key that orders dates
// across the year 2000, and the Friday-counted week of the year under which
// weekly prices are filed. The week rule keeps its historical quirks (no
// century rule, day 365 of the year before, 1 January on a Saturday).
#include "ui/dates.h"

namespace ui {

const std::array<int, 13> DaysPerMonth = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const std::array<double, 13> DaysPerMonthReal = {0,  31, 28, 31, 30, 31, 30,
                                                 31, 31, 30, 31, 30, 31};
const std::array<std::string, 13> MonthAbbreviations = {
    "", "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

namespace {

// Day of the year of the first Friday of the year 1933 + t. C++ division and
// remainder truncate toward zero like the original's, which matters for
// t = -1: it gives 7, not the real 1 of 1932.
int FirstFriday(int t) {
  int jan1 = (t + t / 4) % 7;  // 0 = Sunday
  int firstFriday = 6 - jan1;
  return firstFriday < 1 ? 1 : firstFriday;  // 1 January a Saturday counts as the Friday
}

}  // namespace

double DateKey(int month, int day, int year) {
  double key = year * 10000.0 + month * 100.0 + day;
  if (key < 330000.0) key += 1000000.0;
  return key;
}

void WeekOfYear(int month, int day, int year, int& weekYear, int& week) {
  int dayOfYear = day;
  for (int m = 1; m < month && m <= 12; ++m) dayOfYear += DaysPerMonth[m];
  int fullYear = year + 1900;
  if (fullYear < 1933) fullYear += 100;
  if (fullYear % 4 == 0 && month > 2) ++dayOfYear;
  int t = fullYear - 1933;
  int firstFriday = FirstFriday(t);
  if (dayOfYear < firstFriday) {
    // Falls in the last week of the year before, taken as its day 365 even
    // when that year had 366 days.
    --t;
    firstFriday = FirstFriday(t);
    dayOfYear = 365;
    --fullYear;
  }
  week = (dayOfYear - firstFriday) / 7 + 1;
  weekYear = fullYear - 1900;
}

}  // namespace ui
