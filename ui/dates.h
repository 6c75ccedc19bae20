// Dates as stored (month, day, two-digit year): the date key that sorts them
// across the century and the week of the year that files weekly prices.
// Years are read by the window of store/years.h: 0 to 69 are 2000 to 2069,
// 70 to 99 are 1970 to 1999.
#pragma once
#include <array>
#include <string>

namespace ui {

extern const std::array<int, 13> DaysPerMonth;          // months 1..12, February 28
extern const std::array<double, 13> DaysPerMonthReal;   // the same as reals
extern const std::array<std::string, 13> MonthAbbreviations;  // "JAN".."DEC"

// year * 10000 + month * 100 + day, plus 1000000 for the years 0 to 69.
double DateKey(int month, int day, int year);

// The Friday-counted week the date falls in: weekYear counts from 1900
// (85, 100, 169), week is 1..53.
void WeekOfYear(int month, int day, int year, int& weekYear, int& week);

}  // namespace ui
