// The price updates of securities: starting a history shared by every
// holding of a symbol, one week of one symbol, successive weeks, one week of
// every symbol and index; and a split dividing weeks posted through them.
#include "fixture.h"
#include "history/history.h"
#include "holdings/corrections.h"
#include "holdings/session.h"
#include "platform/screen.h"

using history_test::Name;
using history_test::Symbol;
using history_test::ValueKeys;
using history_test::WeekKeys;
using testing_support::ReadFile;
using testing_support::TextAt;

namespace {

struct StockUpdates : history_test::HistoryTest {};

TEST_F(StockUpdates, AFirstUpdateStartsAHistorySharedByEveryHolding) {
  set.Holding("AAA", 1);
  set.Holding("IBM", 1, 0, "Intl Business");
  set.Holding("IBM", 2, 0, "Intl Business");
  set.Write(dir.path);
  RunUntilOut("<Down><Enter>", history::UpdateOneStock);
  EXPECT_EQ(TextAt(10, 8, 65), "History Record For " + Symbol("IBM") + " " + Name("Intl Business") + " Does not exist");
  EXPECT_EQ(TextAt(20, 9, 39), "Do You wish to track this security? Y/N");

  // Declined: nothing is written.
  std::string before = ReadFile(dir.File("stkhis.dat")) + ReadFile(dir.File("portmas.dat"));
  Run("<Down><Enter>n", history::UpdateOneStock);
  EXPECT_EQ(ReadFile(dir.File("stkhis.dat")) + ReadFile(dir.File("portmas.dat")), before);

  Run("<Down><Enter>y" + WeekKeys("3/20/89") + ValueKeys("41", "39", "40.5", "1200"), history::UpdateOneStock);
  std::vector<store::HistoryRecord> h = Histories();
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(store::HeaderCount(h[0]), 1);
  EXPECT_EQ(h[1].symbol, Symbol("IBM"));
  EXPECT_EQ(h[1].lastWeek, 8911);
  EXPECT_EQ(h[1].high[11], 41);
  EXPECT_EQ(h[1].low[11], 39);
  EXPECT_EQ(h[1].close[11], 40.5);
  EXPECT_EQ(h[1].volume[11], 1200);
  for (int w = 1; w <= 52; ++w)
    if (w != 11) {
      EXPECT_EQ(h[1].high[w] + h[1].low[w] + h[1].close[w] + h[1].volume[w], 0) << w;
    }
  std::vector<store::SecurityRecord> s = Holdings();
  EXPECT_EQ(s[1].historyRec, 0);
  EXPECT_EQ(s[2].historyRec, 1);
  EXPECT_EQ(s[3].historyRec, 1);
  EXPECT_SOUND(dir.path);

  // Tracked now: straight to the week; "\" at the date writes nothing.
  before = ReadFile(dir.File("stkhis.dat"));
  Run("<Down><Enter>\\<Enter>", history::UpdateOneStock);
  EXPECT_EQ(ReadFile(dir.File("stkhis.dat")), before);
  Run("<Down><Enter>" + WeekKeys("3/31/89") + ValueKeys("42", "40", "41", "900"), history::UpdateOneStock);
  h = Histories();
  EXPECT_EQ(h[1].lastWeek, 8913);
  EXPECT_EQ(h[1].close[13], 41);
  EXPECT_EQ(h[1].close[11], 40.5);
  EXPECT_EQ(h[1].high[12], 0);
  EXPECT_SOUND(dir.path);
}

TEST_F(StockUpdates, AllStocksAreAskedOncePerSymbolThenEveryIndex) {
  int aaa = set.History("AAA", 8910);
  int zzz = set.History("ZZZ", 8910);
  set.Holding("AAA", 1, aaa);
  set.Holding("IBM", 1);
  set.Holding("IBM", 2);
  set.Holding("IBM", 3);
  set.Holding("KO", 2);
  set.Holding("ZZZ", 1, zzz);
  set.Holding("ZZZ", 3, zzz);
  set.Index("DJIA", "Dow Jones", 8910);
  set.Index("SP", "S and P 500");
  set.Write(dir.path);
  std::string keys = WeekKeys("3/24/89") + ValueKeys("10", "9", "9.5", "100") +  // AAA
                     "y" + ValueKeys("41", "39", "40", "1200") +                 // IBM, tracked now
                     "n" +                                                       // KO, not tracked
                     "\\<Enter>" +                                               // ZZZ skipped
                     "2250.25<Enter>y" + "300<Enter>y";                          // DJIA, SP
  Run(keys, history::UpdateAllForWeek);
  std::vector<store::HistoryRecord> h = Histories();
  ASSERT_EQ(h.size(), 4u);
  EXPECT_EQ(h[1].lastWeek, 8912);
  EXPECT_EQ(h[1].close[12], 9.5);
  EXPECT_EQ(h[1].high[11], 0);  // the week skipped
  EXPECT_EQ(h[2].lastWeek, 8910);  // ZZZ unchanged
  EXPECT_EQ(h[3].symbol, Symbol("IBM"));
  EXPECT_EQ(h[3].lastWeek, 8912);
  EXPECT_EQ(h[3].high[12], 41);
  std::vector<store::SecurityRecord> s = Holdings();
  for (int i : {2, 3, 4}) EXPECT_EQ(s[static_cast<size_t>(i)].historyRec, 3);
  EXPECT_EQ(s[5].historyRec, 0);
  std::vector<store::IndexRecord> x = Indexes();
  EXPECT_EQ(x[0].close[12], 2250.25);
  EXPECT_EQ(x[0].lastWeek, 8912);
  EXPECT_EQ(x[1].close[12], 300);
  EXPECT_EQ(x[1].lastWeek, 8912);
  EXPECT_SOUND(dir.path);
}

TEST_F(StockUpdates, AllStocksWithoutIndexesAndWithoutHoldings) {
  set.Holding("IBM", 1, set.History("IBM", 8910));
  set.Write(dir.path);
  Run(WeekKeys("3/17/89") + ValueKeys("41", "39", "40", "1"), history::UpdateAllForWeek);
  EXPECT_EQ(Histories()[1].lastWeek, 8911);
  EXPECT_TRUE(Indexes().empty());
  Fresh();
  Run(WeekKeys("3/17/89"), history::UpdateAllForWeek);
  Run("\\<Enter>", history::UpdateAllForWeek);
  EXPECT_SOUND(dir.path);
}

TEST_F(StockUpdates, BackfillPostsSuccessiveWeeksAndWritesOnce) {
  set.Holding("IBM", 1, set.History("IBM", 8951));
  set.Write(dir.path);
  RunUntilOut("<Enter>" + WeekKeys("12/29/89") + ValueKeys("52", "50", "51", "5") + ValueKeys("1", "1", "1", "1"),
              history::BackfillOneStock);
  EXPECT_EQ(TextAt(45, 5, 8), " 1/12/90");  // the week after the two posted
  Run("<Enter>" + WeekKeys("12/29/89") + ValueKeys("52", "50", "51", "5") + ValueKeys("1", "1", "1", "1") +
          ValueKeys("2", "2", "2", "2") + "\\<Enter>",
      history::BackfillOneStock);
  store::HistoryRecord h = Histories()[1];
  EXPECT_EQ(h.lastWeek, 9002);
  EXPECT_EQ(h.close[52], 51);
  EXPECT_EQ(h.close[1], 1);
  EXPECT_EQ(h.close[2], 2);
  EXPECT_EQ(h.close[51], 75 + 51);  // the week before stays

  // A declined overwrite ends it: weeks accepted before it are kept.
  Run("<Enter>" + WeekKeys("3/3/89") + ValueKeys("9", "9", "9", "9") + "y" + ValueKeys("8", "8", "8", "8") + "n",
      history::BackfillOneStock);
  h = Histories()[1];
  EXPECT_EQ(h.close[9], 9);
  EXPECT_EQ(h.close[10], 75 + 10);
  EXPECT_EQ(h.lastWeek, 9002);
  // A declined reinitialisation too, with nothing written.
  std::string before = ReadFile(dir.File("stkhis.dat"));
  Run("<Enter>" + WeekKeys("3/3/88") + ValueKeys("9", "9", "9", "9") + "n", history::BackfillOneStock);
  EXPECT_EQ(ReadFile(dir.File("stkhis.dat")), before);
  EXPECT_SOUND(dir.path);
}

// A split after weeks posted here divides exactly the weeks on or before
// its record week.
TEST_F(StockUpdates, SplitsDivideWeeksPostedHere) {
  set.Holding("IBM", 1);
  set.Write(dir.path);
  std::string weeks;
  for (int k = 0; k < 12; ++k) weeks += ValueKeys(std::to_string(100 + k), "90", std::to_string(95 + k), "10");
  Run("<Enter>y" + WeekKeys("12/3/93") + weeks + "\\<Enter>", history::BackfillOneStock);  // weeks 49 of 93 to 7 of 94
  store::HistoryRecord before = Histories()[1];
  ASSERT_EQ(before.lastWeek, 9407);
  ASSERT_EQ(before.high[52], 104);  // week 53 of 1993
  ASSERT_EQ(before.high[51], 103);  // week 52, moved down
  testing_support::StartScreen("<Enter>1<Enter>7<Enter>94<Enter>2<Enter>1<Enter>y");
  holdings::RecordStockSplit();
  holdings::CloseSessionFiles();
  store::HistoryRecord after = Histories()[1];
  for (int w = 1; w <= 52; ++w) {
    bool divided = w == 1 || w >= 8;  // week 1 of 1994 and every week before it
    EXPECT_EQ(after.high[w], before.high[w] / (divided ? 2 : 1)) << w;
    EXPECT_EQ(after.volume[w], before.volume[w]) << w;
  }
  EXPECT_SOUND(dir.path);
}

}  // namespace
