// The dividend income summary: payments in date order, the chosen
// portfolios only, the page that ends with the last payment, no payments.
#include <gtest/gtest.h>

#include "fixture.h"

namespace reports_test {
namespace {

// The income vector starts with a header record at index 0, so each payment's record number is its
// index from 1 up. That leaves 0 free to mean "no payment" in firstIncome and "end of chain" in
// next.
struct DividendsTest : ReportsTest {
  holdings_test::Book b;
  std::vector<store::IncomeRecord> stkinc{store::IncomeHeader(0)};

  // A payment appended to the holding's chain.
  void Pay(int holding, int m, int d, int y, double amount) {
    // This is a reference, so setting firstIncome changes the book's own record, and WriteSet
    // later writes that record to portmas.
    store::SecurityRecord& h = b.portmas[static_cast<size_t>(holding)];
    stkinc.push_back({h.symbol, static_cast<int16_t>(m), static_cast<int16_t>(d), static_cast<int16_t>(y), amount, 0});
    // The new record's number is its index, which holds only while nothing but the header comes
    // before the payments.
    int16_t rec = static_cast<int16_t>(stkinc.size() - 1);
    if (h.firstIncome == 0) {
      h.firstIncome = rec;
    } else {
      // Walking to the tail keeps each holding's chain in the order of the Pay calls. In the first
      // test KO's payments are records 1 and 7: the first call sets firstIncome to 1, and the
      // second walks from 1 and sets stkinc[1].next to 7.
      size_t at = static_cast<size_t>(h.firstIncome);
      while (stkinc[at].next != 0) at = static_cast<size_t>(stkinc[at].next);
      stkinc[at].next = rec;
    }
  }
  // Pay changes links in the book, so every Pay must come before this call. The header count is
  // the number of payments, which excludes the header itself.
  void WriteSet() {
    b.Write(dir.path);
    store::SetHeaderCount(stkinc[0], static_cast<int>(stkinc.size() - 1));
    holdings_test::WriteAll(dir.File("stkinc.dat"), stkinc);
  }
  void Run(const std::string& keys) {
    // The report must leave no work file behind, even after it has sorted the payments.
    HoldingsTest::Run(keys, [&] { reports::DividendSummary(ctx); });
    EXPECT_FALSE(WorkFileExists());
  }
};

const std::string kHeading = "  Date    Symbol     Security Name        Portfolio                  Dividend";

TEST_F(DividendsTest, ListsThePeriodsPaymentsInDateOrderWithTheTotal) {
  SetPortfolios(2);
  int ibm1 = b.Holding("IBM", 1, 0, "Intl Business Mach");
  int ibm2 = b.Holding("IBM", 2, 0, "Intl Business Mach");
  int ko = b.Holding("KO", 1, 0, "Coca Cola");
  for (int h : {ibm1, ibm2, ko}) b.Lot(h, "1/1/90", 10);
  Pay(ko, 3, 1, 0, 12.5);      // same day as IBM's second payment: after it (file order)
  Pay(ibm1, 12, 31, 99, 40);   // first day of the period
  Pay(ibm1, 3, 1, 0, 41.25);
  Pay(ibm2, 6, 1, 99, 999);    // portfolio not chosen
  Pay(ibm1, 6, 30, 0, 7);      // last day
  Pay(ibm1, 7, 1, 0, 1000);    // after the period
  Pay(ko, 12, 30, 99, 1000);   // before it
  WriteSet();
  // Both ends of the period count, so 12/31/99 and 6/30/00 appear while 12/30/99 and 7/1/00 do
  // not. With portfolio P2 not chosen, the total is 40 + 41.25 + 12.50 + 7 = 100.75.
  Run(Period(12, 31, 99, 6, 30, 0) + kPrinter + kFirstPortfolio);
  const std::string ibm = "IBM        Intl Business Mach   " + Folio("MAIN") + " $";
  const std::string coke = "KO         Coca Cola            " + Folio("MAIN") + " $";
  EXPECT_EQ(Printed(), Joined({B(12) + "DIVIDEND INCOME SUMMARY FOR PERIOD 12/31/99 -  6/30/ 0", "", kHeading, Dashes(),
                               " 12/31/99 " + ibm + "     40.00",
                               "  3/ 1/ 0 " + ibm + "     41.25",
                               "  3/ 1/ 0 " + coke + "     12.50",
                               "  6/30/ 0 " + ibm + "      7.00",
                               Dashes(),
                               " Total Dividend This Period:" + B(38) + "$" + "      100.75",
                               "\f"}));
}

TEST_F(DividendsTest, APageFilledByTheLastPaymentLeavesTheTotalToTheNext) {
  int h = b.Holding("KO", 1, 0, "Coca Cola");
  b.Lot(h, "1/1/90", 10);
  for (int i = 1; i <= 19; ++i) Pay(h, 1, i, 90, 1);  // rows 5 to 23: the counter reaches 23
  WriteSet();
  // The report goes to the screen, and "x" answers the first page's key wait. The script then runs
  // out at the next wait.
  testing_support::StartScreen(k85To99 + kScreen + kFirstPortfolio + "<Screen>x");
  // Running out of keys is how the test stops the report at its second page.
  EXPECT_THROW(reports::DividendSummary(ctx), platform::headless::OutOfKeys);
  EXPECT_EQ(testing_support::Row(3).substr(0, 77), kHeading);
  // The second page repeats the heading and holds only the closing dashes and the total of 19
  // payments of 1.00.
  EXPECT_EQ(testing_support::Row(5), Dashes() + " ");
  EXPECT_EQ(testing_support::Row(6).substr(0, 68), " Total Dividend This Period:" + B(38) + "$ ");
  EXPECT_EQ(testing_support::Row(6).substr(66, 13), "$       19.00");
  EXPECT_EQ(testing_support::TextAt(27, 25, 25), "Press Any Key To Continue");
}

TEST_F(DividendsTest, NoPaymentsSaySoWithoutATotalOrAFormFeed) {
  int h = b.Holding("KO", 1, 0, "Coca Cola");
  b.Lot(h, "1/1/90", 10);
  // The only payment falls on 1/1/80, before the period that starts 1/1/85.
  Pay(h, 1, 1, 80, 5);
  WriteSet();
  Run(k85To99 + kPrinter + kFirstPortfolio);
  EXPECT_EQ(Printed(), Joined({B(12) + "DIVIDEND INCOME SUMMARY FOR PERIOD  1/ 1/85 - 12/31/99", "", kHeading, Dashes(),
                               B(15) + "No Dividend Income This Period"}));
}

TEST_F(DividendsTest, ADamagedIncomeLinkEndsTheReportWithAMessage) {
  int h = b.Holding("KO", 1, 0, "Coca Cola");
  b.Lot(h, "1/1/90", 10);
  Pay(h, 1, 1, 90, 5);
  // Record 7 does not exist, because the file holds the header and one payment.
  stkinc[1].next = 7;  // beyond the file
  WriteSet();
  // The trailing "x" answers the key wait after the error message.
  Run(k85To99 + kPrinter + kFirstPortfolio + "x");
  EXPECT_NE(testing_support::Row(12).find("ERROR ON FILE stkinc.datDUE TO a link out of range"), std::string::npos);
  // The report ends on the bad link, and nothing reaches the printer file.
  EXPECT_EQ(Printed(), "");
}

}  // namespace
}  // namespace reports_test
