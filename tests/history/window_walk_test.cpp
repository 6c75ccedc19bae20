// Backfills across the years of the two-digit-year window: past 12/31/32
// into 2033 with week codes the checker accepts, and a stop after the last
// week of 2069 instead of a wrap round to 1970.
#include "fixture.h"
#include "history/history.h"
#include "platform/screen.h"

using history_test::ValueKeys;
using history_test::WeekKeys;
using testing_support::TextAt;

namespace {

struct WindowWalk : history_test::HistoryTest {};

TEST_F(WindowWalk, AStockBackfillGoesOnPast2032) {
  set.Holding("IBM", 1, set.History("IBM", 13250));
  set.Write(dir.path);
  Run("<Enter>" + WeekKeys("12/24/32") + ValueKeys("3", "1", "2", "5") + ValueKeys("3", "1", "2", "5") +
          ValueKeys("4", "2", "3", "5") + "\\<Enter>",
      history::BackfillOneStock);  // weeks 52 and 53 of 2032, week 1 of 2033
  EXPECT_EQ(Histories()[1].lastWeek, 13301);
  EXPECT_SOUND(dir.path);
}

TEST_F(WindowWalk, AnIndexBackfillGoesOnPast2032) {
  set.Index("DJIA", "Dow Jones", 13250);
  set.Write(dir.path);
  Run("<Enter>" + WeekKeys("12/24/32") + "40000<Enter>y" + "40100<Enter>y" + "40200<Enter>y" + "\\<Enter>",
      history::BackfillOneIndex);
  EXPECT_EQ(Indexes()[0].lastWeek, 13301);
  EXPECT_SOUND(dir.path);
}

// Every key is used: after 12/27/69 no further week is asked for.
TEST_F(WindowWalk, BackfillsStopAfterTheLastWeekOf2069) {
  set.Holding("IBM", 1, set.History("IBM", 16950));
  set.Index("DJIA", "Dow Jones", 16950);
  set.Write(dir.path);
  Run("<Enter>" + WeekKeys("12/20/69") + ValueKeys("3", "1", "2", "5") + ValueKeys("4", "2", "3", "5"),
      history::BackfillOneStock);
  EXPECT_EQ(TextAt(45, 5, 8), "12/27/69");
  EXPECT_EQ(Histories()[1].lastWeek, 16952);
  EXPECT_EQ(Histories()[1].close[52], 3);
  Run("<Enter>" + WeekKeys("12/20/69") + "40000<Enter>y" + "40100<Enter>y", history::BackfillOneIndex);
  EXPECT_EQ(Indexes()[0].lastWeek, 16952);
  EXPECT_EQ(Indexes()[0].close[52], 40100);
  EXPECT_SOUND(dir.path);
}

}  // namespace
