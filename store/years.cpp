// The Friday rule counts weeks without the century rule, which holds for
// every year of the window.
#include "store/years.h"

namespace store {

int FirstFriday(int fullYear) {
  int t = fullYear - 1933;  // 1 January 1933 was a Sunday
  int firstFriday = 6 - (t + t / 4) % 7;
  return firstFriday < 1 ? 1 : firstFriday;
}

int WeeksIn(int weekYear) {
  int fullYear = weekYear + 1900;
  int lastDay = fullYear % 4 == 0 ? 366 : 365;
  return (lastDay - FirstFriday(fullYear)) / 7 + 1;
}

bool WeekCodeInWindow(int weekCode) {
  int year = weekCode / 100, week = weekCode % 100;
  return weekCode > 0 && year >= FirstWeekYear && year <= LastWeekYear && week >= 1 && week <= WeeksIn(year);
}

}  // namespace store
