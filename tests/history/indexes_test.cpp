// Market indexes: defined in symbol order, deleted by moving the rest down,
// their closes posted for one week or successive weeks.
#include "fixture.h"
#include "history/history.h"
#include "platform/screen.h"

using history_test::Name;
using history_test::WeekKeys;
using testing_support::ReadFile;
using testing_support::TextAt;

namespace {

struct MarketIndexes : history_test::HistoryTest {
  std::vector<std::string> Symbols() {
    std::vector<std::string> s;
    for (const store::IndexRecord& x : Indexes()) s.push_back(x.symbol);
    return s;
  }
};

// The keys for one confirmed definition: the symbol, the name, then "y" at the verify question.
std::string DefineKeys(const std::string& symbol, const std::string& name) {
  return symbol + "<Enter>" + name + "<Enter>y";
}

TEST_F(MarketIndexes, DefineKeepsSymbolOrder) {
  set.Write(dir.path);
  // The run stops at the verify question, so the screen can be read with the typed "nyse" already
  // shown upper-cased as NYSE and the name padded the way Name pads it.
  RunUntilOut("nyse<Enter>New York<Enter>", history::DefineIndex);
  EXPECT_EQ(TextAt(28, 1, 25), "Define A New Market Index");
  EXPECT_EQ(TextAt(18, 25, 44), "Enter Data As Requested Or Enter \"\\\" to Exit");
  EXPECT_EQ(TextAt(16, 10, 31), "Enter Market Index Symbol: NYSE");
  EXPECT_EQ(TextAt(16, 12, 47), "Enter Market Index Name:   " + Name("New York"));
  EXPECT_EQ(TextAt(20, 16, 41), "Please Verify Your Input.  Correct? (Y/N)");

  Run(DefineKeys("nyse", "New York Stock Exch"), history::DefineIndex);  // the first: record 0
  EXPECT_EQ(Symbols(), std::vector<std::string>({"NYSE"}));
  Run(DefineKeys("SP", "Standard & Poor's"), history::DefineIndex);  // appended
  Run(DefineKeys("djia", "Dow Jones Ind"), history::DefineIndex);    // inserted first
  // The defines ran in the order NYSE, SP, DJIA but the file holds DJIA, NYSE, SP, so each new
  // record is placed by symbol. Two-letter symbols come back blank-padded, which is why SP reads
  // "SP  ".
  EXPECT_EQ(Symbols(), std::vector<std::string>({"DJIA", "NYSE", "SP  "}));
  // Empty lines are asked again; not confirmed: asked again from the symbol.
  Run("<Enter>ab<Enter><Enter>\\x<Enter>nab<Enter>Alpha Beta<Enter>y", history::DefineIndex);
  // AB went in ahead of DJIA, and each name moved with its symbol. A new index starts with
  // lastWeek 0, meaning no week has been posted yet.
  std::vector<store::IndexRecord> x = Indexes();
  ASSERT_EQ(x.size(), 4u);
  EXPECT_EQ(x[0].symbol, "AB  ");
  EXPECT_EQ(x[0].name, Name("Alpha Beta"));
  EXPECT_EQ(x[0].lastWeek, 0);
  EXPECT_EQ(x[1].name, Name("Dow Jones Ind"));
  EXPECT_EQ(x[3].name, Name("Standard & Poor's"));

  // A symbol already defined is refused without a word; "\" leaves.
  std::string before = ReadFile(dir.File("index.dat"));
  // "Djia" clashes with the stored DJIA even though the letter case differs. After this run and
  // the "\" run, the file must be byte-for-byte what it was.
  Run(DefineKeys("Djia", "Another"), history::DefineIndex);
  Run("\\<Enter>", history::DefineIndex);
  EXPECT_EQ(ReadFile(dir.File("index.dat")), before);
  EXPECT_SOUND(dir.path);
}

TEST_F(MarketIndexes, DeleteMovesTheRestDownAndCutsTheFile) {
  set.Index("AB", "Alpha", 8910);
  set.Index("DJIA", "Dow Jones", 8911);
  set.Index("SP", "S and P", 8912);
  set.Write(dir.path);
  // One Enter picks the first record, AB, and the run stops at the Y/N question with that name
  // shown.
  RunUntilOut("<Enter>", history::DeleteIndex);
  EXPECT_EQ(TextAt(30, 1, 19), "DELETE INDEX RECORD");
  EXPECT_EQ(platform::AttrAt(30, 1), 4 + platform::Blink);
  EXPECT_EQ(TextAt(20, 10, 52), "You have selected " + Name("Alpha") + " to be deleted");
  EXPECT_EQ(TextAt(20, 12, 50), "Are you sure you want to delete this record (Y/N)?");

  std::string before = ReadFile(dir.File("index.dat"));
  // Down selects DJIA, "x" brings the question back, and "N" declines, so no byte of the file
  // changes.
  Run("<Down><Enter>xN", history::DeleteIndex);  // any other key asks again
  EXPECT_EQ(ReadFile(dir.File("index.dat")), before);
  Run("<Enter>y", history::DeleteIndex);  // the first
  // Deleting record 0 moved DJIA and SP down into records 0 and 1. DJIA's lastWeek of 8911 shows
  // its whole record moved with it.
  std::vector<store::IndexRecord> x = Indexes();
  ASSERT_EQ(x.size(), 2u);
  EXPECT_EQ(x[0].symbol, "DJIA");
  EXPECT_EQ(x[0].lastWeek, 8911);
  EXPECT_EQ(x[1].symbol, "SP  ");
  // Only DJIA and SP remain, so one Down reaches SP, the last record, and an upper-case Y confirms
  // as well as "y".
  Run("<Down><Enter>Y", history::DeleteIndex);  // the last
  EXPECT_EQ(Indexes().size(), 1u);
  Run("<Enter>y", history::DeleteIndex);  // the only one: an empty file remains
  EXPECT_EQ(ReadFile(dir.File("index.dat")), "");
  // With no keys at all, the empty-file message is already on screen before any key is read.
  RunUntilOut("", history::DeleteIndex);
  EXPECT_EQ(TextAt(24, 10, 31), "YOUR MARKET INDEX FILE IS EMPTY");
  EXPECT_SOUND(dir.path);
}

TEST_F(MarketIndexes, OneWeekAndSuccessiveWeeks) {
  set.Index("DJIA", "Dow Jones", 8951);
  set.Index("SP", "S and P", 8910);
  set.Write(dir.path);
  // Down selects SP, whose lastWeek is 8910. 3/17/89 is week 11 of 1989, so the close of 300 lands
  // in slot 11 and lastWeek becomes 8911.
  Run("<Down><Enter>" + WeekKeys("3/17/89") + "300<Enter>y", history::UpdateOneIndex);
  EXPECT_EQ(Indexes()[1].close[11], 300);
  EXPECT_EQ(Indexes()[1].lastWeek, 8911);
  std::string before = ReadFile(dir.File("index.dat"));
  // "\" typed at the value, and then "\" typed at the date, both leave without writing anything.
  Run("<Enter>" + WeekKeys("3/17/89") + "\\<Enter>", history::UpdateOneIndex);
  Run("<Enter>\\<Enter>", history::UpdateOneIndex);
  EXPECT_EQ(ReadFile(dir.File("index.dat")), before);

  // Across the year end; a declined overwrite goes on, "\" ends.
  Run("<Enter>" + WeekKeys("12/29/89") + "2752<Enter>y" + "2800<Enter>y" + "2810<Enter>y" + "\\<Enter>",
      history::BackfillOneIndex);
  store::IndexRecord x = Indexes()[0];
  EXPECT_EQ(x.lastWeek, 9002);
  EXPECT_EQ(x.close[52], 2752);
  EXPECT_EQ(x.close[1], 2800);
  EXPECT_EQ(x.close[2], 2810);
  // Week 52 already holds 2752: the value 1 is confirmed but "n" keeps 2752. The backfill still
  // moves on to week 1, where "yy" confirms 2 and overwrites 2800.
  Run("<Enter>" + WeekKeys("12/29/89") + "1<Enter>yn" + "2<Enter>yy" + "\\<Enter>", history::BackfillOneIndex);
  x = Indexes()[0];
  EXPECT_EQ(x.close[52], 2752);
  EXPECT_EQ(x.close[1], 2);
  EXPECT_EQ(x.lastWeek, 9002);
  EXPECT_SOUND(dir.path);
}

}  // namespace
