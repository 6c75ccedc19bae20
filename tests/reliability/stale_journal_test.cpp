// A journal left by a change that was ended part way rolls back only onto the
// files it was written for. Files put in their place afterwards (a set copied
// into the directory) are left byte for byte, and a damaged journal is named
// and blocks the start-up backup of that run.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "check/check.h"
#include "holdings/keys.h"
#include "store/file_set.h"
#include "support/data_set.h"
#include "reliability/runs.h"
#include "support/support.h"

using holdings_test::NewStockKeys;
using holdings_test::PurchaseKeys;
using namespace reliability_test;
using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

namespace fs = std::filesystem;

constexpr int kKilled = 128 + 9;

std::string Purchase(const std::string& symbol) {
  return Item(2) + Item(1) + NewStockKeys(symbol, "Alpha") + Item(2) + PurchaseKeys("2/2/02", "100", "1", "10", "0") +
         Item(6);
}

void CopyDataFiles(const std::string& from, const std::string& to) { testing_support::CopySet(from, "dat", to, "dat"); }

// A sound set made as a user makes it: the fresh set, then the runs of keys.
void MakeSet(const TempDir& dir, const std::vector<std::string>& runs) {
  holdings_test::WriteFreshSet(dir.path);
  for (const std::string& keys : runs) {
    auto r = RunProgram("tallimer", dir.path, keys + kReturnToDos, {dir.path});
    ASSERT_EQ(r.status, 0) << r.err;
  }
}

// The crash points of keys run in a copy of base (empty when base is "") that
// leave a journal behind, each with the directory it left.
struct Crash {
  int at = 0;
  fs::path dir;
};

std::vector<Crash> CrashesLeavingAJournal(const std::string& base, const std::string& keys, const TempDir& keep) {
  std::vector<Crash> found;
  for (int n = 1; n < 400; ++n) {
    fs::path dir = fs::path(keep.path) / std::to_string(n);
    fs::create_directory(dir);
    if (!base.empty()) CopyDir(base, dir.string());
    auto r = RunProgram("tallimer", dir.string(), keys + kReturnToDos, {dir.string()},
                        {{"TALLIMER_CRASH_AT", std::to_string(n)}});
    if (r.status == 0) break;
    EXPECT_EQ(r.status, kKilled) << r.err;
    if (fs::exists(dir / "tallimer.jnl"))
      found.push_back({n, dir});
    else
      fs::remove_all(dir);
  }
  return found;
}

// Opens the set in dir in this process, as a start does; the note it shows.
std::string Open(const fs::path& dir) {
  testing_support::UseDatabasePath(platform::DosFromHost(dir.string()) + "\\");
  store::OpenAndCheckFiles();
  return store::RecoveryNote;
}

// The copied data files stay as copied. A journal of the backups alone still
// rolls them back, an empty one is dropped; one of the data files is kept
// aside. True for the latter.
bool ExpectLeftAlone(const Crash& c, const std::map<std::string, std::string>& copied) {
  SCOPED_TRACE("TALLIMER_CRASH_AT=" + std::to_string(c.at));
  std::string note = Open(c.dir);
  EXPECT_EQ(SetOf(c.dir.string(), "dat"), copied);
  EXPECT_FALSE(fs::exists(c.dir / "tallimer.jnl"));
  EXPECT_TRUE(store::FilesPresent) << store::FileProblem;
  EXPECT_FALSE(store::RecoveryUnsure);
  if (note.empty() || note.find("An interrupted change was undone") != std::string::npos) return false;
  EXPECT_NE(note.find("journal does not fit"), std::string::npos) << note;
  EXPECT_NE(note.find("kept as tallimer.jnl.stale"), std::string::npos) << note;
  EXPECT_TRUE(fs::exists(c.dir / "tallimer.jnl.stale"));
  for (const auto& e : fs::directory_iterator(c.dir)) EXPECT_NE(e.path().extension(), ".new") << e.path();
  return true;
}

// Initialize Database ended at each change that leaves its journal, then a
// set copied into the directory: once, every file of it was deleted.
TEST(StaleJournal, InitialiseEndedPartWayDoesNotDeleteASetCopiedInLater) {
  TempDir crashes, other;
  MakeSet(other, {kNewPortfolio});
  const auto copied = SetOf(other.path, "dat");
  auto found = CrashesLeavingAJournal("", "<Space>" + Item(3) + "y" + Item(6), crashes);
  ASSERT_FALSE(found.empty());
  int keptAside = 0;
  for (const Crash& c : found) {
    CopyDataFiles(other.path, c.dir.string());
    keptAside += ExpectLeftAlone(c, copied);
    EXPECT_TRUE(check::CheckDataSet(platform::DosFromHost(c.dir.string()) + "\\").Sound());
  }
  EXPECT_GT(keptAside, 0);
}

// A purchase ended part way, then a larger sound set copied in: once, the
// holdings and lot files were cut back to the old lengths.
TEST(StaleJournal, PurchaseEndedPartWayDoesNotCutALargerSetCopiedInLater) {
  TempDir base, crashes, other;
  MakeSet(base, {kNewPortfolio});
  MakeSet(other, {kNewPortfolio, Purchase("bbb"), Purchase("ccc"), Purchase("ddd")});
  const auto copied = SetOf(other.path, "dat");
  auto found = CrashesLeavingAJournal(base.path, Purchase("aaa"), crashes);
  ASSERT_FALSE(found.empty());
  int keptAside = 0;
  for (const Crash& c : found) {
    CopyDataFiles(other.path, c.dir.string());
    keptAside += ExpectLeftAlone(c, copied);
  }
  EXPECT_GT(keptAside, 0);
}

// The same crashes with the files left as they were still roll back.
TEST(StaleJournal, TheFilesItWasWrittenForAreStillRolledBack) {
  TempDir base, crashes;
  MakeSet(base, {kNewPortfolio});
  const auto before = SetOf(base.path, "dat");
  auto found = CrashesLeavingAJournal(base.path, Purchase("aaa"), crashes);
  ASSERT_FALSE(found.empty());
  int undone = 0;
  for (const Crash& c : found) {
    SCOPED_TRACE("TALLIMER_CRASH_AT=" + std::to_string(c.at));
    std::string note = Open(c.dir);
    EXPECT_TRUE(note.empty() || note.find("An interrupted change was undone") != std::string::npos) << note;
    undone += !note.empty();
    EXPECT_FALSE(fs::exists(c.dir / "tallimer.jnl.stale"));
    EXPECT_TRUE(store::FilesPresent);
  }
  EXPECT_GT(undone, 0);
}

// A journal damaged after the change began: said, kept, and no backup taken.
TEST(DamagedJournal, IsNamedAndTheStartTakesNoBackup) {
  TempDir base, crashes;
  MakeSet(base, {kNewPortfolio});
  auto found = CrashesLeavingAJournal(base.path, Purchase("aaa"), crashes);
  ASSERT_FALSE(found.empty());
  const Crash& c = found.back();
  std::string journal = ReadFile((c.dir / "tallimer.jnl").string());
  ASSERT_GT(journal.size(), 20u);
  for (std::string damaged : {journal.substr(0, journal.size() - 5), journal}) {
    if (damaged.size() == journal.size()) damaged[journal.size() / 2] ^= 0x20;
    WriteFile((c.dir / "tallimer.jnl").string(), damaged);
    const auto backups = SetOf(c.dir.string(), "bak");
    auto r = RunProgram("tallimer", c.dir.string(), "<Screen><Space>" + kReturnToDos, {c.dir.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.screens.find("An unfinished change was found; its journal is damaged"), std::string::npos)
        << r.screens;
    EXPECT_EQ(SetOf(c.dir.string(), "bak"), backups);
    EXPECT_FALSE(fs::exists(c.dir / "tallimer.jnl"));
    EXPECT_TRUE(fs::exists(c.dir / "tallimer.jnl.bad"));
  }
}

}  // namespace
