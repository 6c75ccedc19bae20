// The real program from start to end: the start-up loop's three ways out,
// every way of naming the data directory, a backup and restore round trip,
// and a damaged file leading to Restore.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "check/check.h"
#include "data_set.h"
#include "platform/paths.h"
#include "support/data_set.h"
#include "support/support.h"

using maintenance_test::SetOf;
using maintenance_test::Snapshot;
using testing_support::LastScreen;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

namespace fs = std::filesystem;

// Choosing item n of a menu whose bar starts on item 1.
std::string Item(int n) {
  std::string keys;
  for (int i = 1; i < n; ++i) keys += "<Down>";
  return keys + "<Enter>";
}

const std::string AnyKey = "<Space>";
const std::string LeaveMaintenance = Item(6);
const std::string ReturnToDos = Item(9);

// The screens dumped at each <Screen> mark and at the end, in order.
std::vector<std::string> Screens(const std::string& log) {
  std::vector<std::string> screens;
  const std::string mark = "--- screen\n";
  for (size_t at = log.find(mark); at != std::string::npos;) {
    size_t next = log.find(mark, at + mark.size());
    screens.push_back(log.substr(at + mark.size(), next == std::string::npos ? next : next - at - mark.size()));
    at = next;
  }
  return screens;
}

bool Shows(const std::string& screen, const std::string& text) { return screen.find(text) != std::string::npos; }

const char* const kDataFiles[] = {"portdir", "portmas", "pursale", "stkhis", "stkinc", "assets", "index"};

// The start-up loop in an empty directory shows the warning and the menu
// until the data files are there, then backs them up and goes on.
TEST(StartUp, InAnEmptyDirectoryInitialiseLetsItGoOn) {
  TempDir dir;
  auto r = RunProgram("tallimer", dir.path,
                      "<Screen>" + AnyKey + "<Screen>" + LeaveMaintenance + "<Screen>" + AnyKey +
                          Item(3) + "y" + LeaveMaintenance + "<Screen>" + ReturnToDos);
  ASSERT_EQ(r.status, 0) << r.err;
  auto screens = Screens(r.screens);
  ASSERT_EQ(screens.size(), 5u);
  EXPECT_TRUE(Shows(screens[0], "Portfolio data files are not present on: " + dir.Dos()));
  EXPECT_TRUE(Shows(screens[1], "FILE MAINTENANCE MENU"));
  EXPECT_TRUE(Shows(screens[2], "W A R N I N G"));  // Return To Main Menu: the warning again
  EXPECT_TRUE(Shows(screens[3], "M A I N   M E N U"));
  auto data = SetOf(dir, "dat");
  EXPECT_EQ(data.size(), 7u);
  EXPECT_EQ(data["portdir"].size(), 781u);
  EXPECT_EQ(data["index"].size(), 0u);
  EXPECT_EQ(SetOf(dir, "bak"), data);  // the start-up backup
}

TEST(StartUp, WhereOnlyBackupsAreRestoreLetsItGoOn) {
  TempDir dir;
  maintenance_test::WriteSet(dir, "bak", "SAVED");
  const auto backups = SetOf(dir, "bak");
  auto r = RunProgram("tallimer", dir.path,
                      AnyKey + Item(5) + "y" + LeaveMaintenance + "<Screen>" + ReturnToDos);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Shows(Screens(r.screens)[0], "M A I N   M E N U"));
  EXPECT_EQ(SetOf(dir, "dat"), backups);
  EXPECT_EQ(SetOf(dir, "bak"), backups);
}

TEST(StartUp, ChangingToADirectoryWithTheFilesLetsItGoOn) {
  TempDir empty, data;
  maintenance_test::WriteSet(data, "dat", "ELSEWHERE");
  auto r = RunProgram("tallimer", empty.path,
                      AnyKey + Item(1) + data.Dos() + "<Enter>" + LeaveMaintenance + "<Screen>" + ReturnToDos);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Shows(Screens(r.screens)[0], "M A I N   M E N U"));
  EXPECT_TRUE(Snapshot(empty).empty());
  EXPECT_EQ(SetOf(data, "bak"), SetOf(data, "dat"));
}

// The files found and the path shown are the same however the directory is named.
TEST(StartUp, EveryWayToNameTheDataDirectoryOpensTheSameSet) {
  TempDir data, elsewhere;
  maintenance_test::WriteSet(data, "dat", "ANN");
  const std::string dos = data.Dos();
  struct Case {
    std::string cwd;
    std::vector<std::string> args;
  } const cases[] = {
      {elsewhere.path, {data.path}},
      {elsewhere.path, {data.path + "/"}},
      {elsewhere.path, {dos}},
      {elsewhere.path, {dos.substr(0, dos.size() - 1)}},
      {data.path, {}},
      {fs::path(data.path).parent_path().string(), {fs::path(data.path).filename().string()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "(no argument)" : c.args[0]);
    auto r = RunProgram("tallimer", c.cwd, Item(8) + Item(2) + "<Screen>n" + LeaveMaintenance + ReturnToDos,
                        c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    auto screens = Screens(r.screens);
    ASSERT_FALSE(screens.empty());
    EXPECT_TRUE(Shows(screens[0], "(" + dos + ")"));
    EXPECT_FALSE(Shows(r.screens, "are not present on"));
  }
  EXPECT_TRUE(Snapshot(elsewhere).empty());
}

TEST(Maintenance, BackupThenRestoreLeavesEveryByte) {
  TempDir dir;
  maintenance_test::WriteSet(dir, "dat", "ROUND");
  const auto data = SetOf(dir, "dat");
  // Restore right after start-up, then a requested backup and a restore.
  auto r = RunProgram("tallimer", dir.path,
                      Item(8) + Item(5) + "y" + Item(2) + "y" + Item(5) + "y" + LeaveMaintenance + ReturnToDos);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(SetOf(dir, "dat"), data);
  EXPECT_EQ(SetOf(dir, "bak"), data);
  EXPECT_EQ(Snapshot(dir).size(), 14u);
}

TEST(Maintenance, ChangingToANewDirectoryAndBack) {
  TempDir dir;
  maintenance_test::WriteSet(dir, "dat", "HOME");
  const auto data = SetOf(dir, "dat");
  auto r = RunProgram("tallimer", dir.path,
                      Item(8) + Item(1) + dir.Dos() + "new<Enter>y<Screen>" + AnyKey + Item(1) + dir.Dos() +
                          "<Enter>" + LeaveMaintenance + Item(8) + Item(2) + "<Screen>n" + LeaveMaintenance +
                          ReturnToDos);
  ASSERT_EQ(r.status, 0) << r.err;
  auto screens = Screens(r.screens);
  ASSERT_GE(screens.size(), 2u);
  EXPECT_TRUE(Shows(screens[0], "Portfolio data files are not present on: " + dir.Dos() + "new\\"));
  EXPECT_TRUE(Shows(screens[1], "(" + dir.Dos() + ")"));
  EXPECT_TRUE(fs::is_directory(dir.File("new")));
  EXPECT_TRUE(fs::is_empty(dir.File("new")));
  EXPECT_EQ(SetOf(dir, "dat"), data);
}

// An error the program does not test itself ends the run with its number
// and leaves the files as they were.
// An empty directory file once ended every start with I/O error 100, so
// Restore could never be reached.
TEST(Maintenance, ADamagedDirectoryFileIsNamedAndRestoreIsReached) {
  TempDir data;
  maintenance_test::WriteSet(data, "dat", "BAD");
  maintenance_test::WriteSet(data, "bak", "GOOD");
  WriteFile(data.File("portdir.dat"), "");

  auto r = RunProgram("tallimer", data.path, "<Screen>" + AnyKey + Item(5) + "y" + LeaveMaintenance + ReturnToDos);
  ASSERT_EQ(r.status, 0) << r.err;
  auto screens = Screens(r.screens);
  ASSERT_GE(screens.size(), 1u);
  EXPECT_TRUE(Shows(screens[0], "W A R N I N G")) << screens[0];
  EXPECT_TRUE(Shows(screens[0], "portdir.dat is damaged: 0 records instead of 1")) << screens[0];
  EXPECT_EQ(SetOf(data, "dat"), SetOf(data, "bak"));
  EXPECT_NE(SetOf(data, "dat")["portdir"].find("GOOD"), std::string::npos);
}

}  // namespace

namespace {

// A set whose first holding names portfolio 31: whole files with the right
// counts, but not sound.
void Unsettle(const TempDir& data) {
  std::string bytes = testing_support::ReadFile(data.File("portmas.dat"));
  bytes[39 + 11] = 31;
  WriteFile(data.File("portmas.dat"), bytes);
}

// A damaged set was once copied over the good backups at the next start,
// before Restore could be chosen.
TEST(StartUp, AnUnsoundSetIsShownAndNotBackedUp) {
  TempDir data;
  holdings_test::GenerateDataSet(data.path, 5, 12);
  ASSERT_EQ(RunProgram("tallimer", data.path, ReturnToDos).status, 0);
  const auto good = SetOf(data, "dat");
  Unsettle(data);

  // Seen and left as it is: the run goes on, and the backups stay good.
  auto r = RunProgram("tallimer", data.path, "<Screen>" + AnyKey + LeaveMaintenance + ReturnToDos);
  ASSERT_EQ(r.status, 0) << r.err;
  auto screens = Screens(r.screens);
  ASSERT_GE(screens.size(), 1u);
  EXPECT_TRUE(Shows(screens[0], "are damaged:")) << screens[0];
  EXPECT_TRUE(Shows(screens[0], "portmas.dat record 1: portfolio 31 is not in the directory")) << screens[0];
  EXPECT_TRUE(Shows(screens[0], "1 fault in all.")) << screens[0];
  EXPECT_EQ(SetOf(data, "bak"), good);

  // Restore from the menu it leads to: the good set is back and backed up.
  r = RunProgram("tallimer", data.path, AnyKey + Item(5) + "y" + LeaveMaintenance + ReturnToDos);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(SetOf(data, "dat"), good);
  EXPECT_EQ(SetOf(data, "bak"), good);
}

// A run that ends while the security menu waits (here the key script runs
// out) keeps the purchase it completed, and the set is sound.
TEST(StartUp, AnEndAtAKeyWaitKeepsWhatWasDone) {
  TempDir data;
  holdings_test::WriteFreshSet(data.path);
  auto r = RunProgram("tallimer", data.path,
                      Item(2) + Item(1) + "ibm<Enter>Intl Business<Enter>y1<Enter>10<Enter>89<Enter>500<Enter>5<Enter>"
                                          "10<Enter>1<Enter>y");
  ASSERT_EQ(r.status, 99) << r.err;
  EXPECT_EQ(holdings_test::ReadAll<store::LotRecord>(data.File("pursale.dat")).size(), 2u);
  EXPECT_TRUE(check::CheckDataSet(data.Dos()).Sound());
  EXPECT_FALSE(fs::exists(data.File("tallimer.jnl")));
}

}  // namespace

namespace {

// "Initialize Database" on a path named on the command line that does not
// exist yet once ended with I/O error 3; it makes the directory and parents.
TEST(StartUp, InitialiseMakesAMissingDatabaseDirectory) {
  TempDir top;
  const std::string path = top.File("ann/ledgers/money");
  auto r = RunProgram("tallimer", top.path, AnyKey + Item(3) + "y" + LeaveMaintenance + ReturnToDos, {path});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(check::CheckDataSet(platform::DosFromHost(path)).Sound());
  EXPECT_FALSE(fs::exists(top.File("ann/ledgers/moneyportdir.dat")));
}

// A directory named outside ASCII, typed at the path prompt, is the one on
// the host, not a new one named with the code page 437 byte.
TEST(Maintenance, ChangingToADirectoryNamedOutsideAscii) {
  TempDir data, other;
  maintenance_test::WriteSet(data, "dat", "HERE");
  fs::create_directory(other.File("café"));
  for (const char* name : {"portdir", "portmas", "pursale", "stkhis", "stkinc", "assets", "index"})
    fs::copy_file(data.File(std::string(name) + ".dat"), other.File("café/" + std::string(name) + ".dat"));
  auto r = RunProgram("tallimer", data.path,
                      Item(8) + Item(1) + platform::DosFromHost(other.path) + "\\café<Enter>" + Item(2) + "y" +
                          LeaveMaintenance + ReturnToDos);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(fs::directory_iterator(other.path)->path().filename().string(), "café");
  EXPECT_TRUE(fs::exists(other.File("café/portdir.bak")));  // the set there was found and backed up
}

}  // namespace

namespace {

// A purge as a user runs it: some holdings kept, some deleted with and
// without the report; the set sound, the report printed, and Restore
// bringing back the files byte for byte.
TEST(Maintenance, PurgeThenRestore) {
  TempDir data;
  holdings_test::GeneratedSet g = holdings_test::GenerateDataSet(data.path, 21, 8);
  ASSERT_GE(g.holdings, 4);
  ASSERT_EQ(RunProgram("tallimer", data.path, ReturnToDos).status, 0);
  const auto before = SetOf(data, "dat");
  std::string answers;
  for (int i = 0; i < g.holdings; ++i) answers += i == 0 ? "<Right><Enter>y" : i % 2 ? "<Right><Enter>n" : "<Enter>";
  auto r = RunProgram("tallimer", data.path, Item(8) + Item(4) + "y" + answers + LeaveMaintenance + ReturnToDos, {},
                      {{"TALLIMER_PRINTER", data.File("report.txt")}});
  ASSERT_EQ(r.status, 0) << r.err;
  check::CheckResult after = check::CheckDataSet(data.Dos());
  EXPECT_TRUE(after.Sound());
  EXPECT_EQ(after.holdings, g.holdings - 1 - (g.holdings - 1 + 1) / 2);
  EXPECT_EQ(testing_support::ReadFile(data.File("report.txt")).rfind("Delete Report For ", 0), 0u);
  EXPECT_NE(SetOf(data, "dat"), before);

  // In the session of the purge (the next start backs up the purged set),
  // Restore brings back the set as it was.
  TempDir again;
  holdings_test::GenerateDataSet(again.path, 21, 8);
  r = RunProgram("tallimer", again.path,
                 Item(8) + Item(4) + "y" + answers + Item(5) + "y" + LeaveMaintenance + ReturnToDos, {},
                 {{"TALLIMER_PRINTER", again.File("report.txt")}});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(SetOf(again, "dat"), before);  // the same seed made the same set
}

}  // namespace
