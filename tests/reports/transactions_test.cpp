// The security transaction summary: its lines, order, classes and totals.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "fixture.h"
#include "reports/transactions.h"

namespace reports_test {
namespace {

// Every test here runs the summary through this wrapper, so each run, including refused or
// abandoned ones, is also checked for leaving no work file behind.
struct TransactionsTest : ReportsTest {
  void Run(const std::string& keys) {
    HoldingsTest::Run(keys, [&] { reports::TransactionSummary(ctx); });
    EXPECT_FALSE(WorkFileExists());
  }
};

// Worked figures: 100 shares for 1010 with 10 commission gives 10.00 a share; 40 sold for 605 less
// 5 gives 600 proceeds at 15.00; cost sold is 1010 × 40 / 100 = 404, so the gain is 196; net
// invested is 1010 − 600 = 410.
TEST_F(TransactionsTest, PrintsAPurchaseAndASaleWithTheGainClassed) {
  holdings_test::Book b;
  int h = b.Holding("IBM", 1, 0, "Intl Business Mach");
  int lot = b.Lot(h, "1/10/99", 100, 1010);
  b.Sale(lot, "2/15/0", 40, 605);
  b.Write(dir.path);
  // The 12 answers the long-term question; 1/10/99 to 2/15/00 is 13 whole months, so the gain is
  // classed long term.
  Run(kAllYears + kPrinter + "12<Enter>" + kFirstPortfolio);
  // The name is padded to 20 characters, and each detail line is indented by 10 spaces.
  const std::string name = "Intl Business Mach  ", folio = Folio("MAIN"), in = B(10);
  EXPECT_EQ(Printed(), Joined({B(25) + "SECURITY TRANSACTION SUMMARY",
                               "",
                               B(22) + "FOR PERIOD  1/ 1/70 THRU 12/31/69",
                               Dashes(),
                               " 1/10/99 Bought " + name + " For " + folio,
                               in + "Shares Purchased:             100.00",
                               in + "Price Per Share:       $" + "       10.00",
                               in + "Commission Paid:       $" + "       10.00",
                               in + "Total Cost:" + B(13) + B(12) + "$" + "     1010.00",
                               "",
                               " 2/15/ 0 Sold " + name + " From " + folio,
                               in + "Shares Sold:                   40.00",
                               in + "Price Per Share        $" + "       15.00",
                               in + "Sales Commission       $" + "        5.00",
                               in + "Net Proceeds:          $" + "      600.00",
                               in + "Cost Of Shares Sold:   $" + "      404.00",
                               in + "Purchase Date:  1/10/99 = Long Term Gain (Loss)    $       196.00",
                               "",
                               "SUMMARY",
                               "",
                               in + "Cash Received          $      600.00",
                               in + "Cash Invested          $     1010.00",
                               in + "Net Invested" + B(12) + B(12) + "$" + "      410.00",
                               in + "Total Long Term Gain (Loss)" + B(24) + "$       196.00",
                               in + "Total Short Term Gain (Loss)" + B(23) + "$         0.00",
                               "\f"}));
}

// 3/15/88 to 3/14/89 falls a day short of a whole 12th month, so it counts 11; the last case
// counts −1188 = −99 × 12 because year 69 is read as 2069 and year 70 as 1970.
TEST(MonthsHeld, CountsWholeMonthsAcrossTheCentury) {
  struct Case { int bm, bd, by, sm, sd, sy, months; } cases[] = {
      {3, 15, 88, 3, 15, 89, 12}, {3, 15, 88, 3, 14, 89, 11}, {12, 15, 99, 1, 20, 1, 13},
      {12, 31, 99, 1, 1, 0, 0},   {6, 1, 32, 6, 1, 33, 12}, {6, 1, 69, 6, 1, 70, -1188},
  };
  // On failure, the buy date is streamed to show which case broke.
  for (const Case& c : cases)
    EXPECT_EQ(reports::MonthsHeld(c.bm, c.bd, c.by, c.sm, c.sd, c.sy), c.months) << c.bm << "/" << c.bd << "/" << c.by;
}

// The typed months are the long-term period: exactly 12 months held with a period of 12 is long
// term, 11 is short, and a period of 0 prints an unclassed net gain.
TEST_F(TransactionsTest, ClassesBySaleAgainstTheLongTermPeriod) {
  // Bought 12/15/99, sold 1/20/01: 13 months. 3/15/88 to 3/14/89: 11 months.
  struct Case { const char* bought; const char* sold; const char* months; const char* label; } cases[] = {
      {"12/15/99", "1/20/1", "12", "= Long Term Gain (Loss)"},
      {"3/15/88", "3/15/89", "12", "= Long Term Gain (Loss)"},
      {"3/15/88", "3/14/89", "12", "= Short Term Gain (Loss)"},
      {"3/15/88", "3/14/89", "0", "Net Gain (Loss)"},
  };
  for (const Case& c : cases) {
    // Fresh and ClearPrinted reset the data and the printed text, so that LineWith sees only this
    // case's report.
    Fresh();
    ClearPrinted();
    holdings_test::Book b;
    b.Sale(b.Lot(b.Holding("KO", 1), c.bought, 10), c.sold, 5);
    b.Write(dir.path);
    Run(kAllYears + kPrinter + c.months + "<Enter>" + kFirstPortfolio);
    EXPECT_NE(LineWith("Purchase Date:").find(c.label), std::string::npos) << c.bought << " " << c.sold;
  }
}

// 1/1/90 to 6/1/90 is 5 months, so the sale is short term with a period of 12.
TEST_F(TransactionsTest, AZeroGainIsALossAndZeroClassTotalsAreNot) {
  holdings_test::Book b;
  // 10 shares for 1000; 5 sold for 505 less 5 commission: exactly the cost.
  b.Sale(b.Lot(b.Holding("KO", 1), "1/1/90", 10, 1000), "6/1/90", 5, 505);
  b.Write(dir.path);
  Run(kAllYears + kPrinter + "12<Enter>" + kFirstPortfolio);
  // A gain of exactly zero is printed in the bracketed loss form.
  EXPECT_EQ(LineWith("Purchase Date:"), B(10) + "Purchase Date:  1/ 1/90 = Short Term Gain (Loss)   $(        0.00)");
  // Class totals of zero print without brackets in both classes.
  EXPECT_EQ(LineWith("Total Long"), B(10) + "Total Long Term Gain (Loss)" + B(24) + "$         0.00");
  EXPECT_EQ(LineWith("Total Short"), B(10) + "Total Short Term Gain (Loss)" + B(23) + "$         0.00");

  ClearPrinted();
  // With the same data and a period of 0, the net total takes the bracketed form of a single zero
  // gain.
  Run(kAllYears + kPrinter + "0<Enter>" + kFirstPortfolio);
  EXPECT_EQ(LineWith("Total Net"), B(10) + "Total Net Gain (Loss)" + B(30) + "$(        0.00)");
}

// Transactions from all holdings are merged by date, with year 0 placed after 99; on the same day,
// KO's lot, made first, comes before XX's.
TEST_F(TransactionsTest, MergesInDateOrderWithYearsAfter99Last) {
  holdings_test::Book b;
  int ko = b.Holding("KO", 1, 0, "Coca");
  int xx = b.Holding("XX", 1, 0, "Xerxes");
  b.Sale(b.Lot(ko, "1/1/0", 10), "3/3/0", 1);  // 00 after 99
  b.Lot(xx, "12/31/99", 10);
  b.Lot(xx, "1/1/0", 10);                       // same day as KO's lot: after it
  b.Lot(ko, "5/5/98", 10);                      // outside the period
  b.Write(dir.path);
  // The period runs from 1/1/99 to 3/3/00, so only the 5/5/98 lot falls outside it.
  Run(Period(1, 1, 99, 3, 3, 0) + kPrinter + "0<Enter>" + kFirstPortfolio);
  std::vector<std::string> heads;
  // A heading line has slashes at columns 2 and 5; its first 22 characters hold the date, the
  // action and the padded name.
  for (const std::string& l : PrintedLines())
    if (l.size() > 8 && l[2] == '/' && l[5] == '/') heads.push_back(l.substr(0, 22));
  EXPECT_EQ(heads, (std::vector<std::string>{"12/31/99 Bought Xerxes", " 1/ 1/ 0 Bought Coca  ",
                                             " 1/ 1/ 0 Bought Xerxes", " 3/ 3/ 0 Sold Coca    "}));
}

// The only lot is in portfolio 2 and only the first portfolio is chosen, so the report is just its
// title block, the no-transactions line and a form feed.
TEST_F(TransactionsTest, OnlyChosenPortfoliosAndNoTransactionsSaysSo) {
  SetPortfolios(2);
  holdings_test::Book b;
  b.Lot(b.Holding("KO", 2), "1/1/90", 10);
  b.Write(dir.path);
  Run(k85To99 + kPrinter + "0<Enter>" + kFirstPortfolio);
  EXPECT_EQ(Printed(), Joined({B(25) + "SECURITY TRANSACTION SUMMARY", "",
                               B(22) + "FOR PERIOD  1/ 1/85 THRU 12/31/99", Dashes(),
                               "No Transactions During This Period", "\f"}));
}

// An empty answer, letters and a fraction come before 6; whatever the question makes of them, the
// report must still go on to print the purchase.
TEST_F(TransactionsTest, LongTermQuestionTakesOnlyAWholeNumber) {
  holdings_test::Book b;
  b.Lot(b.Holding("KO", 1), "1/1/90", 10);
  b.Write(dir.path);
  Run(k85To99 + kPrinter + "<Enter>ab<Enter>1.5<Enter>6<Enter>" + kFirstPortfolio);
  EXPECT_NE(Printed().find("Bought"), std::string::npos);
}

// Two runs are abandoned, one at the period and one at the portfolio choice; nothing is printed,
// and Run also checks that no work file is left.
TEST_F(TransactionsTest, LeavingThePeriodOrChoosingNoPortfolioWritesNothing) {
  holdings_test::Book b;
  b.Lot(b.Holding("KO", 1), "1/1/90", 10);
  b.Write(dir.path);
  Run("n\\<Enter>");
  Run(k85To99 + kPrinter + "0<Enter><Space>");
  EXPECT_EQ(Printed(), "");
}

TEST_F(TransactionsTest, AScreenReportPagesAt24Lines) {
  holdings_test::Book b;
  int h = b.Holding("KO", 1, 0, "Coca");
  for (int i = 1; i <= 4; ++i) b.Lot(h, "1/" + std::to_string(i) + "/90", 10);
  b.Write(dir.path);
  // Title block 4, then purchases of 7 lines: the fourth does not fit (4 + 3 x 7 + 5 > 24).
  testing_support::StartScreen(k85To99 + kScreen + "0<Enter>" + kFirstPortfolio + "<Screen>x");
  // The keys end on the second page's continue prompt, so the report throws OutOfKeys instead of
  // returning.
  EXPECT_THROW(reports::TransactionSummary(ctx), platform::headless::OutOfKeys);
  // Out of keys at the second page's end: the last purchase on a cleared page.
  EXPECT_EQ(testing_support::Row(1).substr(0, 53), B(25) + "SECURITY TRANSACTION SUMMARY");
  // Row 5 is the first row after the four-row title block of the cleared page.
  EXPECT_EQ(testing_support::Row(5).substr(0, 22), " 1/ 4/90 Bought Coca  ");
  // The summary follows on the same page as the last purchase.
  EXPECT_EQ(testing_support::Row(11).substr(0, 7), "SUMMARY");
  EXPECT_EQ(testing_support::TextAt(27, 25, 25), "Press Any Key To Continue");
}

TEST_F(TransactionsTest, ADamagedSaleChainEndsTheReportWithAMessage) {
  holdings_test::Book b;
  int lot = b.Lot(b.Holding("KO", 1), "1/1/90", 10);
  int sale = b.Sale(lot, "2/1/90", 1);
  // A sale whose link points to itself would revisit the same record if the chain were followed.
  b.pursale[static_cast<size_t>(sale)].saleLink = static_cast<int16_t>(sale);  // loops on itself
  b.Write(dir.path);
  Run(k85To99 + kPrinter + "0<Enter>" + kFirstPortfolio + "x");
  // The damaged-file message is on the screen and nothing reached the printer; the trailing x key
  // dismisses the message.
  EXPECT_NE(testing_support::Row(12).find("ERROR ON FILE pursale.datDUE TO a looped chain"), std::string::npos);
  EXPECT_EQ(Printed(), "");
}

}  // namespace
}  // namespace reports_test
