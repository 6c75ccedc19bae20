// Date keys and Friday-counted weeks, against the documented cases and
// against every real calendar day from 1970 to 2069 worked out here with the
// standard library's calendar, and the edges of the two-digit-year window.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "store/years.h"
#include "ui/dates.h"

namespace {

using namespace std::chrono;

struct Week {
  int weekYear;
  int week;
  bool operator==(const Week&) const = default;
};

int DayOfYear(sys_days d) {
  year_month_day ymd{d};
  return static_cast<int>((d - sys_days{ymd.year() / January / 1}).count()) + 1;
}

// The week rule in calendar terms: a day belongs to the week of the latest
// Friday on or before it, numbered by that Friday's place among the Fridays
// of its year. When 1 January is a Saturday the weeks of that year run
// Saturday to Friday from 1 January instead. A day before the first Friday
// takes the week of day 365 of the year before.
Week Expected(sys_days d) {
  year y = year_month_day{d}.year();
  int weekYear = static_cast<int>(y) - 1900;
  if (weekday{sys_days{y / January / 1}} == Saturday) return {weekYear, (DayOfYear(d) - 1) / 7 + 1};
  sys_days friday = d - (weekday{d} - Friday);
  if (year_month_day{friday}.year() == y) return {weekYear, (DayOfYear(friday) - 1) / 7 + 1};
  return Expected(sys_days{(y - years{1}) / January / 1} + days{364});
}

Week WeekOf(int month, int day, int year) {
  Week w{-1, -1};
  ui::WeekOfYear(month, day, year, w.weekYear, w.week);
  return w;
}

TEST(WeekOfYear, DocumentedCases) {
  struct Case {
    int month, day, year;
    Week want;
  };
  const Case cases[] = {
      {1, 6, 89, {89, 1}},     // the first Friday of 1989
      {1, 12, 89, {89, 1}},    // the Thursday after it
      {1, 13, 89, {89, 2}},
      {1, 3, 89, {88, 53}},    // before the first Friday: 1988 began on a Friday
      {12, 29, 89, {89, 52}},
      {1, 5, 90, {90, 1}},
      {1, 7, 0, {100, 1}},     // 2000 began on a Saturday
      {1, 1, 0, {100, 1}},     // the Saturday rule
      {3, 3, 0, {100, 9}},     // a Friday
      {3, 4, 0, {100, 10}},    // the leap day moves this Saturday into week 10
      {1, 1, 70, {69, 52}},    // the window's first day falls in the last week of 1969
      {1, 1, 93, {93, 1}},     // 1 January a Friday
      {1, 1, 88, {88, 1}},
      {1, 2, 87, {87, 1}},
      {1, 1, 87, {86, 52}},    // a Thursday: the last week of 1986
      {12, 31, 4, {104, 53}},  // the 53rd Friday of 2004
      {12, 31, 32, {132, 53}},
      {1, 7, 33, {133, 1}},    // 2033, not 1933
      {12, 27, 69, {169, 52}}, // the window's last Friday
      {12, 31, 69, {169, 52}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day) + "/" +
                 std::to_string(c.year));
    EXPECT_EQ(WeekOf(c.month, c.day, c.year), c.want);
  }
}

TEST(WeekOfYear, MatchesTheCalendarFrom1970To2069) {
  std::vector<std::string> wrong;
  for (sys_days d = sys_days{year{1970} / January / 1}; d <= sys_days{year{2069} / December / 31};
       d += days{1}) {
    year_month_day ymd{d};
    int month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    int day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    int twoDigit = static_cast<int>(ymd.year()) % 100;
    Week want = Expected(d);
    Week got = WeekOf(month, day, twoDigit);
    if (!(got == want) && wrong.size() < 10)
      wrong.push_back(std::to_string(month) + "/" + std::to_string(day) + "/" +
                      std::to_string(twoDigit) + ": got " + std::to_string(got.weekYear) + " " +
                      std::to_string(got.week) + ", want " + std::to_string(want.weekYear) +
                      " " + std::to_string(want.week));
  }
  EXPECT_TRUE(wrong.empty()) << wrong.front() << (wrong.size() > 1 ? " ..." : "");
}

// A month from a damaged record must not read outside the month table (this
// is what the sanitizer build checks); the week it gives has no meaning.
TEST(WeekOfYear, DamagedMonthStaysInsideTheTable) {
  for (int month : {0, 13, 255, -5}) WeekOf(month, 1, 90);
}

TEST(DateKey, OrdersEveryDayFrom1970To2069) {
  double previous = 0;
  for (sys_days d = sys_days{year{1970} / January / 1}; d <= sys_days{year{2069} / December / 31};
       d += days{1}) {
    year_month_day ymd{d};
    double key = ui::DateKey(static_cast<int>(static_cast<unsigned>(ymd.month())),
                             static_cast<int>(static_cast<unsigned>(ymd.day())),
                             static_cast<int>(ymd.year()) % 100);
    ASSERT_GT(key, previous) << static_cast<int>(ymd.year()) << "-"
                             << static_cast<unsigned>(ymd.month()) << "-"
                             << static_cast<unsigned>(ymd.day());
    previous = key;
  }
}

TEST(DateKey, DocumentedValues) {
  EXPECT_EQ(ui::DateKey(12, 31, 99), 991231.0);
  EXPECT_EQ(ui::DateKey(1, 1, 0), 1000101.0);
  EXPECT_EQ(ui::DateKey(12, 31, 0), 1001231.0);
  EXPECT_EQ(ui::DateKey(12, 31, 32), 1321231.0);
  EXPECT_EQ(ui::DateKey(1, 1, 85), 850101.0);
}

// Two-digit years 00 to 69 are 2000 to 2069, 70 to 99 are 1970 to 1999: the
// key, the week's year and the full year agree at both edges of the window.
TEST(TwoDigitYears, WindowEdges) {
  struct Case {
    int year2;       // as stored
    int fullYear;    // what it means
    double key;      // DateKey of 7/1 of that year
  };
  const Case cases[] = {
      {0, 2000, 1000701}, {26, 2026, 1260701}, {32, 2032, 1320701}, {33, 2033, 1330701},
      {69, 2069, 1690701}, {70, 1970, 700701},  {85, 1985, 850701},   {99, 1999, 990701},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year2);
    EXPECT_EQ(store::FullYear(c.year2), c.fullYear);
    EXPECT_EQ(ui::DateKey(7, 1, c.year2), c.key);
    Week w = WeekOf(7, 1, c.year2);
    EXPECT_EQ(w.weekYear, c.fullYear - 1900);
  }
  EXPECT_LT(ui::DateKey(12, 31, 99), ui::DateKey(1, 1, 0));
  EXPECT_LT(ui::DateKey(12, 31, 32), ui::DateKey(1, 1, 33));  // 2032 before 2033
}

TEST(CalendarTables, DaysPerMonthOfACommonYear) {
  for (unsigned m = 1; m <= 12; ++m) {
    unsigned length = static_cast<unsigned>(year_month_day_last{year{1933} / month{m} / last}.day());
    EXPECT_EQ(ui::DaysPerMonth[m], static_cast<int>(length)) << "month " << m;
    EXPECT_EQ(ui::DaysPerMonthReal[m], static_cast<double>(length)) << "month " << m;
  }
}

}  // namespace
