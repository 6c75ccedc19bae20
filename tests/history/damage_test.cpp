// Damaged files end a price update with a message and nothing written, even
// what the operation had posted before it met the damage.
#include "fixture.h"
#include "history/history.h"
#include "platform/journal.h"
#include "platform/screen.h"

using history_test::ValueKeys;
using history_test::WeekKeys;
using testing_support::ReadFile;
using testing_support::Row;

namespace {

// Joining all three files lets one comparison catch a write to any of them.
struct HistoryDamage : history_test::HistoryTest {
  std::string AllFiles() {
    std::string s;
    for (const char* f : {"portmas.dat", "stkhis.dat", "index.dat"}) s += ReadFile(dir.File(f));
    return s;
  }
};

// damage edits the fixture set before it is written out. operation is run between BeginOperation
// and EndOperation with keys typed, and message is looked for on screen row 12.
struct DamageCase {
  const char* what;
  void (*damage)(history_test::Set&);
  void (*operation)();
  std::string keys;
  const char* message;
  bool wrongHistoryCount = false;  // "stkhis.dat" counts one record fewer than it holds
};

TEST_F(HistoryDamage, EndsWithNothingWritten) {
  const std::string week = WeekKeys("3/17/89");
  const std::string values = ValueKeys("41", "39", "40", "12");
  const DamageCase cases[] = {
      {"a history link past the file", [](history_test::Set& s) { s.portmas[1].historyRec = 7; },
       history::UpdateOneStock, "<Enter>" + week, "ERROR ON FILE stkhis.datDUE TO a link out of range"},
      {"a negative history link", [](history_test::Set& s) { s.portmas[1].historyRec = -1; },
       history::AdjustForXDividend, "<Enter>", "ERROR ON FILE stkhis.datDUE TO a link out of range"},
      {"a newest week that is no week", [](history_test::Set& s) { s.stkhis[1].lastWeek = 8960; },
       history::BackfillOneStock, "<Enter>" + week, "ERROR ON FILE stkhis.datDUE TO a wrong week"},
      {"a wrong history count, met after a week posted",
       [](history_test::Set& s) { s.portmas[2].historyRec = 0; },  // KO starts a history
       history::UpdateAllForWeek, week + values + "y", "ERROR ON FILE stkhis.datDUE TO a wrong record count", true},
      {"a bad link, met after a week posted", [](history_test::Set& s) { s.portmas[2].historyRec = 9; },
       history::UpdateAllForWeek, week + values, "ERROR ON FILE stkhis.datDUE TO a link out of range"},
      {"an index week that is no week", [](history_test::Set& s) { s.indexes[0].lastWeek = -3; },
       history::UpdateOneIndex, "<Enter>", "ERROR ON FILE index.datDUE TO a wrong week"},
      {"an index week met after the stocks", [](history_test::Set& s) { s.indexes[0].lastWeek = 8999; },
       history::UpdateAllForWeek, week + values + values, "ERROR ON FILE index.datDUE TO a wrong week"},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh resets the set for each case, so no damage carries over to the next one.
    Fresh();
    int ibm = set.History("IBM", 8910);
    set.Holding("IBM", 1, ibm);
    set.Holding("KO", 1, set.History("KO", 8910));
    set.Index("DJIA", "Dow Jones", 8910);
    c.damage(set);
    set.Write(dir.path);
    // The history header is rewritten with a count of 1, while the file holds more records than
    // that.
    if (c.wrongHistoryCount) {
      set.stkhis[0] = store::HistoryHeader(1);
      holdings_test::WriteAll(dir.File("stkhis.dat"), set.stkhis);
    }
    // The bytes before the run are saved, to prove below that the operation left all three files
    // untouched.
    std::string before = AllFiles();
    Run(c.keys + "x", [&] {
      // The whole operation is bracketed, so weeks that were posted before the damage was met must
      // also be absent from the files afterwards.
      platform::BeginOperation();
      c.operation();
      platform::EndOperation();
    });
    // The message must be found on row 12 exactly as shown there, with no blank between the file
    // name and "DUE".
    EXPECT_NE(Row(12).find(c.message), std::string::npos) << Row(12);
    EXPECT_EQ(AllFiles(), before);
  }
}

}  // namespace
