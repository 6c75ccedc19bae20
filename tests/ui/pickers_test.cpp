// The pickers over real data files in a temporary database: paging, the
// group of a symbol's holdings, the empty-file screens, and the portfolio
// choice of the reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/screen.h"
#include "store/file_set.h"
#include "store/record_io.h"
#include "support/support.h"
#include "ui/menu.h"
#include "ui/pickers.h"

using platform::headless::OutOfKeys;
using testing_support::StartScreen;
using testing_support::TempDir;
using testing_support::TextAt;

namespace {

// Resizes to exactly n characters, padding with spaces or cutting, so strings match fixed-width
// fields such as the 25-character portfolio names.
std::string Pad(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

// Adds a leading zero below 10: Two(7) is "07" and Two(29) is "29", so generated names line up and
// sort by number.
std::string Two(int k) { return (k < 10 ? "0" : "") + std::to_string(k); }
// "S07" padded to ten characters; each picked symbol is compared with this value.
std::string SymbolOf(int k) { return Pad("S" + Two(k), 10); }
std::string NameOf(int k) { return Pad("SECURITY " + Two(k), 20); }

// Keys that move MenuBar's bar from item 1 to item `item` and choose it.
std::string KeysFor(int item) {
  // Items run down columns of ten, so each full ten before the target is one <Right> and the rest
  // are <Down>s. KeysFor(30) is two <Right>, nine <Down>, then <Enter>; KeysFor(1) is <Enter>
  // alone.
  std::string keys;
  for (int i = 0; i < (item - 1) / 10; ++i) keys += "<Right>";
  for (int i = 0; i < (item - 1) % 10; ++i) keys += "<Down>";
  return keys + "<Enter>";
}

class Pickers : public ::testing::Test {
 protected:
  // Points the data files at this test's temporary directory and resets the portfolio directory so
  // names set by one test do not reach the next. The instruction text is what the three-portfolio
  // test finds on row 25.
  void SetUp() override {
    ui::InitSchemes();
    testing_support::UseDatabasePath(dir.Dos());
    store::Directory = store::InitialDirectory();
    ui::MenuBuffer.instruction = "PICK ONE";
  }

  // Holdings in file order; record k + 1 is holdings[k]. Links are derived
  // from the record number so every holding's can be told apart.
  void WriteHoldings(const std::vector<std::pair<int, int>>& symbolAndPortfolio) {
    // Record 0 is a header carrying the holding count, and holdings follow from record 1.
    platform::RecordFile f;
    platform::Rewrite(f, store::FileNames[store::PortMasDat], store::RecordSize<store::SecurityRecord>);
    store::WriteRecord(f, 0, store::SecurityHeader(static_cast<int>(symbolAndPortfolio.size())));
    int rec = 0;
    for (auto [k, portfolio] : symbolAndPortfolio) {
      ++rec;
      store::SecurityRecord s;
      s.symbol = SymbolOf(k);
      s.portfolio = static_cast<uint8_t>(portfolio);
      s.name = NameOf(k);
      // Record 2 therefore carries 102, 202 and 302, the numbers the tests expect after picking
      // it.
      s.firstLot = static_cast<int16_t>(100 + rec);
      s.historyRec = static_cast<int16_t>(200 + rec);
      s.firstIncome = static_cast<int16_t>(300 + rec);
      store::WriteRecord(f, rec, s);
    }
    platform::Close(f);
  }

  // Symbols 1..count; symbol k has holdings(k) holdings in portfolios 1, 2, ...
  // Returns the record of each symbol's first holding (index k).
  std::vector<int> WriteSymbols(int count, int (*holdings)(int)) {
    // first has count + 2 slots. Index 0 is unused and first[count + 1] is one past the last
    // holding, so a symbol's group size is first[k + 1] - first[k]. With OneToThree and three
    // symbols, first[1..4] is 1, 3, 6, 7: two, three and one holdings.
    std::vector<std::pair<int, int>> all;
    std::vector<int> first(count + 2);
    for (int k = 1; k <= count; ++k) {
      first[k] = static_cast<int>(all.size()) + 1;
      for (int p = 1; p <= holdings(k); ++p) all.push_back({k, p});
    }
    first[count + 1] = static_cast<int>(all.size()) + 1;
    WriteHoldings(all);
    return first;
  }

  // Index records start at record 0 with no header, so index i is record i and PickIndex returns
  // that number directly. The symbol is four characters, e.g. "I07 ".
  void WriteIndexes(int count) {
    platform::RecordFile f;
    platform::Rewrite(f, store::FileNames[store::IndexDat], store::RecordSize<store::IndexRecord>);
    for (int i = 0; i < count; ++i) {
      store::IndexRecord x;
      x.symbol = "I" + Two(i) + " ";
      x.name = Pad("INDEX " + Two(i), 20);
      store::WriteRecord(f, i, x);
    }
    platform::Close(f);
  }

  // -7 and "unset" mark outputs the picker never wrote; the empty-file test checks which ones
  // stay.
  struct Picked {
    int firstLot = -7, historyRec = -7, firstIncome = -7, recNo = -7, groupSize = -7;
    std::string symbol = "unset", name = "unset";
  };

  // The picker reads from the headless key queue. Tests that inspect a half-finished screen pass
  // too few keys and expect OutOfKeys instead of calling this helper.
  Picked PickSecurity(const std::string& keys) {
    StartScreen(keys);
    Picked p;
    ui::PickSecurity(p.firstLot, p.historyRec, p.firstIncome, p.recNo, p.groupSize, p.symbol, p.name,
                     "SELECT A SECURITY");
    return p;
  }

  int PickIndex(const std::string& keys) {
    StartScreen(keys);
    int recNo = -7;
    ui::PickIndex(recNo, "SELECT AN INDEX");
    return recNo;
  }

  TempDir dir;
};

// Group sizes for WriteSymbols: OneToThree(29) is 29 % 3 + 1 = 3.
int OneEach(int) { return 1; }
int OneToThree(int k) { return k % 3 + 1; }

// With an empty holdings file, recNo and historyRec are zeroed and the name becomes "None".
// firstLot, groupSize and symbol keep their sentinels, and one key press dismisses the screen.
TEST_F(Pickers, EmptyHoldingsFileShowsItsScreen) {
  WriteHoldings({});
  ui::SetScheme(3);
  Picked p = PickSecurity("<Down>");
  EXPECT_EQ(p.recNo, 0);
  EXPECT_EQ(p.historyRec, 0);
  EXPECT_EQ(p.name, "None");
  EXPECT_EQ(p.firstLot, -7);  // left as they were
  EXPECT_EQ(p.groupSize, -7);
  EXPECT_EQ(p.symbol, "unset");
  EXPECT_EQ(platform::headless::KeysLeft(), 0);  // the arrow's scan code went with it
  EXPECT_EQ(TextAt(24, 10, 31), "YOUR CURRENT PORTFOLIO IS EMPTY");
  EXPECT_EQ(TextAt(22, 12, 36), "USE \"RECORD BUY OF NEW STOCK\" OPTION");
  EXPECT_EQ(TextAt(24, 14, 30), "PRIOR TO SELECTING THIS OPTION");
  EXPECT_EQ(TextAt(26, 20, 25), "Press Any Key To Continue");
  EXPECT_EQ(platform::AttrAt(24, 10), 0x0E);
  EXPECT_EQ(platform::AttrAt(1, 1), 0x0E);  // cleared in yellow on black
  // The picker draws in yellow but leaves the text attribute at 0x07 when it returns.
  EXPECT_EQ(platform::TextAttr(), 0x07);
}

TEST_F(Pickers, EmptyIndexFileShowsItsScreen) {
  WriteIndexes(0);
  ui::SetScheme(3);
  // An empty index file makes PickIndex return -1 after its screen, where the holdings picker
  // returns 0.
  EXPECT_EQ(PickIndex("x"), -1);
  EXPECT_EQ(TextAt(24, 10, 31), "YOUR MARKET INDEX FILE IS EMPTY");
  EXPECT_EQ(TextAt(24, 12, 29), "USE \"DEFINE NEW INDEX\" OPTION");
  EXPECT_EQ(TextAt(24, 14, 30), "PRIOR TO SELECTING THIS OPTION");
  EXPECT_EQ(TextAt(26, 20, 25), "Press Any Key To Continue");
  EXPECT_EQ(platform::AttrAt(26, 20), 0x0E);
  EXPECT_EQ(platform::TextAttr(), 0x07);
}

TEST_F(Pickers, SymbolHeldInThreePortfoliosIsOneEntry) {
  // Four portfolios. Names 2 to 4 are set here; name 1 is whatever InitialDirectory holds, which
  // is shown below as "MAIN  ".
  store::Directory.count = 4;
  store::Directory.names[2] = Pad("SECOND", 25);
  store::Directory.names[3] = Pad("THIRD", 25);
  store::Directory.names[4] = Pad("FOURTH", 25);
  // Record 1 is symbol 1 in portfolio 1; records 2 to 4 are symbol 2 in portfolios 4, 1 and 2;
  // record 5 is symbol 3 in portfolio 3. The list has one entry per symbol, and the second entry
  // yields record 2, the first of a group of three.
  WriteHoldings({{1, 1}, {2, 4}, {2, 1}, {2, 2}, {3, 3}});
  Picked p = PickSecurity("<Down><Enter>");
  EXPECT_EQ(p.recNo, 2);
  EXPECT_EQ(p.groupSize, 3);
  EXPECT_EQ(p.symbol, SymbolOf(2));
  EXPECT_EQ(p.name, NameOf(2));
  EXPECT_EQ(p.firstLot, 102);
  EXPECT_EQ(p.historyRec, 202);
  EXPECT_EQ(p.firstIncome, 302);
  EXPECT_EQ(TextAt(30, 1, 17), "SELECT A SECURITY");
  EXPECT_EQ(TextAt(30, 8, 20), NameOf(3));
  EXPECT_EQ(TextAt(30, 10, 20), std::string(20, ' '));  // three entries only
  EXPECT_EQ(TextAt(36, 25, 8), "PICK ONE");            // the caller's instruction line

  // The portfolios in file order, under "Which Portfolio ?".
  StartScreen("");
  // With no keys, PickPortfolio draws its list and throws at its first key read, so the list can
  // be inspected.
  EXPECT_THROW(ui::PickPortfolio(p.firstLot, p.historyRec, p.firstIncome, p.recNo, p.groupSize),
               OutOfKeys);
  EXPECT_EQ(TextAt(30, 1, 17), "Which Portfolio ?");
  EXPECT_EQ(TextAt(30, 4, 6), "FOURTH");
  EXPECT_EQ(TextAt(30, 6, 6), "MAIN  ");
  EXPECT_EQ(TextAt(30, 8, 6), "SECOND");
  // The third entry is record 4 (portfolio 2), so its link fields 104, 204 and 304 come back.
  StartScreen("<Down><Down><Enter>");
  ui::PickPortfolio(p.firstLot, p.historyRec, p.firstIncome, p.recNo, p.groupSize);
  EXPECT_EQ(p.recNo, 4);
  EXPECT_EQ(p.firstLot, 104);
  EXPECT_EQ(p.historyRec, 204);
  EXPECT_EQ(p.firstIncome, 304);
}

TEST_F(Pickers, SingleHoldingNeedsNoPortfolioChoice) {
  WriteHoldings({{1, 1}, {2, 3}});
  Picked p = PickSecurity("<Down><Enter>");
  EXPECT_EQ(p.groupSize, 1);
  StartScreen("");  // no key may be read
  // Symbol 2 is held only in record 2, so PickPortfolio returns that record's links without
  // reading a key; any key read here would throw.
  ui::PickPortfolio(p.firstLot, p.historyRec, p.firstIncome, p.recNo, p.groupSize);
  EXPECT_EQ(p.recNo, 2);
  EXPECT_EQ(p.firstLot, 102);
  EXPECT_EQ(p.historyRec, 202);
  EXPECT_EQ(p.firstIncome, 302);
}

TEST_F(Pickers, FindHoldingLooksOnlyAtThePortfolio) {
  WriteHoldings({{1, 1}, {2, 4}, {2, 1}, {2, 2}, {3, 3}});
  int firstLot = -7, historyRec = -7, firstIncome = -7, recNo = 2;
  // Starts true so the test can see FindHolding clear it.
  bool found = true;
  // Searches the three records from recNo 2, which hold portfolios 4, 1 and 2. Portfolio 3 is held
  // only by record 5, another symbol, so this search fails and leaves every link and recNo
  // unchanged; the second search finds portfolio 2 at record 4.
  ui::FindHolding(found, firstLot, historyRec, firstIncome, recNo, 3, 3);
  EXPECT_FALSE(found);
  EXPECT_EQ(recNo, 2);
  EXPECT_EQ(firstLot, -7);
  EXPECT_EQ(historyRec, -7);
  EXPECT_EQ(firstIncome, -7);
  ui::FindHolding(found, firstLot, historyRec, firstIncome, recNo, 3, 2);
  EXPECT_TRUE(found);
  EXPECT_EQ(recNo, 4);
  EXPECT_EQ(firstLot, 104);
  EXPECT_EQ(historyRec, 204);
  EXPECT_EQ(firstIncome, 304);
}

// 29 symbols with one to three holdings each. Page 1 lays out its 30 slots in three columns of
// ten: symbol 1 at column 1 row 4, symbol 29 at column 55 row 20, and "Next Page" in slot 30.
TEST_F(Pickers, TwentyNineSymbols) {
  std::vector<int> first = WriteSymbols(29, OneToThree);
  StartScreen("");
  Picked p;
  EXPECT_THROW(ui::PickSecurity(p.firstLot, p.historyRec, p.firstIncome, p.recNo, p.groupSize,
                                p.symbol, p.name, "SELECT A SECURITY"),
               OutOfKeys);
  EXPECT_EQ(TextAt(1, 4, 20), NameOf(1));
  EXPECT_EQ(TextAt(55, 20, 20), NameOf(29));
  EXPECT_EQ(TextAt(55, 22, 9), "Next Page");

  // "Next Page" shows "First Page " and the 29th symbol only.
  StartScreen(KeysFor(30));
  EXPECT_THROW(ui::PickSecurity(p.firstLot, p.historyRec, p.firstIncome, p.recNo, p.groupSize,
                                p.symbol, p.name, "SELECT A SECURITY"),
               OutOfKeys);
  EXPECT_EQ(TextAt(30, 4, 11), "First Page ");
  EXPECT_EQ(TextAt(30, 6, 20), NameOf(29));
  EXPECT_EQ(TextAt(30, 8, 20), std::string(20, ' '));

  // Slot 2 of page 2 is symbol 29 again; its group size is OneToThree(29) = 3.
  p = PickSecurity(KeysFor(30) + KeysFor(2));
  EXPECT_EQ(p.recNo, first[29]);
  EXPECT_EQ(p.groupSize, OneToThree(29));
  EXPECT_EQ(p.symbol, SymbolOf(29));
}

// Page 2 has "First Page " in slot 1 and symbols 29 to 40 in slots 2 to 13, drawn in columns at 24
// and 51. Slot 10 (symbol 37) ends the first column and slot 11 (symbol 38) starts the second.
TEST_F(Pickers, FortySymbolsPageAndKeepEveryGroupSize) {
  std::vector<int> first = WriteSymbols(40, OneToThree);
  // Page 2 after "Next Page": "First Page " and symbols 29 to 40.
  StartScreen(KeysFor(30));
  Picked p;
  EXPECT_THROW(ui::PickSecurity(p.firstLot, p.historyRec, p.firstIncome, p.recNo, p.groupSize,
                                p.symbol, p.name, "SELECT A SECURITY"),
               OutOfKeys);
  EXPECT_EQ(TextAt(24, 4, 11), "First Page ");
  EXPECT_EQ(TextAt(24, 6, 20), NameOf(29));
  EXPECT_EQ(TextAt(24, 22, 20), NameOf(37));
  EXPECT_EQ(TextAt(51, 4, 20), NameOf(38));
  EXPECT_EQ(TextAt(51, 8, 20), NameOf(40));
  EXPECT_EQ(TextAt(51, 10, 20), std::string(20, ' '));

  struct Case {
    std::string keys;
    int symbol;
  };
  // On page 2, slot n is symbol n + 27, so slot 13 is symbol 40.
  const Case cases[] = {
      {KeysFor(1), 1},
      {KeysFor(28), 28},
      {KeysFor(29), 29},                            // the last entry of page 1
      {KeysFor(30) + KeysFor(2), 29},               // the same symbol on page 2
      {KeysFor(30) + KeysFor(13), 40},              // the last symbol of the file
      {KeysFor(30) + KeysFor(1) + KeysFor(5), 5},   // back to page 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    p = PickSecurity(c.keys);
    // Expected values come from first, which follows the uneven group sizes of OneToThree.
    EXPECT_EQ(p.recNo, first[c.symbol]);
    EXPECT_EQ(p.groupSize, first[c.symbol + 1] - first[c.symbol]);
    EXPECT_EQ(p.symbol, SymbolOf(c.symbol));
    EXPECT_EQ(p.name, NameOf(c.symbol));
    EXPECT_EQ(p.firstLot, 100 + first[c.symbol]);
    // The picker used exactly this key sequence before returning.
    EXPECT_EQ(platform::headless::KeysLeft(), 0);
  }
}

TEST_F(Pickers, FiftyEightSymbolsNeedThreePages) {
  std::vector<int> first = WriteSymbols(58, OneEach);
  // Page 2 holds symbols 29 to 56 after "First Page "; 56 opens page 3 again.
  Picked p = PickSecurity(KeysFor(30) + KeysFor(30) + KeysFor(4));
  // On page 3, slot 2 is symbol 56, so slot 4 is 58. On page 2, slot n is symbol n + 27, so slot
  // 29 is 56.
  EXPECT_EQ(p.recNo, first[58]);
  p = PickSecurity(KeysFor(30) + KeysFor(29));
  EXPECT_EQ(p.recNo, first[56]);
}

// Thirty indexes fill all 30 slots, so no "Next Page" is offered and slot n is index n - 1.
TEST_F(Pickers, ThirtyIndexesFitOnePage) {
  WriteIndexes(30);
  StartScreen("");
  int recNo = -7;
  EXPECT_THROW(ui::PickIndex(recNo, "SELECT AN INDEX"), OutOfKeys);
  EXPECT_EQ(TextAt(1, 4, 25), "I00  INDEX 00            ");
  EXPECT_EQ(TextAt(55, 22, 25), "I29  INDEX 29            ");
  EXPECT_EQ(TextAt(30, 1, 15), "SELECT AN INDEX");
  EXPECT_EQ(PickIndex(KeysFor(30)), 29);
  EXPECT_EQ(PickIndex(KeysFor(1)), 0);
}

// With 31 indexes, page 1 opens with "Next Page" and holds indexes 0 to 28 in slots 2 to 30. Page
// 2 opens with "Previous Page" followed by indexes 29 and 30 in one column at 30. Unlike the
// security list, no entry repeats across pages.
TEST_F(Pickers, ThirtyOneIndexesTakeTwoPages) {
  WriteIndexes(31);
  StartScreen("");
  int recNo = -7;
  EXPECT_THROW(ui::PickIndex(recNo, "SELECT AN INDEX"), OutOfKeys);
  EXPECT_EQ(TextAt(1, 4, 9), "Next Page");
  EXPECT_EQ(TextAt(1, 6, 13), "I00  INDEX 00");
  EXPECT_EQ(TextAt(55, 22, 13), "I28  INDEX 28");

  StartScreen(KeysFor(1));
  EXPECT_THROW(ui::PickIndex(recNo, "SELECT AN INDEX"), OutOfKeys);
  EXPECT_EQ(TextAt(30, 4, 13), "Previous Page");
  EXPECT_EQ(TextAt(30, 6, 13), "I29  INDEX 29");
  EXPECT_EQ(TextAt(30, 8, 13), "I30  INDEX 30");
  EXPECT_EQ(TextAt(30, 10, 13), std::string(13, ' '));

  EXPECT_EQ(PickIndex(KeysFor(2)), 0);
  EXPECT_EQ(PickIndex(KeysFor(30)), 28);
  // Slot 1 moves to page 2, where slot 3 is index 30. On page 2, slot 1 leads back, and slot 2 of
  // page 1 is index 0.
  EXPECT_EQ(PickIndex(KeysFor(1) + KeysFor(3)), 30);
  EXPECT_EQ(PickIndex(KeysFor(1) + KeysFor(1) + KeysFor(2)), 0);
}

TEST_F(Pickers, MiddleIndexPagesOfferBothWays) {
  WriteIndexes(59);  // pages of 29, 28 and 2 indexes
  StartScreen(KeysFor(1));
  int recNo = -7;
  EXPECT_THROW(ui::PickIndex(recNo, "SELECT AN INDEX"), OutOfKeys);
  EXPECT_EQ(TextAt(1, 4, 9), "Next Page");
  EXPECT_EQ(TextAt(1, 6, 13), "Previous Page");
  EXPECT_EQ(TextAt(1, 8, 13), "I29  INDEX 29");
  EXPECT_EQ(TextAt(55, 22, 13), "I56  INDEX 56");

  // Page 2 has "Next Page" in slot 1, "Previous Page" in slot 2, and indexes 29 to 56 in slots 3
  // to 30.
  EXPECT_EQ(PickIndex(KeysFor(1) + KeysFor(3)), 29);
  EXPECT_EQ(PickIndex(KeysFor(1) + KeysFor(30)), 56);
  EXPECT_EQ(PickIndex(KeysFor(1) + KeysFor(1) + KeysFor(3)), 58);
  // Forward twice to page 3, back to page 2 through its slot 1, back to page 1 through page 2's
  // slot 2, then index 0.
  EXPECT_EQ(PickIndex(KeysFor(1) + KeysFor(1) + KeysFor(1) + KeysFor(2) + KeysFor(2)), 0);
}

// With 58 indexes, page 2 has only "Previous Page" before its 29 entries, since nothing follows
// them.
TEST_F(Pickers, LastIndexPageTakesUpToTwentyNine) {
  WriteIndexes(58);  // pages of 29 and 29 indexes
  StartScreen(KeysFor(1));
  int recNo = -7;
  EXPECT_THROW(ui::PickIndex(recNo, "SELECT AN INDEX"), OutOfKeys);
  EXPECT_EQ(TextAt(1, 4, 13), "Previous Page");
  EXPECT_EQ(TextAt(1, 6, 13), "I29  INDEX 29");
  EXPECT_EQ(TextAt(55, 22, 13), "I57  INDEX 57");
  EXPECT_EQ(PickIndex(KeysFor(1) + KeysFor(30)), 57);
}

// Twelve portfolios: ten in the left column at 24 and two in the right column at 51.
class ChoosePortfolios : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::InitSchemes();
    store::Directory = store::InitialDirectory();
    store::Directory.count = 12;
    for (int i = 1; i <= 12; ++i) store::Directory.names[i] = Pad("PORTFOLIO " + Two(i), 25);
  }
  // selected is reset to -1 each run so unwritten entries show up; the tests read results from
  // selected[1] on.
  int Run(const std::string& keys) {
    StartScreen(keys);
    selected.fill(-1);
    int count = -1;
    ui::ChoosePortfolios(selected, count);
    return count;
  }
  std::array<int, 31> selected;
};

// <Space> runs the report at once: count 0 and no beep.
TEST_F(ChoosePortfolios, SpaceAtOnceChoosesNone) {
  EXPECT_EQ(Run("<Space>"), 0);
  EXPECT_TRUE(platform::headless::Tones().empty());
}

TEST_F(ChoosePortfolios, ReturnTogglesAndTheResultIsAscending) {
  // The cursor starts on portfolio 1. <Right> reaches 11 and <Enter> marks it; <Left> returns to
  // 1; two <Down> reach 3 and mark it; two <Up> reach 1 and mark it; <Down> reaches 2, which is
  // marked and then unmarked. The marked 1, 3 and 11 come back ascending, not in the order they
  // were marked.
  EXPECT_EQ(Run("<Right><Enter><Left><Down><Down><Enter><Up><Up><Enter><Down><Enter><Enter><Space>"), 3);
  EXPECT_EQ(selected[1], 1);
  EXPECT_EQ(selected[2], 3);
  EXPECT_EQ(selected[3], 11);
  // The chooser leaves the text attribute at 0x03.
  EXPECT_EQ(platform::TextAttr(), 0x03);
}

TEST_F(ChoosePortfolios, DrawsTheScreenAndColoursEachEntry) {
  // <Down> moves to 2, <Enter> marks it, and the last <Down> leaves the cursor on 3 when the keys
  // run out.
  StartScreen("<Down><Enter><Down>");
  selected.fill(-1);
  int count = -1;
  EXPECT_THROW(ui::ChoosePortfolios(selected, count), OutOfKeys);
  EXPECT_EQ(TextAt(20, 1, 41), "SELECT PORTFOLIOS FOR INCLUSION IN REPORT");
  EXPECT_EQ(platform::AttrAt(20, 1), 0x0A);
  EXPECT_EQ(TextAt(1, 25, 74),
            "Use Cursor Keys to Highlight Portfolio, Return to Select, Space Bar to Run");
  EXPECT_EQ(platform::AttrAt(1, 25), 0x0A);
  EXPECT_EQ(TextAt(24, 4, 12), "PORTFOLIO 01");
  EXPECT_EQ(TextAt(51, 6, 12), "PORTFOLIO 12");
  EXPECT_EQ(platform::AttrAt(24, 4), 0x03);   // left, not selected
  EXPECT_EQ(platform::AttrAt(24, 6), 0x30);   // left, selected
  EXPECT_EQ(platform::AttrAt(24, 8), 0x0E);   // under the cursor, not selected
  EXPECT_EQ(platform::AttrAt(48, 8), 0x0E);   // the whole padded name
  EXPECT_EQ(platform::AttrAt(24, 10), 0x03);

  // In a second run the cursor is back on portfolio 1, and one <Enter> marks it.
  StartScreen("<Enter>");
  EXPECT_THROW(ui::ChoosePortfolios(selected, count), OutOfKeys);
  EXPECT_EQ(platform::AttrAt(24, 4), 0x30);   // under the cursor, selected
}

TEST_F(ChoosePortfolios, CursorStopsAtTheMenuBarsEdges) {
  struct Case {
    const char* keys;
    int beeps;
  };
  // Each stray key sounds one tone: moving up or left from portfolio 1, down past the tenth row,
  // right onto a slot past 12, or a key with no meaning such as x, Esc or F2.
  const Case cases[] = {
      {"<Up><Left>", 2},
      {"<Down><Down><Right>", 1},  // 13 > 12
      {"<Right><Down><Down>", 1},  // 12 is the last
      {"<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>", 1},  // 10 is a column's end
      {"x<Esc><F2>", 3},
      {"<End><Home>?x<F1><Down>", 0},  // help's closing key is not a move or a beep
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // <Space> ends each run, so the tone count is final.
    Run(std::string(c.keys) + "<Space>");
    EXPECT_EQ(platform::headless::Tones().size(), static_cast<size_t>(c.beeps));
  }
  // <Right> reaches 11 and <Down> reaches 12.
  EXPECT_EQ(Run("<Right><Down><Enter><Space>"), 1);
  EXPECT_EQ(selected[1], 12);
  EXPECT_EQ(Run("<End><Enter><Space>"), 1);  // End: the last portfolio
  EXPECT_EQ(selected[1], 12);
  EXPECT_EQ(Run("<End><Home><Enter><Space>"), 1);
  EXPECT_EQ(selected[1], 1);
}

TEST(ShowFileError, WritesOneLineAtTheCursorAndDoesNotWait) {
  ui::InitSchemes();
  StartScreen("");
  ui::SetScheme(4);
  platform::GotoXY(5, 3);
  // The line is "ERROR ON FILE " + file + "DUE TO " + reason, with no space before "DUE", 48
  // characters here. The cursor therefore ends at column 5 + 48 = 53 on row 3, and no key is read.
  ui::ShowFileError("pursale.dat", "ticker missmatch");
  EXPECT_EQ(TextAt(5, 3, 48), "ERROR ON FILE pursale.datDUE TO ticker missmatch");
  EXPECT_EQ(platform::AttrAt(5, 3), 0x0E);
  EXPECT_EQ(platform::WhereX(), 53);
  EXPECT_EQ(platform::WhereY(), 3);
}

// Stored names reach the screen byte for byte as glyphs: a line feed,
// carriage return, backspace or bell in a name once moved the cursor.
TEST_F(Pickers, StoredNamesAreDrawnAsGlyphs) {
  // Writes one holding, then rewrites its name with control bytes and an escape sequence.
  WriteHoldings({{1, 1}});
  platform::RecordFile f;
  platform::Reset(f, store::FileNames[store::PortMasDat], store::RecordSize<store::SecurityRecord>);
  store::SecurityRecord s;
  store::ReadRecord(f, 1, s);
  s.name = Pad(std::string("A\nB\rC\bD\aE\x1b[2J"), 20);
  store::WriteRecord(f, 1, s);
  platform::Close(f);
  int firstLot = 0, historyRec = 0, firstIncome = 0, recNo = 0, groupSize = 0;
  std::string symbol, name;
  StartScreen("<Screen>");
  EXPECT_THROW(ui::PickSecurity(firstLot, historyRec, firstIncome, recNo, groupSize, symbol, name, "T"), OutOfKeys);
  // Each control byte appears as its code page 437 glyph: line feed, carriage return, backspace,
  // bell and escape each become one symbol, and the rest of the escape sequence prints as plain
  // text.
  EXPECT_EQ(TextAt(30, 4, 13), "A\u25D9B\u266AC\u25D8D\u2022E\u2190[2J");
}

// A count past the end of the file once ended the program with I/O error 100.
TEST_F(Pickers, AWrongHoldingCountIsSaidAndNothingIsPicked) {
  // Two holdings are written, but the header is rewritten to claim five.
  WriteHoldings({{1, 1}, {2, 1}});
  platform::RecordFile f;
  platform::Reset(f, store::FileNames[store::PortMasDat], store::RecordSize<store::SecurityRecord>);
  store::WriteRecord(f, 0, store::SecurityHeader(5));
  platform::Close(f);
  int firstLot = 0, historyRec = 0, firstIncome = 0, recNo = -1, groupSize = 0;
  std::string symbol, name;
  StartScreen("x");
  ui::PickSecurity(firstLot, historyRec, firstIncome, recNo, groupSize, symbol, name, "T");
  // recNo is set to 0 and the file-error line is drawn at column 20, row 12.
  EXPECT_EQ(recNo, 0);
  EXPECT_EQ(TextAt(20, 12, 52), "ERROR ON FILE portmas.datDUE TO a wrong record count");
}

}  // namespace
