/*
 * Turns stored dates into real calendar days and finds the Friday each slot of a weekly history
 * stands for. ClosesOldestFirst walks the slot ring from just past the newest slot and asks
 * WeekInSlot for each slot's year and week. It fills the caller's Fridays cache, so each week's
 * date is worked out once.
 */
#include "tools/export/calendar.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "store/years.h"
#include "ui/week_slots.h"

namespace exporter {

namespace {

using namespace std::chrono;

Day FromSysDays(sys_days d) {
  year_month_day ymd{d};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())), false};
}

}  // namespace

std::string Day::Iso() const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
  return buf;
}

Day CalendarDay(int month, int day, int year) {
  // Only the day is checked, against the month's last day: 2/31 in a non-leap year becomes 2/28
  // with moved set.
  Day d{store::FullYear(year), month, day, false};
  unsigned last = static_cast<unsigned>(
      year_month_day_last{std::chrono::year{d.year}, month_day_last{std::chrono::month{static_cast<unsigned>(month)}}}
          .day());
  if (day > static_cast<int>(last)) {
    d.day = static_cast<int>(last);
    d.moved = true;
  }
  return d;
}

Day FridayOfWeek(int weekYear, int week) {
  int fullYear = weekYear + 1900;
  // The start lies FirstFriday less one days past January 1, plus seven days for each earlier
  // week. Subtracting weekdays below yields 0 to 6 days, so the result is the first Friday on or
  // after that start.
  sys_days start = sys_days{std::chrono::year{fullYear} / January / 1} + days{store::FirstFriday(fullYear) - 1 + 7 * (week - 1)};
  weekday wd{start};
  return FromSysDays(start + (Friday - wd));
}

namespace {

// The year and week held in slot (1 to 52): the week as many weeks before
// the newest as the slot lies behind the newest's slot (a year with a week
// 53 holds its weeks one slot down); false for a ring without weeks.
bool WeekInSlot(int lastWeek, int slot, int& weekYear, int& week) {
  int newest = lastWeek % 100;
  if (lastWeek <= 0 || newest < 1 || newest > 53) return false;
  // The distance back is how far the slot lags the newest slot around the ring: with the newest in
  // slot 10, slot 12 lies 50 weeks back.
  int code = ui::WeekBefore(lastWeek, (ui::NewestSlot(lastWeek) - slot + store::WeekSlots) % store::WeekSlots);
  weekYear = code / 100;
  week = code % 100;
  return true;
}

}  // namespace

std::vector<std::pair<int, const std::string*>> ClosesOldestFirst(int lastWeek, const store::WeekArray& close,
                                                                  Fridays& fridays) {
  std::vector<std::pair<int, const std::string*>> out;
  const int newest = std::min(lastWeek % 100, store::WeekSlots);
  for (int i = 1; i <= store::WeekSlots; ++i) {
    // The walk starts one past the newest slot and wraps: with the newest at 10 the order is 11 to
    // 52, then 1 to 10.
    int slot = (newest + i - 1) % store::WeekSlots + 1, weekYear = 0, week = 0;
    if (close[slot] <= 0 || !WeekInSlot(lastWeek, slot, weekYear, week)) continue;
    const size_t at = static_cast<size_t>(weekYear * 100 + week);
    if (at >= fridays.byWeek.size()) continue;
    std::string& friday = fridays.byWeek[at];
    if (friday.empty()) friday = FridayOfWeek(weekYear, week).Iso();
    // The pointer aims into byWeek, which is never resized, so it stays valid while fridays lives.
    out.emplace_back(slot, &friday);
  }
  return out;
}

int MonthsHeld(const store::LotRecord& lot, const store::LotRecord& sale) {
  int months = (store::FullYear(sale.year) - store::FullYear(lot.year)) * 12 + (sale.month - lot.month);
  // A month counts only once its day of month is reached: a lot bought 3/17 and sold 9/16 of the
  // same year gives 5.
  return sale.day < lot.day ? months - 1 : months;
}

}  // namespace exporter
