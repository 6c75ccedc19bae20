// A new user's first session, run by the real program from a key script on
// a freshly initialised database: portfolios, purchases, sales both ways, a
// split and a dividend rate; then the files through tallimer-check and
// tallimer-dump.
#include <gtest/gtest.h>

#include <string>

#include "support/data_set.h"
#include "keys.h"
#include "support/support.h"

using holdings_test::Downs;
using holdings_test::NewStockKeys;
using holdings_test::PurchaseKeys;
using holdings_test::SaleKeys;
using testing_support::RunProgram;

namespace {

std::string Item(int n) { return Downs(n - 1) + "<Enter>"; }

// Main menu item 1: three portfolios after "MAIN".
const std::string kPortfolios = Item(1) + Item(1) + "Growth<Enter>y" + Item(1) + "Income<Enter>y" + Item(1) +
                                "Retirement<Enter>y" + Item(3);

// Main menu item 2. Portfolios: 1 MAIN, 2 Growth, 3 Income, 4 Retirement.
// Symbols in order: IBM, KO, XYZ Pr.
const std::string kSecurities =
    Item(2) +
    // Five holdings; IBM and KO each in two portfolios.
    Item(1) + NewStockKeys("ibm", "Intl Business Mach") + Item(2) + PurchaseKeys("1/10/89", "5000", "50", "100", "2.50") +
    Item(1) + NewStockKeys("ko", "Coca Cola") + Item(3) + PurchaseKeys("3/15/88", "3000", "30", "100", "1.20") +
    Item(1) + NewStockKeys("xyz pr", "XYZ Preferred") + Item(1) + PurchaseKeys("6/1/95", "2500", "25", "100", "2") +
    Item(2) + Item(1) + Item(4) + PurchaseKeys("2/1/90", "2200", "20", "50", "2.50") +
    Item(2) + Item(2) + Item(2) + PurchaseKeys("5/5/05", "4000", "40", "80", "1.20") +
    // A second lot of IBM in Growth and of KO in Income.
    Item(2) + Item(1) + Item(2) + PurchaseKeys("7/7/91", "3000", "30", "60", "2.50") +
    Item(2) + Item(2) + Item(3) + PurchaseKeys("9/9/99", "1500", "15", "30", "1.20") +
    // IBM in Growth (second of its group, after Retirement), first in first out.
    Item(3) + Item(1) + Item(2) + SaleKeys("8/1/96", "9000", "45", "120") + "n" +
    // KO in Income (second of its group, after Growth), from chosen lots:
    // all 30 of 9/9/99, then 80 of 3/15/88.
    Item(3) + Item(2) + Item(2) + SaleKeys("10/1/06", "5500", "55", "110") + "yy" + "<Screen>" + Item(2) +
    "<Enter>y" + Item(1) + "<Enter>y" +
    // IBM 2 for 1 on 6/15/97; KO's dividend rate.
    Item(5) + Item(1) + "6<Enter>15<Enter>97<Enter>2<Enter>1<Enter>y" + Item(4) + Item(2) + "1.75<Enter>y" + Item(6);

TEST(FirstSession, PortfoliosPurchasesSalesSplitAndDividend) {
  testing_support::TempDir dir;
  holdings_test::WriteFreshSet(dir.path);
  auto run = RunProgram("tallimer", dir.path, kPortfolios + kSecurities + Item(9), {dir.path});
  ASSERT_EQ(run.status, 0) << run.err << testing_support::LastScreen(run.screens).at(0);
  EXPECT_NE(run.screens.find("Sell By Purchase Date/Bal "), std::string::npos);
  EXPECT_NE(run.screens.find(" 3/15/88 Bal=     100.000"), std::string::npos);

  auto check = RunProgram("tallimer-check", dir.path, "", {dir.path});
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_EQ(check.out,
            "sound: 4 portfolios, 5 holdings, 7 lots, 4 sales, 0 histories, 0 income records, 0 assets, "
            "0 indexes\n");

  auto dump = RunProgram("tallimer-dump", dir.path, "", {dir.path});
  ASSERT_EQ(dump.status, 0) << dump.err;
  const std::string expected[] = {
      R"({"file":"portdir.dat","record":0,"names":["MAIN                     ","Growth                   ",)"
      R"("Income                   ","Retirement               ",)",
      // Holdings in symbol order; the later purchases head their groups.
      R"({"file":"portmas.dat","record":0,"symbol":"HEADER    ","portfolio":0,"name":"HEADER RECORD      ","firstLot":5,)",
      R"({"file":"portmas.dat","record":1,"symbol":"IBM       ","portfolio":4,"name":"Intl Business Mach  ","firstLot":4,"historyRec":0,"firstIncome":0})",
      R"({"file":"portmas.dat","record":2,"symbol":"IBM       ","portfolio":2,"name":"Intl Business Mach  ","firstLot":1,"historyRec":0,"firstIncome":0})",
      R"({"file":"portmas.dat","record":3,"symbol":"KO        ","portfolio":2,"name":"Coca Cola           ","firstLot":5,"historyRec":0,"firstIncome":0})",
      R"({"file":"portmas.dat","record":4,"symbol":"KO        ","portfolio":3,"name":"Coca Cola           ","firstLot":2,"historyRec":0,"firstIncome":0})",
      R"({"file":"portmas.dat","record":5,"symbol":"XYZ Pr    ","portfolio":1,"name":"XYZ Preferred       ","firstLot":3,"historyRec":0,"firstIncome":0})",
      // IBM in Growth: 100 bought 1/10/89, split to 200, all sold (100 then, 200 now).
      R"({"file":"pursale.dat","record":1,"symbol":"IBM       ","month":1,"day":10,"year":89,"amount":5000,"commission":50,"shares":200,"dividend":1.25,"balance":0,"lotLink":6,"saleLink":8})",
      // The first in, first out sale: 100 of 120 from the first lot, 20 from the second.
      R"({"file":"pursale.dat","record":8,"symbol":"IBM       ","month":8,"day":1,"year":96,"amount":7500,"commission":37.5,"shares":200,"dividend":0,"balance":0,"lotLink":1,"saleLink":0})",
      R"({"file":"pursale.dat","record":9,"symbol":"IBM       ","month":8,"day":1,"year":96,"amount":1500,"commission":7.5,"shares":40,"dividend":0,"balance":0,"lotLink":6,"saleLink":0})",
      // The chosen lots: 30 from 9/9/99 first, then 80 from 3/15/88.
      R"({"file":"pursale.dat","record":10,"symbol":"KO        ","month":10,"day":1,"year":6,"amount":1500,"commission":15,"shares":30,"dividend":0,"balance":0,"lotLink":7,"saleLink":0})",
      R"({"file":"pursale.dat","record":11,"symbol":"KO        ","month":10,"day":1,"year":6,"amount":4000,"commission":40,"shares":80,"dividend":0,"balance":0,"lotLink":2,"saleLink":0})",
      R"({"file":"pursale.dat","record":2,"symbol":"KO        ","month":3,"day":15,"year":88,"amount":3000,"commission":30,"shares":100,"dividend":1.75,"balance":20,"lotLink":7,"saleLink":11})",
  };
  for (const std::string& line : expected) EXPECT_NE(dump.out.find(line), std::string::npos) << line << "\n" << dump.out;
}

}  // namespace
