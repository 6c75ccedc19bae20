// A new user's dividends and other assets, run by the real program from a
// key script: payments for IBM in two portfolios and for KO, 45 assets of
// MAIN entered one by one and paged through, a liability and an asset in the
// other portfolios, an update and a delete; then the files through
// tallimer-check and tallimer-dump.
#include <gtest/gtest.h>

#include <string>

#include "holdings/keys.h"
#include "support/data_set.h"
#include "support/support.h"

using holdings_test::DateKeys;
using holdings_test::Downs;
using holdings_test::Symbol;
using holdings_test::WriteAll;
using testing_support::RunProgram;

namespace {

std::string Item(int n) { return Downs(n - 1) + "<Enter>"; }

// Portfolios MAIN, Growth, Income; IBM in MAIN and Growth, KO in Growth.
void WriteHoldings(const std::string& dir) {
  holdings_test::WriteFreshSet(dir);
  store::PortfolioDirectory d = store::InitialDirectory();
  d.count = 3;
  d.names[2] = holdings_test::Folio("Growth");
  d.names[3] = holdings_test::Folio("Income");
  WriteAll(dir + "/portdir.dat", std::vector{d});
  WriteAll(dir + "/portmas.dat", std::vector<store::SecurityRecord>{
                                     store::SecurityHeader(3),
                                     {Symbol("IBM"), 1, holdings_test::Name("Intl Business Mach"), 1, 0, 0},
                                     {Symbol("IBM"), 2, holdings_test::Name("Intl Business Mach"), 2, 0, 0},
                                     {Symbol("KO"), 2, holdings_test::Name("Coca Cola"), 3, 0, 0}});
  std::vector<store::LotRecord> lots{store::LotHeader(3)};
  for (const char* s : {"IBM", "IBM", "KO"}) lots.push_back({Symbol(s), 1, 10, 89, 1000, 10, 100, 1, 100, 0, 0});
  WriteAll(dir + "/pursale.dat", lots);
}

std::string Payment(const std::string& pick, const std::string& date, const std::string& amount) {
  return Item(4) + pick + DateKeys(date) + amount + "<Enter>y";
}

// Main menu item 5, back to the main menu at the end.
std::string AssetSession() {
  std::string keys = Item(5);
  for (int i = 1; i <= 45; ++i)  // all in MAIN
    keys += Item(1) + "A" + std::to_string(i) + "<Enter>Asset " + std::to_string(i) + "<Enter>" +
            std::to_string(i * 100) + "<Enter>y<Enter>";
  keys += Item(2) + "L-1<Enter>Car loan<Enter>1500<Enter>y" + Item(2);  // in Growth
  keys += Item(1) + "S-1<Enter>Savings<Enter>0<Enter>y" + Item(3);     // in Income
  // Asset 30 heads the second page; its amount becomes 3000.
  keys += Item(3) + "<Enter><Right><Right>" + Downs(9) + "<Enter><Screen><Down><Enter><Enter><Enter>3000<Enter>y";
  // Asset 1 is deleted.
  keys += Item(5) + "<Enter><Enter><Screen>y";
  return keys + Item(7);
}

TEST(IncomeSession, PaymentsAndAssetsEndToEnd) {
  testing_support::TempDir dir;
  WriteHoldings(dir.path);
  const std::string keys = Payment("<Enter><Enter>", "3/15/95", "10") + Payment("<Enter><Down><Enter>", "3/15/95", "20") +
                           Payment("<Enter><Enter>", "1/10/95", "12.50") + Payment("<Down><Enter>", "4/1/95", "7") +
                           AssetSession() + Item(9);
  auto run = RunProgram("tallimer", dir.path, keys, {dir.path});
  ASSERT_EQ(run.status, 0) << run.err << testing_support::LastScreen(run.screens).at(0);
  EXPECT_NE(run.screens.find("First Page                 Asset 39"), std::string::npos) << run.screens;
  EXPECT_NE(run.screens.find("D E L E T E"), std::string::npos);

  auto check = RunProgram("tallimer-check", dir.path, "", {dir.path});
  EXPECT_EQ(check.out,
            "sound: 3 portfolios, 3 holdings, 3 lots, 0 sales, 0 histories, 4 income records, 46 assets, "
            "0 indexes\n");

  auto dump = RunProgram("tallimer-dump", dir.path, "", {dir.path});
  ASSERT_EQ(dump.status, 0) << dump.err;
  const std::string expected[] = {
      R"("firstLot":1,"historyRec":0,"firstIncome":1})",
      R"("firstLot":2,"historyRec":0,"firstIncome":2})",
      R"("firstLot":3,"historyRec":0,"firstIncome":4})",
      R"({"file":"stkinc.dat","record":0,"symbol":"HEADER    ","month":0,"day":0,"year":0,"amount":0,"next":4})",
      R"({"file":"stkinc.dat","record":1,"symbol":"IBM       ","month":3,"day":15,"year":95,"amount":10,"next":3})",
      R"({"file":"stkinc.dat","record":2,"symbol":"IBM       ","month":3,"day":15,"year":95,"amount":20,"next":0})",
      R"({"file":"stkinc.dat","record":3,"symbol":"IBM       ","month":1,"day":10,"year":95,"amount":12.5,"next":0})",
      R"({"file":"stkinc.dat","record":4,"symbol":"KO        ","month":4,"day":1,"year":95,"amount":7,"next":0})",
      R"({"file":"assets.dat","record":1,"account":"A2             ","description":"Asset 2                  ","amount":200,"portfolio":1})",
      R"({"file":"assets.dat","record":29,"account":"A30            ","description":"Asset 30                 ","amount":3000,"portfolio":1})",
      R"({"file":"assets.dat","record":44,"account":"A45            ","description":"Asset 45                 ","amount":4500,"portfolio":1})",
      R"({"file":"assets.dat","record":45,"account":"L-1            ","description":"Car loan                 ","amount":-1500,"portfolio":2})",
      R"({"file":"assets.dat","record":46,"account":"S-1            ","description":"Savings                  ","amount":0,"portfolio":3})",
  };
  for (const std::string& line : expected) EXPECT_NE(dump.out.find(line), std::string::npos) << line;
  EXPECT_EQ(dump.out.find(R"("record":47)"), std::string::npos);
}

}  // namespace
