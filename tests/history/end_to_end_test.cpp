// A new user's run of the real program: two holdings bought, two indexes
// defined, a dozen weeks of prices across the 53-week year end of 1993,
// a backfill, an overwrite, an index deleted and an X-dividend; the
// companion commands then find the set sound.
#include <gtest/gtest.h>

#include "fixture.h"
#include "store/real6.h"

using holdings_test::Downs;
using holdings_test::NewStockKeys;
using holdings_test::PurchaseKeys;
using history_test::ValueKeys;
using history_test::WeekKeys;
using testing_support::RunProgram;
using testing_support::TempDir;

namespace {

std::string Item(int n) { return Downs(n - 1) + "<Enter>"; }

TEST(HistoryEndToEnd, AYearEndOfPricesThroughTheMenus) {
  TempDir dir;
  holdings_test::WriteFreshSet(dir.path);
  // IBM in MAIN, KO in Growth.
  std::string keys = Item(1) + Item(1) + "Growth<Enter>y" + Item(3) + Item(2) + Item(1) +
                     NewStockKeys("ibm", "Intl Business Mach") + Item(1) +
                     PurchaseKeys("1/10/89", "5000", "50", "100", "2.50") + Item(1) + NewStockKeys("ko", "Coca Cola") +
                     Item(2) + PurchaseKeys("3/15/88", "3000", "30", "100", "1.20") + Item(6);
  keys += Item(3);                                                          // the price update menu
  keys += Item(6) + "sp<Enter>S and P 500<Enter>y";                         // define two indexes
  keys += Item(6) + "djia<Enter>Dow Jones<Enter>y";
  keys += Item(1) + WeekKeys("12/17/93") + "y" + ValueKeys("60", "58", "59", "100") +  // IBM, tracked now
          "y" + ValueKeys("40", "38", "39", "200") + "3700<Enter>y" + "460<Enter>y";  // KO, DJIA, SP
  std::string weeks;
  for (int k = 0; k < 11; ++k)
    weeks += ValueKeys(std::to_string(61 + k), std::to_string(59 + k), std::to_string(60 + k), "100");
  keys += Item(3) + "<Enter>" + WeekKeys("12/24/93") + weeks + "\\<Enter>";  // IBM weeks 52 of 93 to 9 of 94
  keys += Item(5) + "<Enter>" + WeekKeys("12/24/93") + "3710<Enter>y3720<Enter>y3730<Enter>y\\<Enter>";
  keys += Item(2) + "<Enter>" + WeekKeys("12/31/93") + ValueKeys("99", "97", "98", "300") + "y";  // overwrite week 53
  keys += Item(7) + "<Down><Enter>y";                                        // delete SP
  keys += Item(8) + "<Enter>" + WeekKeys("1/7/94") + "0.49<Enter>y";         // X-dividend on IBM's week 1
  keys += Item(9) + Item(9);
  auto r = RunProgram("tallimer", dir.path, keys, {dir.path});
  ASSERT_EQ(r.status, 0) << r.err;

  auto check = RunProgram("tallimer-check", dir.path, "", {dir.path});
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_EQ(check.out,
            "sound: 2 portfolios, 2 holdings, 2 lots, 0 sales, 2 histories, 0 income records, 0 assets, 1 indexes\n");
  auto dump = RunProgram("tallimer-dump", dir.path, "", {dir.path});
  EXPECT_EQ(dump.status, 0);
  EXPECT_NE(dump.out.find("\"lastWeek\":9409"), std::string::npos);

  auto his = holdings_test::ReadAll<store::HistoryRecord>(dir.File("stkhis.dat"));
  ASSERT_EQ(his.size(), 3u);
  const store::HistoryRecord& ibm = his[1];
  EXPECT_EQ(ibm.symbol, history_test::Symbol("IBM"));
  EXPECT_EQ(ibm.lastWeek, 9409);
  double f = (62 - 0.49) / 62;  // week 1 of 1994 closed at 62
  EXPECT_EQ(ibm.close[1], store::RoundToReal6(62 * f));
  EXPECT_EQ(ibm.close[52], store::RoundToReal6(98 * f));  // week 53, overwritten
  EXPECT_EQ(ibm.close[51], store::RoundToReal6(60 * f));  // week 52, moved down
  EXPECT_EQ(ibm.close[50], store::RoundToReal6(59 * f));  // week 51
  EXPECT_EQ(ibm.volume[52], 300);
  EXPECT_EQ(ibm.close[2], 63);  // after the X-dividend week
  EXPECT_EQ(ibm.close[9], 70);
  EXPECT_EQ(ibm.close[10], 0);
  EXPECT_EQ(his[2].symbol, history_test::Symbol("KO"));
  EXPECT_EQ(his[2].lastWeek, 9351);
  EXPECT_EQ(his[2].close[51], 39);

  auto idx = holdings_test::ReadAll<store::IndexRecord>(dir.File("index.dat"));
  ASSERT_EQ(idx.size(), 1u);
  EXPECT_EQ(idx[0].symbol, "DJIA");
  EXPECT_EQ(idx[0].lastWeek, 9401);
  EXPECT_EQ(idx[0].close[50], 3700);  // week 51, moved down by week 53
  EXPECT_EQ(idx[0].close[51], 3710);
  EXPECT_EQ(idx[0].close[52], 3720);
  EXPECT_EQ(idx[0].close[1], 3730);
}

}  // namespace
