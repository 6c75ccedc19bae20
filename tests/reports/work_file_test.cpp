// The sort area of the reports and of a sale is the program's own: a file of
// the user's named work.dat in the current directory is left as it was, a
// read-only current directory does not stop a report, and a refused sale
// leaves nothing behind. The report period: today as the default end, and a
// typed period offered again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "fixture.h"
#include "holdings/keys.h"
#include "holdings/selling.h"
#include "reports/rankings.h"
#include "support/data_set.h"

namespace reports_test {
namespace {

using holdings_test::Downs;
using holdings_test::SaleKeys;

const std::string kUsersFile = "my own notes, not the program's\n";

struct WorkFileTest : ReportsTest {
  holdings_test::Book b;

  // One holding with a purchase and a sale in 1990 and a dividend payment.
  void WriteSet(const std::string& where) {
    holdings_test::WriteFreshSet(where);
    int h = b.Holding("KO", 1, 0, "Coca Cola");
    int lot = b.Lot(h, "1/1/90", 10, 1000, 1);
    b.Sale(lot, "2/1/90", 4, 500);
    b.portmas[static_cast<size_t>(h)].firstIncome = 1;
    b.Write(where);
    holdings_test::WriteAll(where + "/stkinc.dat",
                            std::vector<store::IncomeRecord>{store::IncomeHeader(1), {holdings_test::Symbol("KO"), 3, 1, 90, 7, 0}});
  }
  void ThreeReports() {
    HoldingsTest::Run(k85To99 + kPrinter + "0<Enter>" + kFirstPortfolio, [&] { reports::TransactionSummary(ctx); });
    HoldingsTest::Run(k85To99 + kPrinter + kFirstPortfolio, [&] { reports::DividendSummary(ctx); });
    HoldingsTest::Run("4<Enter>y" + kPrinter, [&] { reports::PerformanceRankings(ctx); });
  }
};

TEST_F(WorkFileTest, AUsersWorkDatIsLeftAsItWas) {
  WriteSet(dir.path);
  holdings_test::UseDataSet(dir.path);
  testing_support::WriteFile(dir.File("work.dat"), kUsersFile);
  ThreeReports();
  EXPECT_NE(LineWith("2/ 1/90 Sold Coca Cola"), "");
  EXPECT_NE(LineWith("3/ 1/90 KO"), "");
  EXPECT_NE(LineWith("Coca Cola"), "");
  HoldingsTest::Run("<Enter>" + SaleKeys("1/1/92", "100", "0", "5"), holdings::SellShares);
  EXPECT_NEAR(Lots().at(1).balance, 1, 1e-9);
  EXPECT_EQ(testing_support::ReadFile(dir.File("work.dat")), kUsersFile);
}

TEST_F(WorkFileTest, AnOverSellLeavesNothingBehind) {
  WriteSet(dir.path);
  holdings_test::UseDataSet(dir.path);
  HoldingsTest::Run("<Enter>" + SaleKeys("1/1/92", "100", "0", "7") + "x", holdings::SellShares);
  EXPECT_EQ(testing_support::TextAt(14, 12, 52), "YOU HAVE ATTEMPTED TO SELL MORE SHARES THAN YOU HAVE");
  EXPECT_FALSE(WorkFileExists());
}

// A current directory nobody may write to; root writes anywhere but in /proc.
std::string ReadOnlyDirectory(testing_support::TempDir& dir) {
  if (geteuid() == 0) return "/proc";
  std::string locked = dir.File("locked");
  EXPECT_EQ(mkdir(locked.c_str(), 0555), 0);
  return locked;
}

TEST_F(WorkFileTest, AReadOnlyCurrentDirectoryDoesNotStopTheReports) {
  testing_support::TempDir data, top;
  WriteSet(data.path);
  holdings_test::UseDataSet(data.path);
  std::string cwd = ReadOnlyDirectory(top);
  setenv("TALLIMER_PRINTER", dir.File("lpt1.prn").c_str(), 1);
  ASSERT_EQ(chdir(cwd.c_str()), 0);
  ThreeReports();
  HoldingsTest::Run("<Enter>" + SaleKeys("1/1/92", "100", "0", "5"), holdings::SellShares);
  ASSERT_EQ(chdir(dir.path.c_str()), 0);
  unsetenv("TALLIMER_PRINTER");
  EXPECT_NE(LineWith("2/ 1/90 Sold Coca Cola"), "");
  EXPECT_NE(LineWith("3/ 1/90 KO"), "");
  EXPECT_NE(LineWith("Coca Cola"), "");
  EXPECT_EQ(access((cwd + "/work.dat").c_str(), F_OK), -1);
}

// The real program, started in a read-only directory on a data set
// elsewhere: the three reports that sort print, and the run ends well.
TEST(WorkFileProgram, ReportsFromAReadOnlyCurrentDirectory) {
  testing_support::TempDir data, top;
  holdings_test::WriteFreshSet(data.path);
  holdings_test::Book b;
  int h = b.Holding("KO", 1, 0, "Coca Cola");
  b.Sale(b.Lot(h, "1/1/90", 10, 1000, 1), "2/1/90", 4, 500);
  b.Write(data.path);
  std::string cwd = ReadOnlyDirectory(top);
  const std::string period = Period(1, 1, 85, 12, 31, 99);
  const std::string keys = Downs(6) + "<Enter>" + "<Enter>" + period + kPrinter + "0<Enter>" + kFirstPortfolio +
                           Downs(1) + "<Enter>" + period + kPrinter + kFirstPortfolio + Downs(2) + "<Enter>4<Enter>y" +
                           kPrinter + Downs(5) + "<Enter>" + Downs(8) + "<Enter>";
  const std::string printer = data.File("printed.prn");
  auto run = testing_support::RunProgram("tallimer", cwd, keys, {data.path},
                                         {{"TALLIMER_PRINTER", printer}, {"TALLIMER_TODAY", "12/13/26"}});
  EXPECT_EQ(run.status, 0) << run.err;
  std::string printed = testing_support::ReadFile(printer);
  EXPECT_NE(printed.find("SECURITY TRANSACTION SUMMARY"), std::string::npos);
  EXPECT_NE(printed.find("No Dividend Income This Period"), std::string::npos);
  EXPECT_NE(printed.find("SECURITY RANKINGS"), std::string::npos);
}

// Accepting the defaults: from 1/1/85 to today, so what happened since 2000
// is listed.
TEST_F(WorkFileTest, TheDefaultPeriodEndsToday) {
  b.Sale(b.Lot(b.Holding("KO", 1, 0, "Coca Cola"), "3/2/24", 10, 1000), "11/20/26", 4, 500);
  b.Write(dir.path);
  HoldingsTest::Run(Defaults() + kPrinter + "0<Enter>" + kFirstPortfolio, [&] { reports::TransactionSummary(ctx); });
  EXPECT_EQ(LineWith("FOR PERIOD"), B(22) + "FOR PERIOD  1/ 1/85 THRU 12/13/26");
  EXPECT_NE(LineWith("3/ 2/24 Bought Coca Cola"), "");
  EXPECT_NE(LineWith("11/20/26 Sold Coca Cola"), "");
}

// A period typed for one report is what the next report of the run offers.
TEST_F(WorkFileTest, ATypedPeriodIsOfferedAgain) {
  b.Lot(b.Holding("KO", 1, 0, "Coca Cola"), "3/2/24", 10, 1000);
  b.Write(dir.path);
  HoldingsTest::Run(Period(1, 1, 24, 6, 30, 24) + kPrinter + "0<Enter>" + kFirstPortfolio,
                    [&] { reports::TransactionSummary(ctx); });
  ClearPrinted();
  HoldingsTest::Run(Defaults() + kPrinter + "0<Enter>" + kFirstPortfolio, [&] { reports::TransactionSummary(ctx); });
  EXPECT_EQ(LineWith("FOR PERIOD"), B(22) + "FOR PERIOD  1/ 1/24 THRU  6/30/24");
  EXPECT_NE(LineWith("3/ 2/24 Bought Coca Cola"), "");
}

}  // namespace
}  // namespace reports_test
