// Record numbers and counts are 16-bit: an operation whose records would not
// fit says which file is full and writes nothing. A sale past 32,767 records
// once wrapped the count to -32,536 and ruined the set in silence.
#include "support/book.h"
#include "fixture.h"
#include "holdings/buying.h"
#include "holdings/selling.h"
#include "platform/journal.h"
#include "platform/screen.h"

using holdings_test::NewStockKeys;
using holdings_test::PurchaseKeys;
using holdings_test::SaleKeys;
using testing_support::ReadFile;

namespace {

constexpr int kMostRecords = 32767;  // after the header

struct RecordLimit : holdings_test::HoldingsTest {
  // IBM with two lots of 10 shares, and filler records up to total data records.
  void BookWith(int lotRecords, int holdingRecords) {
    holdings_test::Book book;
    int ibm = book.Holding("IBM", 1);
    book.Lot(ibm, "1/1/90", 10);
    book.Lot(ibm, "1/1/91", 10);
    store::LotRecord filler = book.pursale[1];
    filler.lotLink = 0;
    while (static_cast<int>(book.pursale.size()) <= lotRecords) book.pursale.push_back(filler);
    store::SecurityRecord last = book.portmas[1];
    last.symbol = holdings_test::Symbol("ZZZ");
    last.firstLot = static_cast<int16_t>(lotRecords);
    while (static_cast<int>(book.portmas.size()) <= holdingRecords) book.portmas.push_back(last);
    book.Write(dir.path);
  }
  std::string Files() { return ReadFile(dir.File("portmas.dat")) + ReadFile(dir.File("pursale.dat")); }
  bool SaysFull(const std::string& file) {
    return platform::ScreenText().find("The file " + file + " is full") != std::string::npos;
  }
  void RunOperation(const std::string& keys, void (*operation)()) {
    Run(keys, [&] {
      platform::BeginOperation();
      operation();
      platform::EndOperation();
    });
  }
};

TEST_F(RecordLimit, AFirstInFirstOutSaleCountsEveryLotItDrawsOn) {
  struct Case {
    int lotRecords;
    const char* shares;
    bool fits;
  } const cases[] = {
      {kMostRecords - 1, "15", false},  // two sale records, one place
      {kMostRecords - 1, "5", true},    // one lot, one place
      {kMostRecords - 2, "15", true},   // two and two
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lotRecords) + " " + c.shares);
    Fresh();
    BookWith(c.lotRecords, 2);
    const std::string before = Files();
    RunOperation("<Enter>" + SaleKeys("1/1/95", "100", "1", c.shares) + "n" + (c.fits ? "" : "x"),
                 holdings::SellShares);
    EXPECT_EQ(SaysFull("pursale.dat"), !c.fits);
    if (c.fits) {
      std::vector<store::LotRecord> lots = Lots();
      EXPECT_EQ(store::HeaderCount(lots[0]), c.lotRecords + (c.shares == std::string("15") ? 2 : 1));
      EXPECT_EQ(lots.back().shares, 5);  // the last sale record: 5 from the second lot, or all 5
      EXPECT_EQ(lots.size(), static_cast<size_t>(store::HeaderCount(lots[0]) + 1));
    } else {
      EXPECT_EQ(Files(), before);
    }
  }
}

TEST_F(RecordLimit, APurchaseNeedsRoomForItsLotAndItsHolding) {
  BookWith(kMostRecords, 2);
  std::string before = Files();
  RunOperation("<Enter>x", holdings::BuyExistingSecurity);
  EXPECT_TRUE(SaysFull("pursale.dat"));
  EXPECT_EQ(Files(), before);

  Fresh();
  BookWith(100, kMostRecords);
  before = Files();
  RunOperation(NewStockKeys("AAA", "Alpha") + "x", holdings::BuyNewSecurity);
  EXPECT_TRUE(SaysFull("portmas.dat"));
  EXPECT_EQ(Files(), before);

  Fresh();
  BookWith(100, kMostRecords - 1);
  RunOperation(NewStockKeys("AAA", "Alpha") + PurchaseKeys("1/1/95", "10", "1", "1", "0"), holdings::BuyNewSecurity);
  EXPECT_EQ(store::HeaderCount(Holdings()[0]), kMostRecords);
  EXPECT_EQ(Holdings()[1].symbol, holdings_test::Symbol("AAA"));
}

}  // namespace
