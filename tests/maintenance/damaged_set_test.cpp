// The last good copy is kept on every path: a damaged data set is never
// backed up (menu item, purge, a run that started damaged), a damaged backup
// set is never restored, and a damaged set reached by a path change is shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data_set.h"
#include "maintenance/maintenance.h"
#include "platform/headless/headless.h"
#include "store/file_set.h"
#include "support/data_set.h"
#include "support/support.h"
#include "ui/menu.h"

using holdings_test::ReadAll;
using holdings_test::WriteAll;
using maintenance_test::SetOf;
using maintenance_test::Snapshot;
using testing_support::Row;
using testing_support::RunProgram;
using testing_support::StartScreen;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

// The files of one set (extension ext), changed in memory and written back.
struct Files {
  const TempDir& d;
  std::string ext;
  std::vector<store::SecurityRecord> portmas = ReadAll<store::SecurityRecord>(d.File("portmas." + ext));
  std::vector<store::LotRecord> pursale = ReadAll<store::LotRecord>(d.File("pursale." + ext));
  std::vector<store::HistoryRecord> stkhis = ReadAll<store::HistoryRecord>(d.File("stkhis." + ext));
  void Save() const {
    WriteAll(d.File("portmas." + ext), portmas);
    WriteAll(d.File("pursale." + ext), pursale);
    WriteAll(d.File("stkhis." + ext), stkhis);
  }
};

// The first holding's first lot leads back to itself: whole files, right
// counts, a loop.
void Loop(Files& f) {
  int lot = f.portmas[1].firstLot;
  f.pursale[static_cast<size_t>(lot)].lotLink = static_cast<int16_t>(lot);
}

bool Shows(const std::string& text) {
  for (int y = 1; y <= 25; ++y)
    if (Row(y).find(text) != std::string::npos) return true;
  return false;
}

// A generated set with good backups of it, then the data files damaged.
struct DamagedData : ::testing::Test {
  TempDir data;
  std::map<std::string, std::string> good;
  void SetUp() override {
    ui::InitSchemes();
    holdings_test::GenerateDataSet(data.path, 5, 12);
    testing_support::CopySet(data.path, "dat", data.path, "bak");
    good = SetOf(data, "bak");
    Files f{data, "dat"};
    Loop(f);
    f.Save();
    holdings_test::UseDataSet(data.path);
    store::FilesPresent = true;
  }
};

TEST_F(DamagedData, BackupDatabaseFilesRefusesAndSaysWhy) {
  const auto before = Snapshot(data);
  StartScreen("y<Space>");
  maintenance::ConfirmBackup();
  EXPECT_EQ(platform::headless::KeysLeft(), 0);
  EXPECT_TRUE(Snapshot(data) == before) << "a file was changed";
  EXPECT_TRUE(Shows("The data files on " + data.Dos() + " are damaged:"));
  EXPECT_TRUE(Shows("closes a loop"));
  EXPECT_EQ(Row(20).substr(0, 77), "Nothing was backed up; the backup files still hold the set as last backed up.");
  EXPECT_EQ(Row(21).substr(0, 76), "Restore Backup Files brings that set back; tallimer-check lists every fault.");
}

// The purge once backed the damaged set up over the good copies, then
// stopped at the loop with both copies damaged.
TEST_F(DamagedData, APurgeDoesNotStart) {
  const auto before = Snapshot(data);
  StartScreen("y<Space>");
  maintenance::PurgeObsoleteData();
  EXPECT_EQ(platform::headless::KeysLeft(), 0);
  EXPECT_TRUE(Snapshot(data) == before) << "a file was changed";
  EXPECT_TRUE(SetOf(data, "bak") == good) << "the backups were replaced";
  EXPECT_EQ(Row(20).substr(0, 78), "Nothing was purged, and the backup files still hold the set as last backed up.");
}

TEST_F(DamagedData, AChangeOfPathToItShowsTheFaults) {
  StartScreen("<Enter><Space>");
  maintenance::ChangeDatabasePath();
  EXPECT_EQ(platform::headless::KeysLeft(), 0);
  EXPECT_TRUE(Shows("The data files on " + data.Dos() + " are damaged:"));
  EXPECT_TRUE(Shows("closes a loop"));
  EXPECT_TRUE(Shows("1 fault in all."));
}

// Restore once refused only backups damaged at the file level; broken links,
// loops, twice-held holdings, impossible dates and weeks went over sound data.
TEST(RestoreDamage, ABackupSetWithAFaultRestoresNothingAndNamesIt) {
  const struct {
    const char* what;
    std::function<void(Files&)> damage;
    const char* fault;
  } cases[] = {
      {"a looped chain", Loop, "next lot link"},
      {"a holding twice", [](Files& f) { f.portmas[2] = f.portmas[1]; }, "held a second time"},
      {"a month 13", [](Files& f) { f.pursale[static_cast<size_t>(f.portmas[1].firstLot)].month = 13; },
       "is not a date"},
      {"a week 60", [](Files& f) { f.stkhis[1].lastWeek = 9560; }, "stkhis.bak record 1: newest week 9560"},
  };
  ui::InitSchemes();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir data;
    holdings_test::GenerateDataSet(data.path, 5, 12);
    testing_support::CopySet(data.path, "dat", data.path, "bak");
    Files f{data, "bak"};
    ASSERT_GT(f.stkhis.size(), 1u);
    c.damage(f);
    f.Save();
    holdings_test::UseDataSet(data.path);
    const auto before = Snapshot(data);
    StartScreen("y<Space>");
    maintenance::RestoreBackups();
    EXPECT_EQ(platform::headless::KeysLeft(), 0);
    EXPECT_TRUE(Snapshot(data) == before) << "a file was changed";
    EXPECT_EQ(Row(14).substr(11, 15), "Cannot restore:");
    EXPECT_NE(Row(15).find(c.fault), std::string::npos) << Row(15);
    EXPECT_EQ(Row(15).find(".dat"), std::string::npos) << Row(15);
    EXPECT_TRUE(Shows("Nothing was restored.  Press Any Key To Continue"));
  }
}

// "Backup Database Files" with no data files once ended the program (status 2).
TEST(BackupNothing, SaysThereIsNothingToBackUpAndReturns) {
  ui::InitSchemes();
  TempDir empty;
  maintenance_test::UseDirectory(empty);
  maintenance_test::WriteSet(empty, "bak", "KEPT");
  const auto before = Snapshot(empty);
  StartScreen("y<Space>");
  maintenance::ConfirmBackup();
  EXPECT_EQ(platform::headless::KeysLeft(), 0);
  EXPECT_TRUE(Snapshot(empty) == before) << "a file was changed";
  EXPECT_EQ(Row(16).substr(14, 27 + empty.Dos().size()), "There are no data files on " + empty.Dos());
  EXPECT_EQ(Row(17).substr(14, 55), "There is nothing to back up.  Press Any Key To Continue");
}

std::string Item(int n) {
  std::string keys;
  for (int i = 1; i < n; ++i) keys += "<Down>";
  return keys + "<Enter>";
}

// After a start that found the set damaged or missing, Initialize Database
// left the backups as the only copy of the user's data, and leaving the menu
// then backed the empty set up over them.
TEST(DamagedStart, NoAutomaticBackupAfterTheMenuHasWritten) {
  const struct {
    const char* what;
    std::function<void(const TempDir&)> damage;
  } cases[] = {
      {"a loop", [](const TempDir& d) { Files f{d, "dat"}; Loop(f); f.Save(); }},
      {"a missing file", [](const TempDir& d) { fs::remove(d.File("portmas.dat")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir data;
    holdings_test::GenerateDataSet(data.path, 5, 12);
    testing_support::CopySet(data.path, "dat", data.path, "bak");
    const auto good = SetOf(data, "bak");
    c.damage(data);
    auto r = RunProgram("tallimer", data.path, "<Space>" + Item(3) + "y" + Item(6) + Item(9));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadAll<store::SecurityRecord>(data.File("portmas.dat")).size(), 1u);  // initialised
    EXPECT_TRUE(SetOf(data, "bak") == good) << "the backups were replaced";
  }
}

// A payment no holding reaches (an interrupted entry leaves one) once made the
// set "damaged" at every start: never backed up, refused by the export.
TEST(WasteOnly, IsBackedUpAtStartAndExported) {
  TempDir data;
  holdings_test::GenerateDataSet(data.path, 5, 12);
  auto stkinc = ReadAll<store::IncomeRecord>(data.File("stkinc.dat"));
  stkinc.push_back({holdings_test::Symbol("LOST"), 3, 1, 95, 12.5, 0});
  stkinc[0] = store::IncomeHeader(static_cast<int>(stkinc.size()) - 1);
  WriteAll(data.File("stkinc.dat"), stkinc);
  auto r = RunProgram("tallimer", data.path, "<Screen>" + Item(9));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.screens.find("are damaged:"), std::string::npos) << r.screens;
  EXPECT_TRUE(SetOf(data, "bak") == SetOf(data, "dat")) << "no start-up backup";
  auto exported = RunProgram("tallimer-export", data.path, "", {data.path});
  EXPECT_EQ(exported.status, 0) << exported.err;
}

}  // namespace
