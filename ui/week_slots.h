// Where a week lies in a 52-slot ring of weekly values (a price history or
// an index). The newest week sits in the slot of its week number (53 in
// slot 52) and each older week one slot further back, round from slot 1 to
// slot 52; weeks are counted as WeekOfYear numbers them, so a year with a
// week 53 counts 53 weeks. In a run of 52-week years the slot of a week is
// its week number.
#pragma once

namespace ui {

// Weeks from week code older to week code newer (year x 100 + week);
// negative when newer is the older one. A stored week 53 of a 52-week year
// counts as one week after week 52.
int WeeksBetween(int older, int newer);
// The week code distance weeks before lastWeek.
int WeekBefore(int lastWeek, int distance);
// The slot (1..52) of the newest week of a ring whose newest week is lastWeek.
int NewestSlot(int lastWeek);
// The slot (1..52) of the week distance (0..51) weeks before the newest.
int SlotBack(int lastWeek, int distance);
// The slot (1..52) that holds week code week in a ring whose newest week is
// lastWeek; 0 when the ring does not hold it: newer than lastWeek, or 52
// weeks or more before it.
int SlotOfWeek(int lastWeek, int week);

}  // namespace ui
