// Buying more of a held security: the lot at the end of the holding's chain,
// or a new holding at the head of the symbol's group with its history.
#include "support/book.h"
#include "fixture.h"
#include "holdings/buying.h"
#include "platform/screen.h"

using holdings_test::Downs;
using holdings_test::PurchaseKeys;
using holdings_test::Symbol;

namespace {

struct BuyExisting : holdings_test::HoldingsTest {
  holdings_test::Book book;
  // AAPL in portfolios 1 and 3 (history 1), MSFT in 2; three portfolios.
  void ThreeFolios() {
    SetPortfolios(3);
    int history = book.History("AAPL", 8910);
    int a1 = book.Holding("AAPL", 1, history);
    int a3 = book.Holding("AAPL", 3, history);
    int m2 = book.Holding("MSFT", 2);
    book.Lot(a1, "1/2/89", 100);
    book.Lot(a3, "2/2/89", 50);
    book.Lot(a3, "3/2/89", 60);
    book.Lot(m2, "4/2/89", 70);
    book.Write(dir.path);
  }
  std::string Purchase() { return PurchaseKeys("6/1/90", "2010", "10", "40", ".75"); }
};

TEST_F(BuyExisting, OnePortfolioAppendsTheLotToTheChainWithoutAsking) {
  int h = book.Holding("IBM", 1);
  book.Lot(h, "1/2/89", 100);
  book.Lot(h, "1/3/89", 10);
  book.Write(dir.path);
  Run("<Enter>" + Purchase(), holdings::BuyExistingSecurity);
  std::vector<store::LotRecord> lots = Lots();
  ASSERT_EQ(lots.size(), 4u);
  EXPECT_EQ(store::HeaderCount(lots[0]), 3);
  EXPECT_EQ(lots[1].lotLink, 2);
  EXPECT_EQ(lots[2].lotLink, 3);
  EXPECT_EQ(lots[3], (store::LotRecord{Symbol("IBM"), 6, 1, 90, 2010, 10, 40, 0.75, 40, 0, 0}));
  EXPECT_EQ(Holdings().size(), 2u);
  EXPECT_SOUND(dir.path);
}

TEST_F(BuyExisting, AnotherPortfolioHeadsTheGroupWithTheGroupsHistory) {
  ThreeFolios();
  RunUntilOut("<Enter>", holdings::BuyExistingSecurity);
  EXPECT_EQ(testing_support::TextAt(30, 1, 19), "BUY FOR WHICH FOLIO");
  Run("<Enter><Down><Enter>" + Purchase(), holdings::BuyExistingSecurity);
  std::vector<store::SecurityRecord> h = Holdings();
  ASSERT_EQ(h.size(), 5u);
  EXPECT_EQ(store::HeaderCount(h[0]), 4);
  EXPECT_EQ(h[1], (store::SecurityRecord{Symbol("AAPL"), 2, holdings_test::Name("Test Co"), 5, 1, 0}));
  EXPECT_EQ(h[2].portfolio, 1);
  EXPECT_EQ(h[3].portfolio, 3);
  EXPECT_EQ(h[4].symbol, Symbol("MSFT"));
  EXPECT_EQ(h[4].firstLot, 4);
  EXPECT_EQ(Lots().at(5).lotLink, 0);
  EXPECT_SOUND(dir.path);
}

TEST_F(BuyExisting, HeldPortfolioGetsTheLotAfterItsEarlierLots) {
  ThreeFolios();
  Run("<Enter><Down><Down><Enter>" + Purchase(), holdings::BuyExistingSecurity);
  std::vector<store::LotRecord> lots = Lots();
  EXPECT_EQ(lots[2].lotLink, 3);
  EXPECT_EQ(lots[3].lotLink, 5);
  EXPECT_EQ(lots[1].lotLink, 0);  // portfolio 1's holding is untouched
  EXPECT_EQ(Holdings().size(), 4u);
  EXPECT_SOUND(dir.path);
}

TEST_F(BuyExisting, ForeignLastLotIsReportedAndLinkedAllTheSame) {
  int h = book.Holding("IBM", 1);
  book.Lot(h, "1/2/89", 100);
  book.pursale[1].symbol = Symbol("IBX");
  book.Write(dir.path);
  Run("<Enter>" + Purchase(), holdings::BuyExistingSecurity);
  // At the cursor after the form's last question, running on into the next row.
  EXPECT_EQ(testing_support::Row(18).substr(56) + testing_support::Row(19).substr(0, 24),
            "ERROR ON FILE pursale.datDUE TO ticker missmatch");
  EXPECT_EQ(Lots().at(1).lotLink, 2);
}

TEST_F(BuyExisting, EmptyFileOrLeavingWritesNothing) {
  Run("x", holdings::BuyExistingSecurity);  // the empty-file screen
  EXPECT_EQ(Holdings().size(), 1u);
  ThreeFolios();
  Run("<Enter><Enter>\\<Enter>", holdings::BuyExistingSecurity);
  EXPECT_EQ(Lots().size(), 5u);
  EXPECT_EQ(Holdings().size(), 4u);
}

TEST_F(BuyExisting, ManyPurchasesIntoAGeneratedSet) {
  holdings_test::GenerateDataSet(dir.path, 33, 150);
  holdings_test::UseDataSet(dir.path);
  size_t holdings = Holdings().size();
  // Symbol k of page 1 into portfolio f: new holdings where the symbol is not held there.
  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE(k);
    int folio = k % 6;
    Run("<Right>" + Downs(k % 10) + "<Enter>" + Downs(folio) + "<Enter>" + Purchase(),
        holdings::BuyExistingSecurity);
    EXPECT_SOUND(dir.path);
  }
  EXPECT_GE(Holdings().size(), holdings);
}

}  // namespace
