// New dividend rates and stock splits: every lot of every holding of the
// symbol, sales before the record date, and the weekly prices on or before it.
#include "support/book.h"
#include "fixture.h"
#include "holdings/corrections.h"
#include "platform/screen.h"
#include "store/real6.h"

using holdings_test::Symbol;
using testing_support::TextAt;

namespace {

// Book collects holdings, lots, sales and histories in memory until Write puts them in dir. The
// numbers it returns are record numbers in "pursale.dat", so tests index Lots() with them
// directly.
struct Corrections : holdings_test::HoldingsTest {
  holdings_test::Book book;
};

// The split form: record date, x, y, confirmed.
std::string SplitKeys(const std::string& month, const std::string& day, const std::string& year,
                      const std::string& x, const std::string& y) {
  // For example, SplitKeys("6", "15", "89", "2", "1") gives
  // "6<Enter>15<Enter>89<Enter>2<Enter>1<Enter>y". The trailing "y" answers the confirmation, and
  // "2 for 1" doubles the shares held.
  return month + "<Enter>" + day + "<Enter>" + year + "<Enter>" + x + "<Enter>" + y + "<Enter>y";
}

TEST_F(Corrections, DividendRateReachesEveryLotOfEveryHolding) {
  SetPortfolios(2);
  int a = book.Holding("AAPL", 1);
  int b = book.Holding("AAPL", 2);
  int other = book.Holding("ZZZ", 1);
  // Records are numbered in the order they are added: 1 this lot, 2 its sale, 3 and 4 the later
  // AAPL lots, 5 the ZZZ lot. The indexes below rely on that order.
  int sold = book.Lot(a, "1/1/90", 10, 100, 0.4);
  book.Sale(sold, "2/2/90", 10);
  book.Lot(a, "1/1/91", 10, 100, 0.4);
  book.Lot(b, "1/1/92", 10, 100, 0.3);
  book.Lot(other, "1/1/92", 10, 100, 0.9);
  book.Write(dir.path);
  // The lone Return picks the first holding, then the keys run out at the rate prompt, so the
  // screen can be read as it stands there.
  RunUntilOut("<Enter>", holdings::RecordDividendRate);
  EXPECT_EQ(TextAt(15, 7, 30), "The Current Dividend Rate For ");
  EXPECT_EQ(TextAt(15, 9, 36), Symbol("AAPL") + " " + holdings_test::Name("Test Co") + " is $");
  EXPECT_EQ(TextAt(51, 9, 12), "        0.40");
  EXPECT_EQ(TextAt(15, 13, 30), "Enter The New Dividend Rate: $");
  EXPECT_EQ(TextAt(19, 25, 42), "Enter requested data or enter \"\\\" to exit.");
  EXPECT_EQ(TextAt(45, 12, 12), "        0.40");  // shown for Return to keep

  // Not confirmed: asked again with the value typed shown.
  Run("<Enter>.5<Enter>n.55<Enter>y", holdings::RecordDividendRate);
  std::vector<store::LotRecord> lots = Lots();
  // The stored rate is compared after the same rounding, so the test matches the stored value
  // exactly rather than the typed decimal.
  double rate = store::RoundToReal6(0.55);
  EXPECT_EQ(lots[1].dividend, rate);  // sold out, changed all the same
  EXPECT_EQ(lots[2].dividend, 0);     // the sale keeps 0
  EXPECT_EQ(lots[3].dividend, rate);
  EXPECT_EQ(lots[4].dividend, rate);  // the other portfolio's holding
  EXPECT_EQ(lots[5].dividend, store::RoundToReal6(0.9));  // another symbol
  // Zero is accepted as a rate and clears every AAPL lot.
  Run("<Enter>0<Enter>y", holdings::RecordDividendRate);
  for (size_t r : {1, 3, 4}) EXPECT_EQ(Lots()[r].dividend, 0);
  // Leaving with "\" must leave the file byte for byte as it was.
  std::string before = testing_support::ReadFile(dir.File("pursale.dat"));
  Run("<Enter>\\<Enter>", holdings::RecordDividendRate);
  EXPECT_EQ(testing_support::ReadFile(dir.File("pursale.dat")), before);
  EXPECT_SOUND(dir.path);
}

TEST_F(Corrections, SplitOfTheWorkedExample) {
  int h = book.Holding("IBM", 1);
  int lot = book.Lot(h, "1/10/89", 100, 5000, 2.5);
  int march = book.Sale(lot, "3/1/89", 30);
  int july = book.Sale(lot, "7/1/89", 20);
  book.Write(dir.path);
  RunUntilOut("<Enter>", holdings::RecordStockSplit);
  EXPECT_EQ(TextAt(30, 1, 22), "RECORD STOCK SPLIT FOR");
  EXPECT_EQ(TextAt(10, 15, 54), "Enter split rate as \"x for y\" or enter \"\\\" key to exit");
  EXPECT_EQ(TextAt(24, 5, 31), Symbol("IBM") + " " + holdings_test::Name("Test Co"));
  EXPECT_EQ(TextAt(15, 10, 33), "Enter record date for stock split");
  EXPECT_EQ(TextAt(15, 12, 29), "Shares Split              for");
  // With sales of 30 on 3/1/89 and 20 on 7/1/89, a 2 for 1 split on 6/15/89 doubles the lot to 200
  // and halves its dividend to 1.25. The March sale, before the record date, becomes 60. The July
  // sale keeps 20. The balance is therefore 200 - 60 - 20 = 120, and amounts are unchanged.
  Run("<Enter>" + SplitKeys("6", "15", "89", "2", "1"), holdings::RecordStockSplit);
  std::vector<store::LotRecord> lots = Lots();
  EXPECT_EQ(lots[static_cast<size_t>(lot)].shares, 200);
  EXPECT_EQ(lots[static_cast<size_t>(lot)].dividend, 1.25);
  EXPECT_EQ(lots[static_cast<size_t>(lot)].balance, 120);
  EXPECT_EQ(lots[static_cast<size_t>(lot)].amount, 5000);
  EXPECT_EQ(lots[static_cast<size_t>(march)].shares, 60);
  EXPECT_EQ(lots[static_cast<size_t>(july)].shares, 20);
  EXPECT_EQ(lots[static_cast<size_t>(march)].amount, 500);
  EXPECT_SOUND(dir.path);
}

TEST_F(Corrections, SplitDatesAndHoldings) {
  SetPortfolios(2);
  int a = book.Holding("IBM", 1);
  int b = book.Holding("IBM", 2);
  int after = book.Lot(a, "7/1/01", 10, 100, 1);    // after the record date
  int onDate = book.Lot(a, "6/15/01", 10, 100, 1);  // on it
  int early = book.Lot(a, "6/14/01", 10, 100, 1);   // the day before
  int old = book.Lot(b, "5/5/99", 10, 100, 1);      // 1999, before 2001
  int sale = book.Sale(old, "6/15/01", 4);          // on the record date
  book.Write(dir.path);
  // At 3 for 2, only lots bought before 6/15/01 become 15. A lot bought on the record date or
  // after it keeps 10. The 1999 lot counts as earlier than 2001. The sale on the record date keeps
  // 4, leaving a balance of 15 - 4 = 11.
  Run("<Enter>" + SplitKeys("6", "15", "01", "3", "2"), holdings::RecordStockSplit);
  std::vector<store::LotRecord> lots = Lots();
  EXPECT_EQ(lots[static_cast<size_t>(after)].shares, 10);
  EXPECT_EQ(lots[static_cast<size_t>(after)].dividend, 1);
  EXPECT_EQ(lots[static_cast<size_t>(onDate)].shares, 10);
  EXPECT_EQ(lots[static_cast<size_t>(early)].shares, 15);  // both holdings are restated
  EXPECT_EQ(lots[static_cast<size_t>(early)].balance, 15);
  EXPECT_EQ(lots[static_cast<size_t>(old)].shares, 15);
  EXPECT_NEAR(lots[static_cast<size_t>(old)].dividend, 1 / 1.5, 1e-11);
  EXPECT_EQ(lots[static_cast<size_t>(sale)].shares, 4);
  EXPECT_EQ(lots[static_cast<size_t>(old)].balance, 11);
  EXPECT_SOUND(dir.path);
}

TEST_F(Corrections, SplitRefusesZeroOnEitherSide) {
  int h = book.Holding("IBM", 1);
  book.Lot(h, "1/10/89", 100);
  book.Write(dir.path);
  // x 0, then y 0: each answer Yes is refused and the form comes back with the values shown.
  RunUntilOut("<Enter>" + SplitKeys("6", "15", "89", "0", "1"), holdings::RecordStockSplit);
  EXPECT_EQ(TextAt(22, 24, 38), "Press Return to Accept Current Setting");
  // After the first refusal, three Returns keep the date, "2" replaces x and "0" for y is refused
  // again. The last pass keeps the date and x, types y = 1, and confirms, so 2 for 1 takes 100 to
  // 200.
  Run("<Enter>" + SplitKeys("6", "15", "89", "0", "1") + "<Enter><Enter><Enter>2<Enter>0<Enter>y" +
          "<Enter><Enter><Enter><Enter>1<Enter>y",
      holdings::RecordStockSplit);
  EXPECT_EQ(Lots()[1].shares, 200);
  std::string before = testing_support::ReadFile(dir.File("pursale.dat"));
  // These are the three ways out: at the first field, at the y field, and at the confirmation.
  // Each must leave the file unchanged.
  for (const char* keys : {"<Enter>\\<Enter>", "<Enter>6<Enter>15<Enter>89<Enter>2<Enter>\\<Enter>",
                           "<Enter>6<Enter>15<Enter>89<Enter>2<Enter>1<Enter>\\"}) {
    SCOPED_TRACE(keys);
    Run(keys, holdings::RecordStockSplit);
    EXPECT_EQ(testing_support::ReadFile(dir.File("pursale.dat")), before);
  }
}

struct HistoryCase {
  const char* what;
  int lastWeek;
  const char* month;
  const char* day;
  const char* year;
  // Each pair is an inclusive range of slots 1..52 expected to be divided. Every slot outside the
  // listed ranges must be left exactly as it was.
  std::vector<std::pair<int, int>> divided;  // slot ranges divided by the ratio
};

TEST_F(Corrections, SplitDividesThePricesOnOrBeforeTheRecordWeek) {
  const HistoryCase cases[] = {
      {"record week 10 of 1989 inside the ring", 8920, "3", "10", "89", {{1, 10}, {21, 52}}},
      {"record week in the year before the newest", 9005, "11", "3", "89", {{6, 44}}},
      {"whole history before the record week", 8920, "12", "29", "89", {{1, 52}}},
      {"record week is the newest week", 8920, "5", "19", "89", {{1, 52}}},
      {"record week older than everything held", 9020, "3", "10", "89", {}},
      {"record date in week 53 counts as slot 52", 9410, "12", "31", "93", {{11, 52}}},
      {"record date in week 53 after a week-53 history", 9353, "12", "31", "93", {{1, 52}}},
  };
  for (const HistoryCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh set and a new Book, so no case sees another's files.
    Fresh();
    book = holdings_test::Book();
    int history = book.History("IBM", c.lastWeek);
    int h = book.Holding("IBM", 1, history);
    book.Lot(h, "1/10/80", 100);
    book.Write(dir.path);
    // Record 1 is the only history written, and the holding is linked to it.
    store::HistoryRecord before = Histories().at(1);
    Run("<Enter>" + SplitKeys(c.month, c.day, c.year, "4", "1"), holdings::RecordStockSplit);
    store::HistoryRecord after = Histories().at(1);
    for (int w = 1; w <= 52; ++w) {
      bool divided = false;
      for (auto [from, to] : c.divided) divided = divided || (w >= from && w <= to);
      // A 4 for 1 split divides high, low and close by 4. Volume is never scaled, and lastWeek
      // never moves.
      double f = divided ? 4 : 1;
      EXPECT_EQ(after.high[w], before.high[w] / f) << "slot " << w;
      EXPECT_EQ(after.low[w], before.low[w] / f) << "slot " << w;
      EXPECT_EQ(after.close[w], before.close[w] / f) << "slot " << w;
      EXPECT_EQ(after.volume[w], before.volume[w]) << "slot " << w;
    }
    EXPECT_EQ(after.lastWeek, c.lastWeek);
  }
}

TEST_F(Corrections, SplitOfAnUntrackedSecurityLeavesTheHistoriesAlone) {
  // The AAA history exists but IBM's holding has no history link, so "stkhis.dat" must come back
  // byte-identical.
  book.History("AAA", 8920);
  int h = book.Holding("IBM", 1);
  book.Lot(h, "1/10/89", 100);
  book.Write(dir.path);
  std::string before = testing_support::ReadFile(dir.File("stkhis.dat"));
  Run("<Enter>" + SplitKeys("6", "15", "89", "2", "1"), holdings::RecordStockSplit);
  EXPECT_EQ(testing_support::ReadFile(dir.File("stkhis.dat")), before);
  EXPECT_EQ(Lots()[1].shares, 200);
}

TEST_F(Corrections, SplitsAndRatesAcrossAGeneratedSet) {
  holdings_test::GenerateDataSet(dir.path, 55, 150);
  holdings_test::UseDataSet(dir.path);
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(k);
    std::string pick = "<Right>" + holdings_test::Downs(k) + "<Enter>";
    // The same pick keys select the holding for both operations. For example, k = 0 gives year
    // "02" and 3 for 2, and k = 1 gives "95" and 2 for 1. The data set is checked for soundness
    // after each run.
    Run(pick + SplitKeys("6", "15", k % 2 ? "95" : "02", k % 3 ? "2" : "3", k % 3 ? "1" : "2"),
        holdings::RecordStockSplit);
    EXPECT_SOUND(dir.path);
    Run(pick + "1.10<Enter>y", holdings::RecordDividendRate);
    EXPECT_SOUND(dir.path);
  }
}

}  // namespace
