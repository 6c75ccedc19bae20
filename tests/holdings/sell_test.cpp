// Selling: lots consumed oldest first, one sale record per lot with its share
// of proceeds and commission, the over-sell refusal, the method question, the
// chosen-lots pages, and the work file gone afterwards.
#include "support/book.h"
#include "fixture.h"
#include "holdings/selling.h"
#include "platform/screen.h"
#include "ui/pickers.h"

using holdings_test::Downs;
using holdings_test::SaleKeys;
using holdings_test::Symbol;
using testing_support::TextAt;

namespace {

// The book starts with one IBM holding in portfolio 1. Lots and sales added in a test reach disk
// only at book.Write, so each test calls Write before running the sale.
struct Sell : holdings_test::HoldingsTest {
  holdings_test::Book book;
  int ibm = 0;
  void SetUp() override {
    HoldingsTest::SetUp();
    ibm = book.Holding("IBM", 1);
  }
  // The sale records after the first n records, in file order.
  std::vector<store::LotRecord> SalesFrom(size_t n) {
    std::vector<store::LotRecord> lots = Lots();
    // Adding n + 1 skips the header record as well as the first n records.
    return std::vector<store::LotRecord>(lots.begin() + static_cast<long>(n) + 1, lots.end());
  }
};

TEST_F(Sell, FirstInFirstOutTakesTheOldestLotAndSharesTheProceeds) {
  // The June lot is entered second but dated earlier, so first in, first out takes it first.
  int march = book.Lot(ibm, "3/15/89", 100);
  int june = book.Lot(ibm, "6/1/88", 100);
  book.Write(dir.path);
  // This sells 150 shares for 1500 with commission 30. The June lot gives 100 shares and so takes
  // 1000 and 20; the March lot gives the other 50 and takes 500 and 10, each in proportion to the
  // shares taken.
  Run("<Enter>" + SaleKeys("9/1/90", "1500", "30", "150") + "n", holdings::SellShares);
  std::vector<store::LotRecord> lots = Lots();
  ASSERT_EQ(lots.size(), 5u);
  EXPECT_EQ(store::HeaderCount(lots[0]), 4);
  // Sale records are appended after lots 1 and 2, at 3 and 4, so the header count becomes 4. Each
  // record carries the sale date and links back to its lot.
  EXPECT_EQ(lots[3], (store::LotRecord{Symbol("IBM"), 9, 1, 90, 1000, 20, 100, 0, 0, static_cast<int16_t>(june), 0}));
  EXPECT_EQ(lots[4], (store::LotRecord{Symbol("IBM"), 9, 1, 90, 500, 10, 50, 0, 0, static_cast<int16_t>(march), 0}));
  // Each lot's balance falls by the shares taken, and its saleLink points at its new sale record.
  EXPECT_EQ(lots[static_cast<size_t>(june)].balance, 0);
  EXPECT_EQ(lots[static_cast<size_t>(june)].saleLink, 3);
  EXPECT_EQ(lots[static_cast<size_t>(march)].balance, 50);
  EXPECT_EQ(lots[static_cast<size_t>(march)].saleLink, 4);
  EXPECT_FALSE(WorkFileExists());
  EXPECT_SOUND(dir.path);
}

TEST_F(Sell, OrderOfConsumption) {
  struct Case {
    const char* what;
    std::vector<const char*> dates;  // lots in entry order, 10 shares each
    int firstTaken;                  // 1-based entry number of the lot sold from
  };
  // Every case sells 5 of a 10-share lot, so exactly one sale record follows the lots and the lot
  // drawn on keeps a balance of 5.
  const Case cases[] = {
      {"year 99 before year 05", {"1/1/05", "1/1/99"}, 2},
      {"year 70 is 1970", {"1/1/05", "1/1/70"}, 2},
      {"equal dates in entry order", {"5/5/95", "5/5/95", "5/5/95"}, 1},
      {"month and day count", {"12/1/95", "11/30/95", "11/29/95"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    book = holdings_test::Book();
    ibm = book.Holding("IBM", 1);
    for (const char* d : c.dates) book.Lot(ibm, d, 10);
    book.Write(dir.path);
    Run("<Enter>" + SaleKeys("12/31/32", "100", "0", "5") + "n", holdings::SellShares);  // after every lot
    std::vector<store::LotRecord> lots = Lots();
    // Records 1 to n are the lots, so the single sale record sits at n + 1 and the file holds n +
    // 2 records counting the header.
    size_t sale = c.dates.size() + 1;
    ASSERT_EQ(lots.size(), sale + 1);
    EXPECT_EQ(lots[sale].lotLink, c.firstTaken);
    EXPECT_EQ(lots[static_cast<size_t>(c.firstTaken)].balance, 5);
  }
}

TEST_F(Sell, MethodQuestionOnlyWithSeveralLotsAndSharesLeft) {
  // All shares of several lots, and a holding with one lot with a balance:
  // no question (the keys hold no answer).
  int a = book.Lot(ibm, "1/1/90", 10);
  book.Lot(ibm, "1/1/91", 20);
  book.Sale(a, "2/2/90", 10);
  int other = book.Holding("KO", 1);
  book.Lot(other, "1/1/90", 10);
  book.Lot(other, "1/1/91", 20);
  book.Write(dir.path);
  Run("<Enter>" + SaleKeys("1/1/92", "100", "0", "15"), holdings::SellShares);
  Run("<Down><Enter>" + SaleKeys("1/1/92", "300", "0", "30"), holdings::SellShares);
  std::vector<store::LotRecord> lots = Lots();
  EXPECT_EQ(lots.at(2).balance, 5);
  EXPECT_EQ(lots.at(4).balance, 0);
  EXPECT_EQ(lots.at(5).balance, 0);
  EXPECT_SOUND(dir.path);

  // KO now has no shares, so any quantity is over the balance. RunUntilOut stops at the pause
  // after the refusal.
  RunUntilOut("<Down><Enter>" + SaleKeys("1/1/92", "1", "0", "1"), holdings::SellShares);  // no lot left
  EXPECT_EQ(TextAt(14, 12, 52), "YOU HAVE ATTEMPTED TO SELL MORE SHARES THAN YOU HAVE");
}

TEST_F(Sell, MethodQuestionScreenAndItsKeys) {
  book.Lot(ibm, "1/1/90", 10);
  book.Lot(ibm, "1/1/91", 20);
  book.Write(dir.path);
  // x and q are not Y or N, so the question stays on screen with the cursor after it, at column
  // 69.
  RunUntilOut("<Enter>" + SaleKeys("1/1/92", "100", "0", "5") + "xq", holdings::SellShares);
  EXPECT_EQ(TextAt(13, 20, 55), "Do you wish to select specific shares to be sold (Y/N)?");
  EXPECT_EQ(TextAt(15, 21, 50), "(If no, first in - first out method will be used.)");
  EXPECT_EQ(platform::AttrAt(13, 20), 0x0E);
  EXPECT_EQ(platform::WhereX(), 69);
  RunUntilOut("<Enter>" + SaleKeys("1/1/92", "100", "0", "5") + "Y", holdings::SellShares);
  EXPECT_EQ(TextAt(13, 20, 55), "Are you sure you want to select shares to sell (Y/N)?  ");
  // "Are you sure" answered no: first in, first out after all.
  Run("<Enter>" + SaleKeys("1/1/92", "100", "0", "5") + "yzN", holdings::SellShares);
  EXPECT_EQ(Lots().at(1).balance, 5);
}

TEST_F(Sell, ExactTotalAcceptedOneThousandthMoreRefused) {
  // 33.333 and 66.667 sum to exactly 100.000, so 100 is the whole balance and 100.001 is over it.
  book.Lot(ibm, "1/1/90", 33.333);
  book.Lot(ibm, "1/1/91", 66.667);
  book.Write(dir.path);
  std::string lotsBefore = testing_support::ReadFile(dir.File("pursale.dat"));
  RunUntilOut("<Enter>" + SaleKeys("1/1/92", "100", "0", "100.001"), holdings::SellShares);
  EXPECT_EQ(TextAt(14, 12, 52), "YOU HAVE ATTEMPTED TO SELL MORE SHARES THAN YOU HAVE");
  EXPECT_EQ(TextAt(14, 14, 41), "CURRENT SHARE BALANCE IS:        100.0000");
  EXPECT_EQ(TextAt(27, 16, 25), "PRESS ANY KEY TO CONTINUE");
  // x answers the refusal's pause. The lots file is unchanged and the work file remains with no
  // bytes.
  Run("<Enter>" + SaleKeys("1/1/92", "100", "0", "100.001") + "x", holdings::SellShares);
  EXPECT_EQ(testing_support::ReadFile(dir.File("pursale.dat")), lotsBefore);
  EXPECT_EQ(testing_support::ReadFile(dir.File("work.dat")), "");  // left empty

  // Selling the whole balance asks no method question, since no shares would remain. EXPECT_NEAR
  // allows for rounding in decimal balances.
  Run("<Enter>" + SaleKeys("1/1/92", "100", "0", "100"), holdings::SellShares);
  std::vector<store::LotRecord> lots = Lots();
  EXPECT_NEAR(lots[1].balance, 0, 1e-9);
  EXPECT_NEAR(lots[2].balance, 0, 1e-9);
  EXPECT_FALSE(WorkFileExists());
  EXPECT_SOUND(dir.path);
}

TEST_F(Sell, ZeroSharesAreAskedAgainBeforeAnythingIsWritten) {
  book.Lot(ibm, "1/1/90", 10);
  book.Write(dir.path);
  // The keys pick the holding, then give the date as month, day and year, amount 100, commission 0
  // and shares 0.
  RunUntilOut("<Enter>1<Enter>1<Enter>92<Enter>100<Enter>0<Enter>0<Enter>", holdings::SellShares);
  EXPECT_EQ(platform::WhereX(), 56);  // the shares field is open again
  EXPECT_EQ(platform::WhereY(), 10);
  EXPECT_EQ(Lots().size(), 2u);
  // After the empty entry on the shares field, 4 is taken. Four of the lot's 10 leaves 6, and the
  // sale record holds the 100 typed as amount.
  Run("<Enter>1<Enter>1<Enter>92<Enter>100<Enter>0<Enter><Enter>4<Enter>y", holdings::SellShares);
  EXPECT_EQ(Lots().at(1).balance, 6);
  EXPECT_EQ(Lots().at(2).amount, 100);
  // Not confirmed: the fields show the values typed, and 0 typed over the
  // shown shares is refused as well.
  Run("<Enter>1<Enter>1<Enter>92<Enter>50<Enter>0<Enter>2<Enter>n" +
          std::string("<Enter><Enter><Enter><Enter><Enter>0<Enter>3<Enter>y"),
      holdings::SellShares);
  EXPECT_EQ(Lots().at(1).balance, 3);
}

TEST_F(Sell, FirstInFirstOutStopsAtTheEndOfTheWorkFile) {
  // Only lots of 0.001 or less remain while shares are left to place.
  book.Lot(ibm, "1/1/90", 0.0005);
  book.Lot(ibm, "1/1/91", 0.0008);
  book.Write(dir.path);
  Run("<Enter>" + SaleKeys("1/1/92", "1", "0", ".0012") + "n", holdings::SellShares);
  EXPECT_EQ(Lots().size(), 3u);  // no lot gave up shares
  EXPECT_FALSE(WorkFileExists());
}

TEST_F(Sell, SecondSaleFromALotEndsItsSaleChain) {
  int lot = book.Lot(ibm, "1/1/90", 100);
  book.Sale(lot, "2/1/90", 10);
  book.Write(dir.path);
  // With one lot there is no method question. Each new sale is linked from the end of the lot's
  // chain, giving lot 1 to 2 to 3 to 4 with 0 ending it; 100 - 10 - 20 - 30 leaves 40.
  Run("<Enter>" + SaleKeys("3/1/90", "200", "2", "20"), holdings::SellShares);
  Run("<Enter>" + SaleKeys("4/1/90", "300", "3", "30"), holdings::SellShares);
  std::vector<store::LotRecord> lots = Lots();
  ASSERT_EQ(lots.size(), 5u);
  EXPECT_EQ(lots[1].saleLink, 2);
  EXPECT_EQ(lots[2].saleLink, 3);
  EXPECT_EQ(lots[3].saleLink, 4);
  EXPECT_EQ(lots[4].saleLink, 0);
  EXPECT_EQ(lots[1].balance, 40);
  EXPECT_SOUND(dir.path);
}

TEST_F(Sell, ChosenLotsPagesOfTen) {
  for (int i = 1; i <= 12; ++i) book.Lot(ibm, std::to_string(i) + "/2/89", 100);
  book.Write(dir.path);
  // yy answers the method question and its confirmation, which opens the lot pages.
  std::string start = "<Enter>" + SaleKeys("1/1/92", "500", "0", "50") + "yy";
  RunUntilOut(start, holdings::SellShares);
  EXPECT_EQ(TextAt(30, 1, 29), "Sell By Purchase Date/Bal    ");  // the title buffer holds 25
  // Ten lots fill the first page, two rows apart from row 4 to row 22, with Next Page in the
  // second column.
  EXPECT_EQ(TextAt(24, 4, 25), " 1/ 2/89 Bal=     100.000");
  EXPECT_EQ(TextAt(24, 22, 25), "10/ 2/89 Bal=     100.000");
  EXPECT_EQ(TextAt(51, 4, 13), "Next Page    ");
  EXPECT_EQ(TextAt(6, 25, 69), "Select shares to be sold.  Shares remaining to be sold =       50.000");
  // Right then Enter picks Next Page. The second page holds lots 11 and 12 and Previous Page, two
  // Downs below them, which leads back to the first page.
  RunUntilOut(start + "<Right><Enter>", holdings::SellShares);
  EXPECT_EQ(TextAt(30, 4, 25), "11/ 2/89 Bal=     100.000");
  EXPECT_EQ(TextAt(30, 6, 25), "12/ 2/89 Bal=     100.000");
  EXPECT_EQ(TextAt(30, 8, 13), "Previous Page");
  RunUntilOut(start + "<Right><Enter><Down><Down><Enter>", holdings::SellShares);
  EXPECT_EQ(TextAt(51, 4, 13), "Next Page    ");
  EXPECT_SOUND(dir.path);
}

TEST_F(Sell, ChosenLotScreenAndDefaultQuantity) {
  // A cost of 3000 for 30 shares shows as 100.00 a share.
  int first = book.Lot(ibm, "1/2/89", 30, 3000);
  int second = book.Lot(ibm, "2/2/89", 100, 1500);
  book.Write(dir.path);
  std::string start = "<Enter>" + SaleKeys("1/1/92", "500", "10", "50") + "yy";
  RunUntilOut(start + "<Enter>", holdings::SellShares);
  EXPECT_EQ(testing_support::Row(6).substr(0, 57), std::string(21, ' ') + "Share Lot Purchased On       1/ 2/89");
  EXPECT_EQ(testing_support::Row(7).substr(0, 57), std::string(21, ' ') + "Shares Purchased              30.000");
  EXPECT_EQ(testing_support::Row(8).substr(0, 57), std::string(21, ' ') + "Original Cost Per Share       100.00");
  EXPECT_EQ(testing_support::Row(9).substr(0, 57), std::string(21, ' ') + "Unsold Shares Remaining       30.000");
  EXPECT_EQ(TextAt(8, 15, 46), "Enter the number of shares sold from this lot ");
  EXPECT_EQ(TextAt(8, 19, 63), "Default value is maximum shares which can be sold from this lot");
  EXPECT_EQ(TextAt(8, 20, 47), "Total shares remaining to be sold =      50.000");
  EXPECT_EQ(platform::AttrAt(8, 20), 0x0A);
  // The default is the smaller of the lot's 30 unsold shares and the 50 still to sell.
  EXPECT_EQ(TextAt(53, 14, 12), "      30.000");  // the maximum, shown

  // Return takes the whole first lot (30 < 50), then the rest (20 < 100) of the second.
  Run(start + "<Enter><Enter>y<Down><Enter><Enter>y", holdings::SellShares);
  std::vector<store::LotRecord> lots = Lots();
  ASSERT_EQ(lots.size(), 5u);
  EXPECT_EQ(lots[3].lotLink, first);
  EXPECT_EQ(lots[3].shares, 30);
  // 30 of the 50 shares take 30/50 of the 500 and of the 10, which gives 300 and 6.
  EXPECT_EQ(lots[3].amount, 300);
  EXPECT_EQ(lots[3].commission, 6);
  EXPECT_EQ(lots[4].lotLink, second);
  EXPECT_EQ(lots[4].shares, 20);
  EXPECT_EQ(lots[static_cast<size_t>(second)].balance, 80);
  EXPECT_FALSE(WorkFileExists());
  EXPECT_SOUND(dir.path);
}

TEST_F(Sell, ChosenLotRefusalsRecordNothing) {
  book.Lot(ibm, "1/2/89", 30);
  int second = book.Lot(ibm, "2/2/89", 100);
  book.Write(dir.path);
  // Above the maximum: asked again; "\", 0 and "n" record nothing for the lot.
  Run("<Enter>" + SaleKeys("1/1/92", "500", "10", "50") + "yy" + "<Enter>31<Enter>\\<Enter>" +
          "<Enter>0<Enter>" + "<Enter>10<Enter>n" + "<Down><Enter>50<Enter>y",
      holdings::SellShares);
  std::vector<store::LotRecord> lots = Lots();
  // Only the second lot's 50 shares were recorded, as one sale record at 3; the first lot keeps
  // all 30.
  ASSERT_EQ(lots.size(), 4u);
  EXPECT_EQ(lots[3].lotLink, second);
  EXPECT_EQ(lots[1].balance, 30);
  EXPECT_SOUND(dir.path);
}

TEST_F(Sell, OtherPortfoliosHoldingsAreNotDrawnOn) {
  // Each portfolio holds its own IBM holding with one lot: lot 1 in portfolio 1, and lot 2, the
  // older, in portfolio 2.
  SetPortfolios(2);
  book = holdings_test::Book();
  int one = book.Holding("IBM", 1);
  int two = book.Holding("IBM", 2);
  book.Lot(one, "1/1/90", 10);
  book.Lot(two, "1/1/89", 10);
  book.Write(dir.path);
  RunUntilOut("<Enter><Down>", holdings::SellShares);
  EXPECT_EQ(TextAt(30, 1, 17), "Which Portfolio ?");
  // Down picks portfolio 2, so the 4 shares come from lot 2 alone.
  Run("<Enter><Down><Enter>" + SaleKeys("1/1/92", "10", "0", "4"), holdings::SellShares);
  EXPECT_EQ(Lots().at(2).balance, 6);
  RunUntilOut("<Enter><Down><Enter>" + SaleKeys("1/1/92", "10", "0", "7"), holdings::SellShares);
  // Seven is refused against 6, the balance of portfolio 2 alone, not the 16 of both.
  EXPECT_EQ(TextAt(14, 14, 41), "CURRENT SHARE BALANCE IS:          6.0000");
}

TEST_F(Sell, LeavingTheFormWritesNothing) {
  book.Lot(ibm, "1/1/90", 10);
  book.Write(dir.path);
  for (const char* keys : {"<Enter>\\<Enter>", "<Enter>1<Enter>1<Enter>92<Enter>5<Enter>1<Enter>\\<Enter>",
                           "<Enter>1<Enter>1<Enter>92<Enter>5<Enter>1<Enter>2<Enter>\\"}) {
    SCOPED_TRACE(keys);
    Run(keys, holdings::SellShares);
    EXPECT_EQ(Lots().size(), 2u);
    EXPECT_FALSE(WorkFileExists());
  }
}

TEST_F(Sell, ManySalesFromAGeneratedSet) {
  holdings_test::GenerateDataSet(dir.path, 44, 150);
  holdings_test::UseDataSet(dir.path);
  for (int k = 0; k < 15; ++k) {
    SCOPED_TRACE(k);
    // Symbol k of page 1, its first portfolio, one share, first in first out.
    testing_support::StartScreen(Downs(k % 10) + "<Enter>");
    int firstLot = 0, historyRec = 0, firstIncome = 0, recNo = 0, groupSize = 0;
    std::string symbol, name;
    // Given the same picking keys as the sale, PickSecurity reports the holding's first lot and
    // group size, from which the keys the sale will need are built.
    ui::PickSecurity(firstLot, historyRec, firstIncome, recNo, groupSize, symbol, name, "x");
    // A group larger than one gets an extra Return for the portfolio question, which takes the
    // first.
    std::string portfolioKeys = groupSize > 1 ? "<Enter>" : "";
    double total = 0;
    std::vector<store::LotRecord> lots = Lots();
    int withBalance = 0;
    // Follows lotLink from the first lot until 0, counting the lots with a balance and summing
    // their balances.
    for (int at = firstLot; at != 0; at = lots[static_cast<size_t>(at)].lotLink) {
      if (lots[static_cast<size_t>(at)].balance > 0) ++withBalance;
      total += lots[static_cast<size_t>(at)].balance;
    }
    std::string keys = Downs(k % 10) + "<Enter>" + portfolioKeys + SaleKeys("6/6/06", "100", "1", "1");
    // Under one share the sale is refused and x answers its pause. With several lots holding a
    // balance and more than one share, the method question is answered n. Exactly one share takes
    // everything, so nothing more is asked.
    if (total < 1) keys += "x";
    else if (withBalance > 1 && total > 1) keys += "n";
    Run(keys, holdings::SellShares);
    EXPECT_SOUND(dir.path);
  }
}

}  // namespace
