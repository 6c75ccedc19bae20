// The check of the price-history and market-index files: each kind of damage
// gives its fault line; weeks of every kind a year can have are sound.
#include <gtest/gtest.h>

#include <functional>

#include "check/check.h"
#include "history/fixture.h"
#include "platform/paths.h"
#include "support/support.h"

namespace {

// One case: a change made to the fixture set before it is written, and text expected among the
// fault lines; an empty fault means the changed set must still check sound.
struct HistoryDamage {
  const char* what;
  std::function<void(history_test::Set&)> apply;
  const char* fault;  // part of the expected fault line; "" = sound
};

// Joins the fault lines, each ending in a newline, so a case can search them all at once and print
// them when it fails.
std::string Faults(const check::CheckResult& r) {
  std::string s;
  for (const std::string& f : r.faults) s += f + "\n";
  return s;
}

// lastWeek packs year * 100 + week with the year counted from 1900. So 9353 is week 53 of 1993,
// 13253 week 53 of 2032, and 3252 week 52 of 1932, outside the 1969 to 2069 window.
TEST(CheckHistories, FaultsOfHistoriesAndIndexes) {
  const HistoryDamage cases[] = {
      {"a sound set", [](history_test::Set&) {}, ""},
      {"week 53 of a year that has one", [](history_test::Set& s) { s.stkhis[1].lastWeek = 9353; }, ""},
      {"week 52 of 1969, reached from January 1970", [](history_test::Set& s) { s.stkhis[1].lastWeek = 6952; }, ""},
      {"week 53 of 2032", [](history_test::Set& s) { s.indexes[0].lastWeek = 13253; }, ""},
      {"week 1 of 2033", [](history_test::Set& s) { s.stkhis[1].lastWeek = 13301; }, ""},
      {"the window's last week, 52 of 2069", [](history_test::Set& s) { s.indexes[0].lastWeek = 16952; }, ""},
      {"a year before the window", [](history_test::Set& s) { s.stkhis[1].lastWeek = 3252; },
       "newest week 3252 is not a week of a year 1969 to 2069"},
      {"week 53 of a year of 52", [](history_test::Set& s) { s.stkhis[1].lastWeek = 8953; },
       "stkhis.dat record 1: newest week 8953 is not a week"},
      {"week 0", [](history_test::Set& s) { s.stkhis[2].lastWeek = 8900; }, "stkhis.dat record 2: newest week 8900"},
      {"a negative week", [](history_test::Set& s) { s.stkhis[1].lastWeek = -8910; }, "newest week -8910"},
      {"a year past 2069", [](history_test::Set& s) { s.stkhis[1].lastWeek = 17001; }, "newest week 17001"},
      {"an index week 54", [](history_test::Set& s) { s.indexes[1].lastWeek = 8954; },
       "index.dat record 1: newest week 8954"},
      {"an index defined twice", [](history_test::Set& s) { s.indexes[1].symbol = "DJIA"; },
       "index.dat record 1: DJIA is defined a second time"},
      {"indexes out of order", [](history_test::Set& s) { s.indexes[0].symbol = "ZZ  "; },
       "index.dat record 1: SP sorts before ZZ above it"},
      {"a symbol's holdings apart with two histories",
       [](history_test::Set& s) {
         // Makes portmas.dat record 4 (after IBM, KO and ZZZ) a copy of IBM's holding, but linked
         // to history record 2, which is KO's.
         s.portmas.push_back(s.portmas[1]);
         s.portmas.back().historyRec = 2;
         // Taken before the push, pursale.size() is the number the copied lot is about to get, so
         // the new holding's chain starts at its own lot.
         s.portmas.back().firstLot = static_cast<int16_t>(s.pursale.size());
         s.pursale.push_back(s.pursale[1]);
         s.portmas.back().portfolio = 2;
         // Portfolio 2 must exist in the directory; otherwise the expected line would be lost
         // among faults about the portfolio.
         s.portfolios = 2;
       },
       "portmas.dat record 4: IBM has history record 2, its holding in record 1 has 1"},
      {"a history linked from another symbol", [](history_test::Set& s) { s.portmas[2].historyRec = 1; },
       "portmas.dat record 2: history record 1 is of IBM"},
  };
  // Each case gets a fresh directory and a freshly built set, so no change carries over into the
  // next case.
  for (const HistoryDamage& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir dir;
    history_test::Set s;
    // History returns the record it adds: IBM gets 1 and KO gets 2, the numbers the cases' fault
    // lines use. ZZZ is held with no history.
    int ibm = s.History("IBM", 8910);
    int ko = s.History("KO", 9001);
    s.Holding("IBM", 1, ibm);
    s.Holding("KO", 1, ko);
    s.Holding("ZZZ", 1);
    s.Index("DJIA", "Dow Jones", 8910);
    s.Index("SP", "S and P");
    c.apply(s);
    // The fresh set goes down first so that every file exists; the fixture's Write then replaces
    // the files it holds.
    holdings_test::WriteFreshSet(dir.path);
    s.Write(dir.path);
    check::CheckResult r = check::CheckDataSet(platform::DosFromHost(dir.path));
    if (std::string(c.fault).empty()) {
      EXPECT_TRUE(r.Sound()) << Faults(r);
      // The sound cases must also count both index records.
      EXPECT_EQ(r.indexes, 2);
    } else {
      EXPECT_NE(Faults(r).find(c.fault), std::string::npos) << Faults(r);
    }
  }
}

TEST(CheckHistories, IndexFileOfPartRecords) {
  testing_support::TempDir dir;
  history_test::Set s;
  s.Index("DJIA", "Dow Jones");
  holdings_test::WriteFreshSet(dir.path);
  s.Write(dir.path);
  // One extra byte makes 341 bytes: one 340-byte record and a part record.
  testing_support::WriteFile(dir.File("index.dat"), testing_support::ReadFile(dir.File("index.dat")) + "x");
  check::CheckResult r = check::CheckDataSet(platform::DosFromHost(dir.path));
  EXPECT_NE(Faults(r).find("index.dat: 341 bytes is not a whole number of 340-byte records"), std::string::npos)
      << Faults(r);
  // An empty index file holds zero records, which is sound.
  testing_support::WriteFile(dir.File("index.dat"), "");
  EXPECT_TRUE(check::CheckDataSet(platform::DosFromHost(dir.path)).Sound());
}

}  // namespace
