// Two series of which only one has passed a week 53 hold a week one slot
// apart; the charts pair them by week, not by slot.
#include <gtest/gtest.h>

#include "charts/series.h"
#include "ui/week_slots.h"

namespace {

// A ring whose newest week is lastWeek, each of its 52 weeks holding its own
// week code, placed as posting week by week places it.
charts::Series Ring(int lastWeek) {
  charts::Series s;
  s.lastWeek = lastWeek;
  for (int d = 0; d < store::WeekSlots; ++d) {
    int week = ui::WeekBefore(lastWeek, d);
    s.close[ui::SlotOfWeek(lastWeek, week)] = week;
  }
  return s;
}

TEST(AlignSlots, PairsTheSameWeekWhenOnlyOneRingPassedAWeek53) {
  struct Case {
    int lastA, lastB;
  };
  const Case cases[] = {
      {9402, 9350},  // A is into 1994, past 93/53; B stopped before it
      {9350, 9402},
      {9353, 9351},
      {8940, 8930},  // 52-week years: the slots stay as they are
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lastA) + " against " + std::to_string(c.lastB));
    charts::Series a = Ring(c.lastA), b = Ring(c.lastB);
    const charts::Series olderBefore = c.lastA <= c.lastB ? a : b;
    charts::AlignSlots(a, b);
    const charts::Series& older = c.lastA <= c.lastB ? a : b;
    const charts::Series& newer = c.lastA <= c.lastB ? b : a;
    EXPECT_EQ(older.close, olderBefore.close);  // the older ring is the frame
    for (int slot = 1; slot <= store::WeekSlots; ++slot)
      if (newer.close[slot] != 0) EXPECT_EQ(newer.close[slot], older.close[slot]) << "slot " << slot;
  }
}

TEST(AlignSlots, LeavesSeriesOfFiftyTwoWeekYearsAsTheyAre) {
  charts::Series a = Ring(8945), b = Ring(8940);
  charts::Series a0 = a, b0 = b;
  charts::AlignSlots(a, b);
  EXPECT_EQ(b.close, b0.close);
  for (int slot = 1; slot <= store::WeekSlots; ++slot)
    if (slot <= 40 || slot > 45) EXPECT_EQ(a.close[slot], a0.close[slot]) << "slot " << slot;
}

}  // namespace
