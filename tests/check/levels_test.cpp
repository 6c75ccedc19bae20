// The two levels of the check: faults, which a reader cannot trust, and
// notes, records no holding reaches, which a purge reclaims. Also the check of
// the ".bak" copies, whose lines name them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "check/check.h"
#include "platform/paths.h"
#include "support/data_set.h"
#include "support/support.h"

using holdings_test::Name;
using holdings_test::Symbol;
using holdings_test::WriteAll;
using testing_support::RunProgram;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

// IBM in MAIN with one lot (record 1); record 2 is a lot no chain reaches.
void WriteSetWithWaste(const std::string& dir) {
  holdings_test::WriteFreshSet(dir);
  WriteAll(dir + "/portmas.dat", std::vector<store::SecurityRecord>{
                                     store::SecurityHeader(1), {Symbol("IBM"), 1, Name("Intl Business Mach"), 1, 0, 0}});
  WriteAll(dir + "/pursale.dat", std::vector<store::LotRecord>{store::LotHeader(2),
                                                               {Symbol("IBM"), 1, 1, 90, 100, 1, 10, 1, 10, 0, 0},
                                                               {Symbol("KO"), 2, 1, 90, 50, 1, 5, 1, 5, 0, 0}});
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

TEST(CheckLevels, EachSetHasItsLevel) {
  TempDir clean, waste, damaged;
  holdings_test::WriteFreshSet(clean.path);
  WriteSetWithWaste(waste.path);
  WriteSetWithWaste(damaged.path);
  WriteAll(damaged.path + "/portmas.dat", std::vector<store::SecurityRecord>{
                                              store::SecurityHeader(1), {Symbol("IBM"), 1, Name("Intl"), 3, 0, 0}});
  const struct {
    const TempDir& dir;
    check::Level level;
  } cases[] = {{clean, check::Level::Clean}, {waste, check::Level::Waste}, {damaged, check::Level::Damaged}};
  for (const auto& c : cases) {
    check::CheckResult r = check::CheckDataSet(c.dir.Dos());
    EXPECT_EQ(r.level, c.level) << Lines(r.faults) << Lines(r.notes);
    EXPECT_EQ(r.Sound(), c.level != check::Level::Damaged);
  }
}

TEST(CheckLevels, ALotNoHoldingReachesIsANote) {
  TempDir dir;
  WriteSetWithWaste(dir.path);
  check::CheckResult r = check::CheckDataSet(dir.Dos());
  EXPECT_TRUE(r.faults.empty()) << Lines(r.faults);
  EXPECT_EQ(Lines(r.notes), "pursale.dat record 2: lot or sale of KO is in no holding's chain\n");
  EXPECT_EQ(r.unreached, 1);
}

// tallimer-check once counted such a record as a fault: status 1, and the set
// shown as damaged at every start and refused by the export.
TEST(CheckLevels, TheCommandListsNotesWithTheAdviceAndStatusZero) {
  TempDir dir;
  WriteSetWithWaste(dir.path);
  auto r = RunProgram("tallimer-check", dir.path, "", {dir.path});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out,
            "sound: 1 portfolios, 1 holdings, 1 lots, 0 sales, 0 histories, 0 income records, 0 assets, 0 indexes\n"
            "note: pursale.dat record 2: lot or sale of KO is in no holding's chain\n"
            "note: Purge Obsolete Data in tallimer's file maintenance menu reclaims these records.\n");
}

TEST(CheckLevels, TheBackupSetIsCheckedUnderItsOwnNames) {
  TempDir dir;
  holdings_test::WriteFreshSet(dir.path);
  WriteSetWithWaste(dir.path);
  WriteAll(dir.path + "/portmas.dat", std::vector<store::SecurityRecord>{
                                          store::SecurityHeader(1), {Symbol("IBM"), 1, Name("Intl"), 3, 0, 0}});
  testing_support::CopySet(dir.path, "dat", dir.path, "bak");
  check::CheckResult r = check::CheckBackupSet(dir.Dos());
  EXPECT_EQ(Lines(r.faults), "portmas.bak record 1: first lot link 3 is outside pursale.bak (1 to 2)\n");

  // The data files alone decide the data set's check, and the other way round.
  holdings_test::WriteFreshSet(dir.path);
  EXPECT_EQ(check::CheckDataSet(dir.Dos()).level, check::Level::Clean);
  EXPECT_EQ(check::CheckBackupSet(dir.Dos()).level, check::Level::Damaged);
  fs::remove(dir.File("index.bak"));
  EXPECT_NE(Lines(check::CheckBackupSet(dir.Dos()).faults).find("index.bak: missing or unreadable\n"),
            std::string::npos);
}

}  // namespace
