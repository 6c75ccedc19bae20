// The distance of a week from the newest week of a ring, and the slot that
// distance puts it in.
#include "ui/week_slots.h"

#include <algorithm>

#include "store/records.h"
#include "store/years.h"

namespace ui {
namespace {

// Weeks of year as far as the ring counts: a week 53 stored for a year the
// rule gives 52 weeks still counts as a week of its own.
int YearLength(int year, int week) { return std::max(store::WeeksIn(year), week); }

}  // namespace

int WeeksBetween(int older, int newer) {
  if (newer < older) return -WeeksBetween(newer, older);
  int year = older / 100, week = older % 100;
  int endYear = newer / 100;
  int weeks = newer % 100 - week;
  for (; year < endYear; ++year, week = 0) weeks += YearLength(year, week);
  return weeks;
}

int WeekBefore(int lastWeek, int distance) {
  int year = lastWeek / 100, week = lastWeek % 100 - distance;
  while (week < 1) week += store::WeeksIn(--year);
  return year * 100 + week;
}

int NewestSlot(int lastWeek) { return std::min(lastWeek % 100, store::WeekSlots); }

int SlotBack(int lastWeek, int distance) {
  int slot = (NewestSlot(lastWeek) - 1 - distance) % store::WeekSlots;
  return (slot < 0 ? slot + store::WeekSlots : slot) + 1;
}

int SlotOfWeek(int lastWeek, int week) {
  int distance = WeeksBetween(week, lastWeek);
  if (distance < 0 || distance >= store::WeekSlots) return 0;
  return SlotBack(lastWeek, distance);
}

}  // namespace ui
