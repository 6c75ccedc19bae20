// A damaged "pursale.dat" (a chain that loops, a link outside the file, a lot
// of another symbol in a chain, a wrong record count) ends each operation
// that meets it with a message and a key wait: no endless walk, no I/O error,
// and, as each runs inside an operation as the menu runs it, no byte written.
#include <functional>

#include "support/book.h"
#include "fixture.h"
#include "holdings/buying.h"
#include "holdings/corrections.h"
#include "holdings/selling.h"
#include "platform/journal.h"
#include "platform/screen.h"

using holdings_test::PurchaseKeys;
using holdings_test::SaleKeys;
using testing_support::ReadFile;

namespace {

struct DamagedChains : holdings_test::HoldingsTest {
  std::string Files() { return ReadFile(dir.File("portmas.dat")) + ReadFile(dir.File("pursale.dat")); }
};

const char* const kSaleThenFifo = "<Enter>1<Enter>1<Enter>95<Enter>10<Enter>1<Enter>150<Enter>yn";

enum Damage { LoopedLots, LoopedSales, LinkOutside, OtherSymbol, WrongCount };

struct Operation {
  const char* what;
  std::function<void()> run;
  std::string keys;  // up to the message; one more key ends it
};

TEST_F(DamagedChains, EndTheOperationWithAMessageAndWriteNothing) {
  const Operation operations[] = {
      {"buying more", holdings::BuyExistingSecurity, "<Enter>" + PurchaseKeys("1/1/95", "10", "1", "1", "0")},
      {"selling first in first out", holdings::SellShares, "<Enter>" + SaleKeys("1/1/95", "10", "1", "150")},
      {"a dividend rate", holdings::RecordDividendRate, "<Enter>1<Enter>y"},
      {"a split", holdings::RecordStockSplit, "<Enter>6<Enter>1<Enter>95<Enter>2<Enter>1<Enter>y"},
  };
  struct Case {
    Damage damage;
    const char* message;
    const char* only;  // the one operation that meets it; "" for all
    const char* keys;  // in place of the operation's, when the problem shows earlier
  } const cases[] = {
      {LoopedLots, "ERROR ON FILE pursale.datDUE TO a looped chain", "", ""},
      {LinkOutside, "ERROR ON FILE pursale.datDUE TO a link out of range", "", ""},
      {LoopedSales, "ERROR ON FILE pursale.datDUE TO a looped chain", "a split", ""},
      {LoopedSales, "ERROR ON FILE pursale.datDUE TO a looped chain", "selling first in first out", kSaleThenFifo},
      {OtherSymbol, "ERROR ON FILE pursale.datDUE TO ticker missmatch", "a dividend rate", ""},
      {OtherSymbol, "ERROR ON FILE pursale.datDUE TO ticker missmatch", "a split", ""},
      {WrongCount, "ERROR ON FILE pursale.datDUE TO a wrong record count", "buying more", "<Enter>"},
  };
  for (const Case& c : cases) {
    for (const Operation& op : operations) {
      if (*c.only && std::string(c.only) != op.what) continue;
      SCOPED_TRACE(std::string(op.what) + " / " + c.message);
      Fresh();
      holdings_test::Book book;
      int h = book.Holding("IBM", 1);
      int first = book.Lot(h, "1/1/90", 100);
      int second = book.Lot(h, "1/1/91", 100);
      int sale = book.Sale(first, "1/1/92", 10);
      int other = book.Holding("KO", 1);
      int foreign = book.Lot(other, "1/1/90", 5);
      auto& records = book.pursale;
      switch (c.damage) {
        case LoopedLots: records[static_cast<size_t>(second)].lotLink = static_cast<int16_t>(first); break;
        case LoopedSales: records[static_cast<size_t>(sale)].saleLink = static_cast<int16_t>(sale); break;
        case LinkOutside: records[static_cast<size_t>(second)].lotLink = 9999; break;
        case OtherSymbol: records[static_cast<size_t>(second)].lotLink = static_cast<int16_t>(foreign); break;
        case WrongCount: break;
      }
      book.Write(dir.path);
      if (c.damage == WrongCount) {  // the header counts 1 of the 5 records
        std::string bytes = ReadFile(dir.File("pursale.dat"));
        bytes[47] = 1;
        bytes[48] = 0;
        testing_support::WriteFile(dir.File("pursale.dat"), bytes);
      }
      const std::string before = Files();
      const std::string keys = *c.keys ? c.keys : op.keys;
      RunUntilOut(keys, [&] {
        platform::BeginOperation();
        op.run();
      });
      platform::AbandonOperation();
      EXPECT_NE(platform::ScreenText().find(c.message), std::string::npos) << platform::ScreenText();
      testing_support::StartScreen(keys + "x");
      platform::BeginOperation();
      op.run();
      platform::EndOperation();
      holdings::CloseSessionFiles();
      EXPECT_EQ(platform::headless::KeysLeft(), 0);
      EXPECT_EQ(Files(), before);
      EXPECT_FALSE(WorkFileExists());
    }
  }
}

}  // namespace
