// The performance rankings and the annualised return behind them.
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/files.h"
#include "reports/rankings.h"
#include "store/file_set.h"

namespace reports_test {
namespace {

struct RankingsTest : ReportsTest {
  holdings_test::Book b;

  // A tracked holding whose newest week is lastWeek, with the closes given.
  int Tracked(const std::string& symbol, int lastWeek, std::vector<std::pair<int, double>> closes, double dividend,
              const std::string& name = "Test Co", int portfolio = 1) {
    int history = b.History(symbol, lastWeek);
    // Clearing every close leaves only the listed weeks non-zero, so any other week reads as
    // empty.
    b.stkhis[static_cast<size_t>(history)].close.fill(0);
    for (auto [week, close] : closes) b.stkhis[static_cast<size_t>(history)].close[static_cast<size_t>(week)] = close;
    int h = b.Holding(symbol, portfolio, history, name);
    // Each tracked holding gets one lot of 10 shares costing 1000, carrying the given dividend.
    b.Lot(h, "1/1/99", 10, 1000, dividend);
    return h;
  }
  // Opens the lot and history files by name with their record sizes, computes one holding's return
  // over the given weeks, and closes both files.
  void Return(int holding, int weeks, double& percent, bool& available) {
    platform::RecordFile pursale, stkhis;
    platform::Reset(pursale, store::FileNames[store::PurSaleDat], store::RecordSize<store::LotRecord>);
    platform::Reset(stkhis, store::FileNames[store::StkHisDat], store::RecordSize<store::HistoryRecord>);
    EXPECT_TRUE(reports::AnnualizedReturn(weeks, b.portmas[static_cast<size_t>(holding)], pursale, stkhis, percent,
                                          available));
    platform::Close(pursale);
    platform::Close(stkhis);
  }
  void Run(const std::string& keys) {
    HoldingsTest::Run(keys, [&] { reports::PerformanceRankings(ctx); });
    EXPECT_FALSE(WorkFileExists());
  }
};

TEST_F(RankingsTest, TheReturnScalesThePriceChangeAndAddsTheDividendYield) {
  int fourWeeks = Tracked("AAA", 9910, {{6, 20}, {10, 21}}, 1);
  int wraps = Tracked("BBB", 10003, {{45, 20}, {3, 21}}, 0);        // week 3 less 10: week 45 of the year before
  int week53 = Tracked("CCC", 9953, {{48, 20}, {52, 21}}, 1);       // 53 counts as 52
  int neverUpdated = Tracked("DDD", 0, {{52, 20}}, 1);
  int tooYoung = Tracked("EEE", 9910, {{10, 21}}, 1);               // start week still empty
  int untracked = b.Holding("FFF", 1);
  b.Lot(untracked, "1/1/99", 10);
  b.Write(dir.path);
  // fourWeeks goes from 20 to 21, a 5% change, scaled by 52 / 4 = 13 to give 65. A dividend of 1
  // on the start close of 20 adds 5, making 70. wraps gains 5% over 10 weeks, scaled by 5.2 to
  // give 26.
  struct Case { int holding, weeks; bool available; double percent; } cases[] = {
      {fourWeeks, 4, true, 70}, {wraps, 10, true, 26}, {week53, 4, true, 70},
      {neverUpdated, 4, false, 0}, {tooYoung, 4, false, 0}, {untracked, 4, false, 0},
  };
  for (const Case& c : cases) {
    // The outputs are preset to values other than the expected ones, so the checks fail unless
    // AnnualizedReturn writes them.
    double percent = -1;
    bool available = !c.available;
    Return(c.holding, c.weeks, percent, available);
    EXPECT_EQ(available, c.available) << c.holding;
    if (c.available) {
      EXPECT_NEAR(percent, c.percent, 1e-9) << c.holding;
    }
  }
}

TEST_F(RankingsTest, RanksEachSymbolOnceBestFirstThenTheUnavailable) {
  SetPortfolios(3);
  Tracked("AAA", 9910, {{6, 20}, {10, 20}}, 1, "Five Percent");    // 5.000
  Tracked("BBB", 9910, {{6, 20}, {10, 21}}, 1, "Seventy");         // 70.000
  int c1 = Tracked("CCC", 9910, {{6, 20}, {10, 19}}, 0, "Falling");  // -65.000
  // CCC is added in portfolios 2 and 3 on the same history record, yet it is ranked once.
  for (int p : {2, 3}) b.Lot(b.Holding("CCC", p, b.portmas[static_cast<size_t>(c1)].historyRec, "Falling"), "1/1/99", 1);
  b.Lot(b.Holding("DDD", 1, 0, "Untracked"), "1/1/99", 10);
  Tracked("EEE", 9910, {{6, 40}, {10, 40}}, 2, "Also Five");        // 5.000: after AAA
  b.Write(dir.path);
  // The keys answer 4 weeks, confirm with y and choose the printer.
  Run("4<Enter>y" + kPrinter);
  const std::string rank = B(14);
  // AAA and EEE tie at 5.000. AAA, which comes first in the file, ranks ahead, and the unavailable
  // holding comes last without a rank.
  EXPECT_EQ(Printed(), Joined({B(11) + "SECURITY RANKINGS FOR PERFORMANCE OVER THE LAST  4 WEEKS", "",
                               B(14) + "Rank   Security Name            Annualized Yield", Dashes(),
                               rank + "  1    " + Name("Seventy") + "     " + "        70.000 %",
                               rank + "  2    " + Name("Five Percent") + "     " + "         5.000 %",
                               rank + "  3    " + Name("Also Five") + "     " + "         5.000 %",
                               rank + "  4    " + Name("Falling") + "     " + "       -65.000 %",
                               B(21) + Name("Untracked") + "     Unavailable", "\f"}));
}

TEST_F(RankingsTest, TheWeeksFieldTakesOneTo51AndBackslashLeaves) {
  Tracked("AAA", 9910, {{6, 20}, {10, 20}}, 1);
  b.Write(dir.path);
  // A backslash leaves at the weeks question, and nothing is printed.
  Run("\\<Enter>");
  EXPECT_EQ(Printed(), "");
  // The keys 0, 52, -1, "ab" and an empty entry are tried before 51. The report prints 4 weeks, so
  // n turns 51 down and the upper-case Y is taken as yes.
  Run("0<Enter>52<Enter>-1<Enter>ab<Enter><Enter>51<Enter>n4<Enter>Y" + kPrinter);
  EXPECT_NE(Printed().find("OVER THE LAST  4 WEEKS"), std::string::npos);
}

TEST_F(RankingsTest, WithEveryReturnUnavailableOnlyThoseAreListed) {
  b.Lot(b.Holding("AAA", 1, 0, "One"), "1/1/99", 10);
  b.Lot(b.Holding("BBB", 1, 0, "Two"), "1/1/99", 10);
  b.Write(dir.path);
  Run("4<Enter>y" + kPrinter);
  std::vector<std::string> lines = PrintedLines();
  // There are seven lines: the title, a blank line, the heading, the dashes, two unavailable rows
  // and the form feed.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[4], B(21) + Name("One") + "     Unavailable");
  EXPECT_EQ(lines[5], B(21) + Name("Two") + "     Unavailable");
}

TEST_F(RankingsTest, AnEmptyFileSaysSo) {
  // The trailing "x" answers the key wait after the empty-file message.
  Run("4<Enter>y" + kPrinter + "x");
  EXPECT_EQ(testing_support::TextAt(29, 13, 23), "Your Portfolio is Empty");
  EXPECT_EQ(Printed(), "");
}

}  // namespace
}  // namespace reports_test
