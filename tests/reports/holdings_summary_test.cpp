// The holdings summary and the valuation of a holding it shares with the
// net worth report.
#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/files.h"
#include "reports/valuation.h"
#include "store/file_set.h"

namespace reports_test {
namespace {

struct HoldingsSummaryTest : ReportsTest {
  void Run(const std::string& keys) { HoldingsTest::Run(keys, [&] { reports::HoldingsSummary(ctx); }); }

  // Opens the valuation files, values one holding and closes the files. The files are read from
  // the data set, so b.Write must already have run.
  reports::Valuation Value(int holding, const holdings_test::Book& b) {
    reports::ValuationFiles files;
    reports::OpenValuationFiles(files);
    reports::Valuation v;
    EXPECT_TRUE(reports::ValueHolding(b.portmas[static_cast<size_t>(holding)], files, v));
    reports::CloseValuationFiles(files);
    return v;
  }
};

const std::string kTitle = B(21) + "SUMMARY OF CURRENT PORTFOLIO HOLDINGS";
const std::string kHeading = "Symbol-Security/Portfolio  Shares Held  Av Cost/Sh  Recent Price  Gain/(Loss)";

TEST_F(HoldingsSummaryTest, GroupsBySymbolAndTotalsTheUnrealisedGains) {
  SetPortfolios(2);
  holdings_test::Book b;
  int history = b.History("IBM", 9905);  // close of week 5: 35.00
  b.Lot(b.Holding("IBM", 1, history, "Intl Business Mach"), "1/1/99", 10, 1000);
  b.Lot(b.Holding("IBM", 2, history, "Intl Business Mach"), "1/1/99", 20, 500);
  // 100 shares for 1010.00 with 10.00 commission, 40 sold: 60 at 10.10, priced 10.00.
  b.Sale(b.Lot(b.Holding("KO", 1, 0, "Coca Cola"), "2/1/99", 100, 1010), "3/1/99", 40);
  b.Sale(b.Lot(b.Holding("XX", 1, 0, "Sold Out"), "2/1/99", 10), "3/1/99", 10);
  b.Write(dir.path);
  // This chooses the printer and then both portfolios, MAIN and P2.
  Run(kPrinter + "<Enter><Down><Enter><Space>");
  // IBM in MAIN holds 10 shares at 100.00 against a price of 35.00, a loss of 650. P2 holds 20
  // shares at 25.00, a gain of 200. KO loses 6, so the total is -650 + 200 - 6 = -456, shown in
  // parentheses. XX is sold out and is not listed.
  EXPECT_EQ(Printed(),
            Joined({kTitle, "", kHeading, Dashes(), "", "IBM        Intl Business Mach  ",
                    Folio("MAIN") + "   " + "     10.00" + "  $" + "   100.00" + "  $" + "     35.00" + "  $(" + "     650.00" + ")",
                    Folio("P2") + "   " + "     20.00" + "  $" + "    25.00" + "  $" + "     35.00" + "  $ " + "     200.00",
                    "", "KO         Coca Cola           ",
                    Folio("MAIN") + "   " + "     60.00" + "  $" + "    10.10" + "  $" + "     10.00" + "  $(" + "       6.00" + ")",
                    Dashes(), "Total Unrealized Gain / (Loss)" + B(34) + "$(" + "      456.00" + ")", "\f"}));
}

TEST_F(HoldingsSummaryTest, ValuesAtTheNewestCloseOrTheNewestOpenLot) {
  holdings_test::Book b;
  int h53 = b.History("AAA", 9953), never = b.History("BBB", 0), h1 = b.History("CCC", 10001);
  int week53 = b.Holding("AAA", 1, h53), neverUpdated = b.Holding("BBB", 1, never), week1 = b.Holding("CCC", 1, h1);
  int untracked = b.Holding("DDD", 1), sameDay = b.Holding("EEE", 1);
  for (int h : {week53, neverUpdated, week1}) b.Lot(h, "1/1/99", 10, 1000);
  b.Lot(untracked, "1/1/98", 10, 210);                     // 20.00 a share
  b.Lot(untracked, "6/1/98", 10, 310);                     // 30.00: the newest with shares
  b.Sale(b.Lot(untracked, "9/1/98", 10, 1010), "10/1/98", 10);  // newer, sold out
  b.Lot(sameDay, "5/5/99", 10, 410);                       // 40.00: first of the day
  b.Lot(sameDay, "5/5/99", 10, 510);
  b.Write(dir.path);
  // Cost includes the commission, but a lot's price does not. Untracked's two open lots hold 20
  // shares costing 520, an average of 26.00, and the newer lot gives a price of (310 - 10) / 10 =
  // 30. Same-day's lots give 920 / 20 = 46 as the average and price from the first of the day,
  // (410 - 10) / 10 = 40.
  struct Case { int holding; double price, shares, cost; } cases[] = {
      {week53, 82, 10, 100}, {neverUpdated, 0, 10, 100}, {week1, 31, 10, 100},
      {untracked, 30, 20, 26}, {sameDay, 40, 20, 46},
  };
  for (const Case& c : cases) {
    reports::Valuation v = Value(c.holding, b);
    EXPECT_TRUE(v.hasShares) << c.holding;
    EXPECT_DOUBLE_EQ(v.recentPrice, c.price) << c.holding;
    EXPECT_DOUBLE_EQ(v.sharesHeld, c.shares) << c.holding;
    EXPECT_NEAR(v.averageCost, c.cost, 1e-9) << c.holding;
    // The gain is (price - average cost) × shares. For untracked that is (30 - 26) × 20 = 80.
    EXPECT_NEAR(v.unrealisedGain, (c.price - c.cost) * c.shares, 1e-6) << c.holding;
  }
}

TEST_F(HoldingsSummaryTest, NoSharesLeftGivesTheTitleBlockOnly) {
  holdings_test::Book b;
  // After the sale no shares are left, so no holding row and no total line are printed.
  b.Sale(b.Lot(b.Holding("KO", 1), "2/1/99", 10), "3/1/99", 10);
  b.Write(dir.path);
  Run(kPrinter + kFirstPortfolio);
  EXPECT_EQ(Printed(), Joined({kTitle, "", kHeading, Dashes(), "\f"}));
}

TEST_F(HoldingsSummaryTest, AnEmptyFileSaysSo) {
  // On the screen the message appears, and "x" answers its key wait.
  Run(kScreen + kFirstPortfolio + "x");
  EXPECT_EQ(testing_support::Row(5), B(15) + "Your Portfolio is Empty" + B(42));
}

TEST_F(HoldingsSummaryTest, ATotalOfZeroTakesThePlainMarker) {
  holdings_test::Book b;
  // Untracked: priced at the newest lot's 100.00 less commission, 10.00 a share,
  // which is the average of the two lots' costs with commission.
  int h = b.Holding("KO", 1);
  // Two lots cost 90 and 110, so the average cost is 200 / 20 = 10.00. The price is the same, so
  // the gain is zero.
  b.Lot(h, "2/1/98", 10, 90);
  b.Lot(h, "2/1/99", 10, 110);
  b.Write(dir.path);
  Run(kPrinter + kFirstPortfolio);
  // A zero total takes the plain "$" marker rather than "$(".
  EXPECT_EQ(LineWith("Total"), "Total Unrealized Gain / (Loss)" + B(35) + "$" + "        0.00");
}

TEST_F(HoldingsSummaryTest, AWeekBeyond53EndsTheReportWithAMessage) {
  holdings_test::Book b;
  // The history's week 60 is past 53.
  int history = b.History("KO", 9960);
  b.Lot(b.Holding("KO", 1, history), "2/1/99", 10);
  b.Write(dir.path);
  Run(kPrinter + kFirstPortfolio + "x");
  // The error shows on row 12 of the screen, and the report stops there.
  EXPECT_NE(testing_support::Row(12).find("ERROR ON FILE stkhis.datDUE TO a week out of range"), std::string::npos);
  // The page the damage cut short is ended, so the next print starts on a page of its own.
  EXPECT_EQ(Printed(), Joined({kTitle, "", kHeading, Dashes(), "\f"}));
}

}  // namespace
}  // namespace reports_test
