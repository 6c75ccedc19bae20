// Stored figures beyond the largest a form takes: each is a fault naming its
// file, record and field; the largest figures themselves are sound.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "check/check.h"
#include "platform/paths.h"
#include "store/bounds.h"
#include "support/data_set.h"
#include "support/support.h"

using holdings_test::ReadAll;
using holdings_test::WriteAll;

namespace {

// Joins the fault lines for a failure message.
std::string Faults(const check::CheckResult& r) {
  std::string s;
  for (const std::string& f : r.faults) s += f + "\n";
  return s;
}

// Changes record 1 (0 for "index.dat") of file and writes it back.
template <class R> std::function<void(const std::string&)> Patch(const char* file, std::function<void(R&)> change,
                                                                size_t rec = 1) {
  // The closure keeps file and change by value, so it can run after Patch returns. records.at
  // throws if the file has no record rec.
  return [=](const std::string& dir) {
    std::vector<R> records = ReadAll<R>(dir + "/" + file);
    change(records.at(rec));
    WriteAll(dir + "/" + file, records);
  };
}

// Each case changes a set generated the same way, so every case starts from identical files.
TEST(CheckValues, FiguresBeyondTheirBoundsAreFaults) {
  using store::LotRecord, store::HistoryRecord, store::IncomeRecord, store::AssetRecord, store::IndexRecord;
  struct Case {
    const char* what;
    std::function<void(const std::string&)> apply;
    const char* fault;  // "" = sound
  };
  const Case cases[] = {
      {"the generated set", [](const std::string&) {}, ""},
      {"the largest of every kind",
       [](const std::string& dir) {
         // Values exactly at MaxPrice, MaxVolume and -MaxMoney must pass: each bound includes the
         // largest figure itself.
         Patch<LotRecord>("pursale.dat", [](LotRecord& l) { l.dividend = store::MaxPrice; })(dir);
         Patch<HistoryRecord>("stkhis.dat", [](HistoryRecord& h) { h.volume[7] = store::MaxVolume; })(dir);
         Patch<AssetRecord>("assets.dat", [](AssetRecord& a) { a.amount = -store::MaxMoney; })(dir);
       },
       ""},
      {"a record in no chain is never read",
       [](const std::string& dir) {
         // A copy of a lot with a dividend far out of bounds is appended where no chain reaches
         // it. The set must stay sound, because the check reads figures only of records a chain
         // reaches.
         std::vector<LotRecord> lots = ReadAll<LotRecord>(dir + "/pursale.dat");
         LotRecord stray = lots.at(1);
         stray.dividend = 1.7e38;
         lots.push_back(stray);
         // The header count is reset to match the file: header plus 20 lots, then the push, gives
         // 22 entries and a count of 21. Without this the count itself would be a fault.
         lots[0] = store::LotHeader(static_cast<int>(lots.size()) - 1);
         WriteAll(dir + "/pursale.dat", lots);
       },
       ""},
      {"a dividend rate of 1.7e38", Patch<LotRecord>("pursale.dat", [](LotRecord& l) { l.dividend = 1.7e38; }),
       "pursale.dat record 1: dividend is beyond the largest any form takes"},
      {"a cost beyond $1e12", Patch<LotRecord>("pursale.dat", [](LotRecord& l) { l.amount = 1e13; }, 2),
       "pursale.dat record 2: amount is beyond"},
      {"a weekly close", Patch<HistoryRecord>("stkhis.dat", [](HistoryRecord& h) { h.close[52] = 1e8; }),
       "stkhis.dat record 1: close is beyond"},
      {"a weekly volume", Patch<HistoryRecord>("stkhis.dat", [](HistoryRecord& h) { h.volume[1] = 1e30; }),
       "stkhis.dat record 1: volume is beyond"},
      {"a dividend received", Patch<IncomeRecord>("stkinc.dat", [](IncomeRecord& i) { i.amount = 1e37; }),
       "stkinc.dat record 1: amount is beyond"},
      {"a liability", Patch<AssetRecord>("assets.dat", [](AssetRecord& a) { a.amount = -1.5e12; }),
       "assets.dat record 1: amount is beyond"},
      {"an index value", Patch<IndexRecord>("index.dat", [](IndexRecord& x) { x.close[3] = 1e20; }, 0),
       "index.dat record 0: close is beyond"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir dir;
    holdings_test::GenerateDataSet(dir.path, 7, 12);
    c.apply(dir.path);
    check::CheckResult r = check::CheckDataSet(platform::DosFromHost(dir.path));
    if (std::string(c.fault).empty()) {
      EXPECT_TRUE(r.Sound()) << Faults(r);
    } else {
      // Exactly one fault is required, and ASSERT stops the case before faults[0] is read from an
      // empty list.
      ASSERT_EQ(r.faults.size(), 1u) << Faults(r);
      EXPECT_NE(r.faults[0].find(c.fault), std::string::npos) << Faults(r);
    }
  }
}

// A file the check cannot read whole is one fault, not one more per pass.
TEST(CheckValues, AShortFileIsListedOnce) {
  testing_support::TempDir dir;
  holdings_test::GenerateDataSet(dir.path, 7, 12);
  // One byte appended leaves stkinc.dat with a part record; every pass that reads the file must
  // leave only this one line.
  testing_support::WriteFile(dir.File("stkinc.dat"), testing_support::ReadFile(dir.File("stkinc.dat")) + "x");
  check::CheckResult r = check::CheckDataSet(platform::DosFromHost(dir.path));
  ASSERT_EQ(r.faults.size(), 1u) << Faults(r);
}

}  // namespace
