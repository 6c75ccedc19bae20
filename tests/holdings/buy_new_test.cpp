// Buying a new security: the screens, the symbol rule, the place of the new
// holding in symbol order, the lot, and every way of leaving without a write.
#include "fixture.h"
#include "holdings/buying.h"
#include "platform/screen.h"

using holdings_test::Name;
using holdings_test::NewStockKeys;
using holdings_test::PurchaseKeys;
using holdings_test::Symbol;
using testing_support::TextAt;

namespace {

// Helper that types the new-stock keys, then the portfolio-picker keys (left empty when the picker
// does not appear, which is with fewer than two portfolios), then one fixed purchase: 1/10/89, a
// cost of 1025, a commission of 25, 100 shares and a dividend of .5.
struct BuyNew : holdings_test::HoldingsTest {
  void Buy(const std::string& symbol, const std::string& name, const std::string& portfolioKeys = "") {
    Run(NewStockKeys(symbol, name) + portfolioKeys + PurchaseKeys("1/10/89", "1025", "25", "100", ".5"),
        holdings::BuyNewSecurity);
  }
};

// Both files start with only their header record at index 0, whose HeaderCount gives the number of
// records after it.
TEST_F(BuyNew, FirstSecurityOfAnEmptyDatabase) {
  Run(NewStockKeys("aapl", "Apple Computer") + PurchaseKeys("3/15/89", "1234.50", "34.50", "100", "1 1/2"),
      holdings::BuyNewSecurity);
  std::vector<store::SecurityRecord> h = Holdings();
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(store::HeaderCount(h[0]), 1);
  // The lowercase symbol is stored uppercased, in portfolio 1, with firstLot pointing at lot 1.
  EXPECT_EQ(h[1], (store::SecurityRecord{Symbol("AAPL"), 1, Name("Apple Computer"), 1, 0, 0}));
  std::vector<store::LotRecord> l = Lots();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(store::HeaderCount(l[0]), 1);
  // "1 1/2" is read as 1.5, and the share count of 100 fills two fields of the lot.
  EXPECT_EQ(l[1], (store::LotRecord{Symbol("AAPL"), 3, 15, 89, 1234.5, 34.5, 100, 1.5, 100, 0, 0}));
  EXPECT_SOUND(dir.path);
}

TEST_F(BuyNew, HoldingsStayInSymbolOrder) {
  Buy("AAPL", "Apple");
  Buy("ZION", "Zions");
  Buy("MSFT", "Microsoft");  // between them: ZION moves up one record
  Buy("AA", "Alcoa");        // before all: every holding moves up
  Buy("ZZ", "Last");         // after all: appended
  std::vector<store::SecurityRecord> h = Holdings();
  ASSERT_EQ(h.size(), 6u);
  EXPECT_EQ(store::HeaderCount(h[0]), 5);
  const char* order[] = {"", "AA", "AAPL", "MSFT", "ZION", "ZZ"};
  // AAPL bought its lot 1, ZION lot 2, MSFT lot 3, AA lot 4 and ZZ lot 5; each holding keeps its
  // firstLot when it is moved to make room.
  const int lot[] = {0, 4, 1, 3, 2, 5};  // lots are numbered in buying order
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(h[static_cast<size_t>(i)].symbol, Symbol(order[i]));
    EXPECT_EQ(h[static_cast<size_t>(i)].firstLot, lot[i]);
  }
  EXPECT_SOUND(dir.path);
}

// Everything is uppercased except that a separate lowercase word pr after the first word becomes
// Pr; "PR" typed stays PR, and pr run into a word such as xyzpr or prp is uppercased.
TEST_F(BuyNew, SymbolRuleKeepsThePreferredShareMark) {
  const std::pair<const char*, const char*> cases[] = {
      {"xyz pr", "XYZ Pr"}, {"XYZ Pr", "XYZ Pr"}, {"xyzpr", "XYZPR"},   {"XYZ PR", "XYZ PR"},
      {"a pr pr", "A Pr Pr"}, {"brk.b", "BRK.B"}, {"prp r", "PRP R"}, {"ibm", "IBM"},
  };
  for (auto [typed, stored] : cases) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(holdings::StoredSymbol(typed), Symbol(stored));
  }
  // The stored form of the symbol is written to both the holding and its lot.
  Buy("xyz pr", "Preferred");
  EXPECT_EQ(Holdings().at(1).symbol, Symbol("XYZ Pr"));
  EXPECT_EQ(Lots().at(1).symbol, Symbol("XYZ Pr"));
}

TEST_F(BuyNew, ScreensOfThePurchase) {
  // RunUntilOut stops at the purchase form so its prompts, the empty date template and the heading
  // with the symbol and name can be checked.
  RunUntilOut(NewStockKeys("ibm", "Intl Business"), holdings::BuyNewSecurity);
  EXPECT_EQ(TextAt(24, 1, 31), Symbol("IBM") + " " + Name("Intl Business"));
  EXPECT_EQ(platform::AttrAt(24, 1), 0x0A);
  EXPECT_EQ(TextAt(15, 4, 31), "ENTER DATE PURCHASED (MM/DD/YY)");
  EXPECT_EQ(TextAt(15, 6, 37), "ENTER TOTAL COST INCLUDING COMMISSION");
  EXPECT_EQ(TextAt(15, 8, 31), "ENTER AMOUNT OF COMMISSION PAID");
  EXPECT_EQ(TextAt(15, 10, 32), "ENTER NUMBER OF SHARES PURCHASED");
  EXPECT_EQ(TextAt(15, 12, 34), "ENTER INDICATED DIVIDEND PER SHARE");
  EXPECT_EQ(TextAt(60, 4, 8), "  /  /  ");

  // Stops at the Y/N verification that follows the symbol and name.
  RunUntilOut("ibm<Enter>Intl Business<Enter>", holdings::BuyNewSecurity);
  EXPECT_EQ(TextAt(20, 2, 20), "Purchase a New Stock");
  EXPECT_EQ(TextAt(15, 5, 19), "Enter Ticker Symbol");
  EXPECT_EQ(TextAt(15, 7, 16), "Enter Stock Name");
  EXPECT_EQ(TextAt(10, 24, 49), "Enter requested data or press the \"\\\" key to exit");
  EXPECT_EQ(TextAt(40, 5, 10), Symbol("IBM"));
  EXPECT_EQ(platform::AttrAt(40, 5), 0x03);
  EXPECT_EQ(TextAt(40, 7, 20), Name("Intl Business"));
  EXPECT_EQ(TextAt(20, 10, 41), "Please verify the ticker symbol and name.");
  EXPECT_EQ(TextAt(20, 12, 32), "         Are they correct?   Y/N");
  EXPECT_EQ(platform::AttrAt(20, 12), 0x0E);

  // Date 1/2/3 followed by 10, 1, 5 and 0 fills every field, which brings up the final
  // confirmation.
  RunUntilOut(NewStockKeys("ibm", "Intl Business") + "1<Enter>2<Enter>3<Enter>10<Enter>1<Enter>5<Enter>0<Enter>",
              holdings::BuyNewSecurity);
  EXPECT_EQ(TextAt(15, 18, 42), "HAVE YOU ENTERED YOUR DATA CORRECTLY? Y/N ");
  EXPECT_EQ(platform::AttrAt(15, 18), 0x0E);
}

// An empty symbol, a symbol of blanks and an empty name are each asked again; n at the
// verification reopens both fields, and the name typed last is the one stored.
TEST_F(BuyNew, SymbolAndNameAskedAgainUntilConfirmed) {
  // A symbol of blanks is asked again: no picker could list it later.
  Run("<Enter>   <Enter>ibm<Enter><Enter>Wrong<Enter>nibm<Enter>Intl Business<Enter>Y" +
          PurchaseKeys("1/2/03", "10", "1", "5", "0"),
      holdings::BuyNewSecurity);
  EXPECT_EQ(Holdings().at(1).name, Name("Intl Business"));
}

TEST_F(BuyNew, KnownSymbolIsRefusedWhateverItsPortfolio) {
  SetPortfolios(3);
  Buy("AAPL", "Apple", "<Down><Down><Enter>");
  ASSERT_EQ(Holdings().at(1).portfolio, 3);
  // Raw file snapshots prove that the refusal writes nothing to either file.
  std::string before = testing_support::ReadFile(dir.File("portmas.dat"));
  std::string lotsBefore = testing_support::ReadFile(dir.File("pursale.dat"));
  RunUntilOut(NewStockKeys("aapl", "Apple again"), holdings::BuyNewSecurity);
  EXPECT_EQ(testing_support::Row(1).substr(0, 58), std::string(19, ' ') + "This Stock Is Already In Your Database.");
  EXPECT_EQ(testing_support::Row(2).substr(0, 54), std::string(19, ' ') + "Use Record Buy of Old Stock Option!");
  EXPECT_EQ(testing_support::Row(3).substr(0, 50), std::string(25, ' ') + "Press Any Key To Continue");
  // Any key, here x, dismisses the message and ends the purchase.
  Run(NewStockKeys("aapl", "Apple again") + "x", holdings::BuyNewSecurity);
  EXPECT_EQ(testing_support::ReadFile(dir.File("portmas.dat")), before);
  EXPECT_EQ(testing_support::ReadFile(dir.File("pursale.dat")), lotsBefore);
}

TEST_F(BuyNew, PortfolioAskedOnlyWhenThereAreTwoOrMore) {
  Buy("ONE", "Single folio");
  // With a single portfolio no picker appears, and the holding goes to portfolio 1.
  EXPECT_EQ(Holdings().at(1).portfolio, 1);
  SetPortfolios(4);
  RunUntilOut(NewStockKeys("TWO", "Chosen folio"), holdings::BuyNewSecurity);
  EXPECT_EQ(TextAt(30, 1, 24), "PURCHASE FOR WHICH FOLIO");
  EXPECT_EQ(TextAt(30, 10, 25), holdings_test::Folio("P4"));
  Buy("TWO", "Chosen folio", "<Down><Down><Down><Enter>");
  EXPECT_EQ(Holdings().at(2).portfolio, 4);
}

// Each case leaves with a backslash one step later than the case before, the last at the final
// confirmation.
TEST_F(BuyNew, LeavingWritesNothing) {
  const char* cases[] = {
      "\\<Enter>",
      "ibm<Enter>\\<Enter>",
      "ibm<Enter>Intl<Enter>y\\<Enter>",
      "ibm<Enter>Intl<Enter>y1<Enter>\\<Enter>",
      "ibm<Enter>Intl<Enter>y1<Enter>2<Enter>3<Enter>\\<Enter>",
      "ibm<Enter>Intl<Enter>y1<Enter>2<Enter>3<Enter>10<Enter>1<Enter>5<Enter>\\<Enter>",
      "ibm<Enter>Intl<Enter>y1<Enter>2<Enter>3<Enter>10<Enter>1<Enter>5<Enter>0<Enter>\\",
  };
  for (const char* keys : cases) {
    SCOPED_TRACE(keys);
    Run(keys, holdings::BuyNewSecurity);
    EXPECT_EQ(Holdings().size(), 1u);
    EXPECT_EQ(Lots().size(), 1u);
    // The lot header still counts zero records, so no lot was reserved before leaving.
    EXPECT_EQ(store::HeaderCount(Lots()[0]), 0);
  }
}

TEST_F(BuyNew, NotConfirmedReopensTheFieldsWithTheValuesTyped) {
  // Return keeps each shown value; the shares are typed anew.
  Run(NewStockKeys("ibm", "Intl") + "12<Enter>31<Enter>99<Enter>500<Enter>20<Enter>10<Enter>1.25<Enter>n" +
          "<Enter><Enter><Enter><Enter><Enter>12<Enter><Enter>y",
      holdings::BuyNewSecurity);
  // Only the shares changed, from 10 to 12; the date, cost, commission and dividend kept the
  // values first typed.
  EXPECT_EQ(Lots().at(1), (store::LotRecord{Symbol("IBM"), 12, 31, 99, 500, 20, 12, 1.25, 12, 0, 0}));
}

TEST_F(BuyNew, AnArrowAtTheQuestionIsOneKeyNotATypedLetter) {
  // Down is 0 and 80 ("P"): both go with the answer, nothing reaches the month field.
  Run(NewStockKeys("ibm", "Intl") + "12<Enter>31<Enter>99<Enter>500<Enter>20<Enter>10<Enter>1.25<Enter><Down>" +
          "<Enter><Enter><Enter><Enter><Enter><Enter><Enter>y",
      holdings::BuyNewSecurity);
  // The shares stay at 10 because every reopened field was kept with Return before y.
  EXPECT_EQ(Lots().at(1), (store::LotRecord{Symbol("IBM"), 12, 31, 99, 500, 20, 10, 1.25, 10, 0, 0}));
}

TEST_F(BuyNew, InsertsIntoAGeneratedSetOfHundredsOfHoldings) {
  holdings_test::GenerateDataSet(dir.path, 21, 200);
  holdings_test::UseDataSet(dir.path);
  std::vector<store::SecurityRecord> before = Holdings();
  std::vector<store::LotRecord> lotsBefore = Lots();
  // The new symbols sort before all, in the middle and after all, and one begins with a digit;
  // each pair's number is the portfolio, reached with folio - 1 Downs.
  const std::pair<const char*, int> buys[] = {{"AAAAAA", 2}, {"MMMMMM", 1}, {"ZZZZZZ", 3}, {"0ABC", 1}};
  for (auto [symbol, folio] : buys) {
    SCOPED_TRACE(symbol);
    Buy(symbol, "New", holdings_test::Downs(folio - 1) + "<Enter>");
    EXPECT_SOUND(dir.path);
  }
  std::vector<store::SecurityRecord> after = Holdings();
  ASSERT_EQ(after.size(), before.size() + 4);
  // The old holdings keep their order and contents; the new ones are where they sort.
  std::vector<store::SecurityRecord> old;
  for (size_t i = 1; i < after.size(); ++i) {
    // A new holding's firstLot must point at a lot carrying its own symbol.
    if (after[i].name == Name("New"))
      EXPECT_EQ(Lots().at(static_cast<size_t>(after[i].firstLot)).symbol, after[i].symbol);
    else
      old.push_back(after[i]);
  }
  // With the new holdings taken out, the old ones are left in the same order with the same
  // contents.
  EXPECT_EQ(old, std::vector<store::SecurityRecord>(before.begin() + 1, before.end()));
  std::vector<store::LotRecord> lots = Lots();
  // The existing lots keep their indexes and contents; new lots only go after them.
  EXPECT_EQ(std::vector<store::LotRecord>(lots.begin() + 1, lots.begin() + static_cast<long>(lotsBefore.size())),
            std::vector<store::LotRecord>(lotsBefore.begin() + 1, lotsBefore.end()));
}

}  // namespace
