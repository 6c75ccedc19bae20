// Entries that cannot be true are refused and asked again: a purchase of no
// shares or with a commission above its cost, figures beyond their bounds,
// and a sale of shares not yet bought on its date.
#include "support/book.h"
#include "fixture.h"
#include "holdings/buying.h"
#include "holdings/corrections.h"
#include "holdings/selling.h"
#include "platform/headless/headless.h"
#include "platform/screen.h"

using holdings_test::DateKeys;
using holdings_test::SaleKeys;
using holdings_test::Symbol;
using testing_support::Row;

namespace {

struct Impossible : holdings_test::HoldingsTest {
  holdings_test::Book book;
  int ibm = 0;
  void SetUp() override {
    HoldingsTest::SetUp();
    ibm = book.Holding("IBM", 1);
  }
};

TEST_F(Impossible, PurchaseFieldsRefusedAndAskedAgain) {
  struct Case {
    const char* what;
    std::string refused;  // the form's keys up to and including the refused field
    std::string rest;     // the field again and the rest of the form, confirmed
    const char* reason;
  };
  const std::string date = DateKeys("6/1/90");
  const Case cases[] = {
      {"no shares", date + "100<Enter>5<Enter>0<Enter>", "10<Enter>1<Enter>y", "at least 0.001 shares"},
      {"too few shares", date + "100<Enter>5<Enter>.0009<Enter>", "10<Enter>1<Enter>y", "at least 0.001 shares"},
      {"commission above cost", date + "100<Enter>100.01<Enter>", "5<Enter>10<Enter>1<Enter>y",
       "commission cannot be more than the total cost"},
      {"day past the month's end", "2<Enter>31<Enter>", "1<Enter>90<Enter>100<Enter>5<Enter>10<Enter>1<Enter>y",
       "2/31 is not a date"},
      {"cost beyond its bound", DateKeys("6/1/90").substr(0) + "1e13<Enter>", "100<Enter>5<Enter>10<Enter>1<Enter>y",
       "Too large"},
      {"shares beyond their bound", date + "100<Enter>5<Enter>1e15<Enter>", "10<Enter>1<Enter>y", "Too large"},
      {"dividend rate beyond its bound", date + "100<Enter>5<Enter>10<Enter>1.7e38<Enter>", "1<Enter>y",
       "Too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    book = holdings_test::Book();
    ibm = book.Holding("IBM", 1);
    book.Lot(ibm, "1/2/89", 100);
    book.Write(dir.path);
    RunUntilOut("<Enter>" + c.refused, holdings::BuyExistingSecurity);
    EXPECT_NE(Row(23).find(c.reason), std::string::npos) << Row(23);
    EXPECT_FALSE(platform::headless::Tones().empty());
    Run("<Enter>" + c.refused + c.rest, holdings::BuyExistingSecurity);
    std::vector<store::LotRecord> lots = Lots();
    ASSERT_EQ(lots.size(), 3u);
    int16_t month = c.refused.rfind("2<Enter>31", 0) == 0 ? 2 : 6;
    EXPECT_EQ(lots[2], (store::LotRecord{Symbol("IBM"), month, 1, 90, 100, 5, 10, 1, 10, 0, 0}));
    EXPECT_SOUND(dir.path);
  }
}

TEST_F(Impossible, CommissionEqualToTheCostIsTaken) {
  book.Lot(ibm, "1/2/89", 100);
  book.Write(dir.path);
  Run("<Enter>" + holdings_test::PurchaseKeys("6/1/90", "25", "25", ".001", "0"), holdings::BuyExistingSecurity);
  ASSERT_EQ(Lots().size(), 3u);
  EXPECT_EQ(Lots()[2].commission, 25);
  EXPECT_SOUND(dir.path);
}

// The only lot was bought after the date sold: the shares held then are
// shown and the form is asked again with the values typed.
TEST_F(Impossible, SaleBeforeTheOnlyPurchaseIsAskedAgain) {
  int lot = book.Lot(ibm, "1/21/25", 5);
  book.Write(dir.path);
  std::string sale = "<Enter>" + SaleKeys("1/1/24", "100", "1", "5");
  RunUntilOut(sale, holdings::SellShares);
  EXPECT_NE(Row(14).find("SHARES HELD ON  1/ 1/24 AND STILL UNSOLD:"), std::string::npos) << Row(14);
  EXPECT_NE(Row(14).find("0.0000"), std::string::npos) << Row(14);
  EXPECT_EQ(Lots().size(), 2u);
  // Any key, then the date again (2/1/25) and Return keeps the rest.
  Run(sale + "x" + DateKeys("2/1/25") + "<Enter><Enter><Enter>y", holdings::SellShares);
  std::vector<store::LotRecord> lots = Lots();
  ASSERT_EQ(lots.size(), 3u);
  EXPECT_EQ(lots[2], (store::LotRecord{Symbol("IBM"), 2, 1, 25, 100, 1, 5, 0, 0, static_cast<int16_t>(lot), 0}));
  EXPECT_EQ(lots[static_cast<size_t>(lot)].balance, 0);
  EXPECT_FALSE(WorkFileExists());
  EXPECT_SOUND(dir.path);
  // "\" in the form asked again leaves with nothing written.
  Fresh();
  book.Write(dir.path);
  Run(sale + "x\\<Enter>", holdings::SellShares);
  EXPECT_EQ(Lots().size(), 2u);
}

TEST_F(Impossible, SaleDrawsOnlyOnLotsBoughtByItsDate) {
  int old = book.Lot(ibm, "1/1/90", 10);
  int later = book.Lot(ibm, "1/1/96", 10);
  book.Write(dir.path);
  // Only one lot held on the date: first in, first out without the question.
  Run("<Enter>" + SaleKeys("6/1/95", "100", "0", "4"), holdings::SellShares);
  std::vector<store::LotRecord> lots = Lots();
  ASSERT_EQ(lots.size(), 4u);
  EXPECT_EQ(lots[3].lotLink, old);
  EXPECT_EQ(lots[static_cast<size_t>(old)].balance, 6);
  EXPECT_EQ(lots[static_cast<size_t>(later)].balance, 10);
  // More than that lot holds: 6 shares held on the date.
  RunUntilOut("<Enter>" + SaleKeys("6/1/95", "100", "0", "7"), holdings::SellShares);
  EXPECT_NE(Row(14).find("SHARES HELD ON  6/ 1/95 AND STILL UNSOLD:          6.0000"), std::string::npos) << Row(14);
  EXPECT_EQ(Lots().size(), 4u);
  // A lot bought on the date sold counts.
  Run("<Enter>" + SaleKeys("1/1/96", "100", "0", "16"), holdings::SellShares);
  lots = Lots();
  ASSERT_EQ(lots.size(), 6u);
  EXPECT_EQ(lots[static_cast<size_t>(later)].balance, 0);
  EXPECT_SOUND(dir.path);
}

TEST_F(Impossible, ChosenLotsListOnlyLotsBoughtByTheDateSold) {
  book.Lot(ibm, "1/1/90", 10);
  book.Lot(ibm, "1/1/96", 10);
  book.Lot(ibm, "1/1/91", 10);
  book.Write(dir.path);
  RunUntilOut("<Enter>" + SaleKeys("6/1/95", "100", "0", "5") + "yy", holdings::SellShares);
  std::string screen;
  for (int y = 1; y <= 25; ++y) screen += Row(y) + "\n";
  EXPECT_NE(screen.find(" 1/ 1/90 Bal=      10.000"), std::string::npos) << screen;
  EXPECT_NE(screen.find(" 1/ 1/91 Bal=      10.000"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("1/ 1/96"), std::string::npos) << screen;
}

TEST_F(Impossible, SplitRatiosBeyondTheBoundAreRefused) {
  book.Lot(ibm, "1/2/89", 100);
  book.Write(dir.path);
  // "1e38 for 1": refused in the field; then 2 for 1.
  std::string keys = "<Enter>" + DateKeys("6/15/89") + "1e38<Enter>";
  RunUntilOut(keys, holdings::RecordStockSplit);
  EXPECT_NE(Row(23).find("Too large"), std::string::npos) << Row(23);
  Run(keys + "2<Enter>1<Enter>y", holdings::RecordStockSplit);
  EXPECT_EQ(Lots()[1].shares, 200);
  EXPECT_SOUND(dir.path);
  // 1 for 20000 cannot be typed; 1 for 10000 is taken, 0.5 for 10000 is not.
  keys = "<Enter>" + DateKeys("6/15/89") + "0.5<Enter>10000<Enter>y";
  RunUntilOut(keys, holdings::RecordStockSplit);
  EXPECT_NE(Row(23).find("at most 10000 for 1 and at least 1 for 10000"), std::string::npos) << Row(23);
  EXPECT_EQ(Lots()[1].shares, 200);
}

TEST_F(Impossible, RepeatedSplitsStopBeforeALotLeavesItsBound) {
  book.Lot(ibm, "1/2/89", 1e11);
  book.Write(dir.path);
  std::string split = "<Enter>" + DateKeys("6/15/89") + "10000<Enter>1<Enter>y";
  Run(split + "x", holdings::RecordStockSplit);
  EXPECT_NE(Row(10).find("This split would restate"), std::string::npos) << Row(10);
  EXPECT_EQ(Lots()[1].shares, 1e11);
  EXPECT_SOUND(dir.path);
}

TEST_F(Impossible, AReverseSplitStopsBeforeAPriceLeavesItsBound) {
  Fresh();
  book = holdings_test::Book();
  int history = book.History("IBM", 8920);
  book.stkhis[static_cast<size_t>(history)].close[10] = 5e6;
  ibm = book.Holding("IBM", 1, history);
  book.Lot(ibm, "1/2/89", 100);
  book.Write(dir.path);
  // 1 for 10 would make the close $50 million a share.
  Run("<Enter>" + DateKeys("6/15/89") + "1<Enter>10<Enter>y" + "x", holdings::RecordStockSplit);
  EXPECT_NE(Row(10).find("This split would restate"), std::string::npos) << Row(10);
  EXPECT_EQ(Histories()[1].close[10], 5e6);
  EXPECT_EQ(Lots()[1].shares, 100);
  // 1 for 2 keeps it within: $10 million.
  Run("<Enter>" + DateKeys("6/15/89") + "1<Enter>2<Enter>y", holdings::RecordStockSplit);
  EXPECT_EQ(Histories()[1].close[10], 1e7);
  EXPECT_EQ(Lots()[1].shares, 50);
  EXPECT_SOUND(dir.path);
}

TEST_F(Impossible, DividendRateBeyondItsBoundIsRefused) {
  book.Lot(ibm, "1/2/89", 100);
  book.Write(dir.path);
  RunUntilOut("<Enter>1.7e38<Enter>", holdings::RecordDividendRate);
  EXPECT_NE(Row(23).find("Too large"), std::string::npos) << Row(23);
  Run("<Enter>1.7e38<Enter>2.5<Enter>y", holdings::RecordDividendRate);
  EXPECT_EQ(Lots()[1].dividend, 2.5);
  EXPECT_SOUND(dir.path);
}

}  // namespace
