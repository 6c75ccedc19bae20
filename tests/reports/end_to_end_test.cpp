// A new user's reports, run by the real program from one key script: a data
// set of two portfolios, a year of prices, sales across 99 and 00, dividends,
// assets and a liability; all five reports to the printer file, then to the
// screen, paged through. Both outputs are compared byte for byte with the
// files in expected/ (the screen as the screen log shows each page).
#include <gtest/gtest.h>

#include <cstdlib>

#include "fixture.h"
#include "holdings/keys.h"
#include "support/data_set.h"

namespace reports_test {
namespace {

using holdings_test::Downs;

void WriteDataSet(const std::string& dir) {
  holdings_test::WriteFreshSet(dir);
  store::PortfolioDirectory d = store::InitialDirectory();
  d.count = 2;
  d.names[2] = Folio("Growth");
  holdings_test::WriteAll(dir + "/portdir.dat", std::vector{d});
  holdings_test::Book b;
  int ibmHistory = b.History("IBM", 10005);  // a year of closes to week 5 of 2000
  int xonHistory = b.History("XON", 0);      // never updated
  int ibmMain = b.Holding("IBM", 1, ibmHistory, "Intl Business Mach");
  int ibmGrowth = b.Holding("IBM", 2, ibmHistory, "Intl Business Mach");
  int ko = b.Holding("KO", 1, 0, "Coca Cola");
  int xon = b.Holding("XON", 2, xonHistory, "Exxon");
  b.Sale(b.Lot(ibmMain, "3/15/99", 100, 5010, 4.4), "1/20/0", 40, 2400);
  b.Lot(ibmMain, "8/2/99", 20, 1210, 4.4);
  b.Lot(ibmGrowth, "6/1/99", 50, 2010, 4.4);
  int koLot = b.Lot(ko, "12/15/99", 200, 8010, 0.9);
  b.Sale(koLot, "2/1/0", 50, 2005);
  b.Sale(koLot, "12/15/0", 25, 1005);
  b.Lot(xon, "1/5/0", 10, 510, 3);
  b.Write(dir);
  std::vector<store::IncomeRecord> stkinc{store::IncomeHeader(4)};
  stkinc.push_back({Symbol("IBM"), 3, 10, 99, 25, 2});
  stkinc.push_back({Symbol("IBM"), 6, 10, 99, 25, 3});
  stkinc.push_back({Symbol("IBM"), 12, 10, 99, 25, 0});
  stkinc.push_back({Symbol("KO"), 4, 1, 0, 45, 0});
  holdings_test::WriteAll(dir + "/stkinc.dat", stkinc);
  std::vector<store::SecurityRecord> portmas = holdings_test::ReadAll<store::SecurityRecord>(dir + "/portmas.dat");
  portmas[static_cast<size_t>(ibmMain)].firstIncome = 1;
  portmas[static_cast<size_t>(ko)].firstIncome = 4;
  holdings_test::WriteAll(dir + "/portmas.dat", portmas);
  std::vector<store::AssetRecord> assets{store::AssetHeader(3)};
  assets.push_back({"SAV-1          ", "Savings account          ", 5000, 1});
  assets.push_back({"CAR-9          ", "Car loan                 ", -3000, 1});
  assets.push_back({"BRK-2          ", "Brokerage cash           ", 1200, 2});
  holdings_test::WriteAll(dir + "/assets.dat", assets);
}

const std::string kBoth = "<Enter><Down><Enter><Space>";

std::string Pages(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "<Screen>k";
  return keys;
}

// The five reports from the reports menu; pages = the key waits of each on the screen.
std::string FiveReports(const std::string& destination, const int pages[5]) {
  const std::string period = Period(1, 1, 99, 12, 31, 0);
  return "<Enter>" + period + destination + "12<Enter>" + kBoth + Pages(pages[0]) +
         Downs(1) + "<Enter>" + period + destination + kBoth + Pages(pages[1]) +
         Downs(2) + "<Enter>4<Enter>y" + destination + Pages(pages[2]) +
         Downs(3) + "<Enter>" + destination + kBoth + Pages(pages[3]) +
         Downs(4) + "<Enter>" + destination + kBoth + Pages(pages[4]);
}

TEST(ReportsSession, AllFiveReportsToThePrinterAndTheScreen) {
  testing_support::TempDir dir;
  WriteDataSet(dir.path);
  const int none[5] = {0, 0, 0, 0, 0};
  const int screenPages[5] = {4, 1, 1, 1, 2};
  const std::string keys = Downs(6) + "<Enter>" + FiveReports(kPrinter, none) + FiveReports(kScreen, screenPages) +
                           Downs(5) + "<Enter>" + Downs(8) + "<Enter>";
  const std::string printer = dir.File("printed.prn");
  auto run = testing_support::RunProgram("tallimer", dir.path, keys, {dir.path}, {{"TALLIMER_PRINTER", printer}});
  ASSERT_EQ(run.status, 0) << run.err << run.screens.substr(run.screens.size() > 4000 ? run.screens.size() - 4000 : 0);
  const std::string expected = std::string(TALLIMER_SOURCE_DIR) + "/tests/reports/expected/";
  if (std::getenv("TALLIMER_WRITE_EXPECTED")) {
    testing_support::WriteFile(expected + "printer.prn", testing_support::ReadFile(printer));
    testing_support::WriteFile(expected + "screens.log", run.screens);
  }
  EXPECT_EQ(testing_support::ReadFile(printer), testing_support::ReadFile(expected + "printer.prn"));
  EXPECT_EQ(run.screens, testing_support::ReadFile(expected + "screens.log"));
  EXPECT_EQ(access(dir.File("work.dat").c_str(), F_OK), -1);

  auto check = testing_support::RunProgram("tallimer-check", dir.path, "", {dir.path});
  EXPECT_EQ(check.status, 0) << check.out;
}

}  // namespace
}  // namespace reports_test
