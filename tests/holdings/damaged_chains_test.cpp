// A looped chain in "pursale.dat" ends each operation that walks it with a
// message and a key wait, instead of walking for ever.
#include <functional>

#include "book.h"
#include "fixture.h"
#include "holdings/buying.h"
#include "holdings/corrections.h"
#include "holdings/selling.h"
#include "platform/screen.h"

using holdings_test::PurchaseKeys;
using holdings_test::SaleKeys;

namespace {

struct DamagedChains : holdings_test::HoldingsTest {};

struct Case {
  const char* what;
  bool saleChain;  // loop the sale chain of the first lot instead of the lot chain
  std::function<void()> operation;
  std::string keys;  // up to the message; one more key ends it
};

TEST_F(DamagedChains, LoopedChainsEndTheOperation) {
  const Case cases[] = {
      {"buying more", false, holdings::BuyExistingSecurity, "<Enter>" + PurchaseKeys("1/1/95", "10", "1", "1", "0")},
      {"selling", false, holdings::SellShares, "<Enter>" + SaleKeys("1/1/95", "10", "1", "1")},
      {"selling from a lot whose sales loop", true, holdings::SellShares,
       "<Enter>" + SaleKeys("1/1/95", "10", "1", "1") + "n"},
      {"a dividend rate", false, holdings::RecordDividendRate, "<Enter>1<Enter>y"},
      {"a split", false, holdings::RecordStockSplit, "<Enter>6<Enter>1<Enter>95<Enter>2<Enter>1<Enter>y"},
      {"a split over looped sales", true, holdings::RecordStockSplit,
       "<Enter>6<Enter>1<Enter>95<Enter>2<Enter>1<Enter>y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    holdings_test::Book book;
    int h = book.Holding("IBM", 1);
    int first = book.Lot(h, "1/1/90", 100);
    int second = book.Lot(h, "1/1/91", 100);
    int sale = book.Sale(first, "1/1/92", 10);
    if (c.saleChain)
      book.pursale[static_cast<size_t>(sale)].saleLink = static_cast<int16_t>(sale);
    else
      book.pursale[static_cast<size_t>(second)].lotLink = static_cast<int16_t>(first);
    book.Write(dir.path);
    RunUntilOut(c.keys, c.operation);
    EXPECT_NE(platform::ScreenText().find("ERROR ON FILE pursale.datDUE TO a looped chain"), std::string::npos);
    EXPECT_EQ(testing_support::TextAt(27, 25, 25), "Press Any Key To Continue");
    Run(c.keys + "x", c.operation);
    EXPECT_FALSE(WorkFileExists());
  }
}

}  // namespace
