// One program at a time on a data set: while one has the directory, a second
// Tallimer is turned away at once, naming the holder, with status 2; the
// commands that only read share the lock with each other but not with the
// program that writes. Ended at any change, a program leaves nothing that
// keeps the next one out.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

#include "holdings/keys.h"
#include "platform/files_lock.h"
#include "store/file_set.h"
#include "support/data_set.h"
#include "reliability/runs.h"
#include "support/support.h"

using namespace reliability_test;
using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;


std::map<std::string, std::string> Files(const std::string& dir) {
  std::map<std::string, std::string> f;
  for (const auto& e : fs::directory_iterator(dir)) f[e.path().filename().string()] = ReadFile(e.path().string());
  return f;
}

// This process stands for the other program.
struct Holder {
  Holder(const TempDir& d, bool shared) { EXPECT_EQ(platform::LockDataDirectory(d.Dos(), shared), ""); }
  ~Holder() { platform::UnlockDataDirectory(); }
};

TEST(LockedStart, ASecondProgramIsTurnedAwayNamingTheFirst) {
  TempDir d;
  holdings_test::WriteFreshSet(d.path);
  Holder other(d, false);
  const auto before = Files(d.path);
  const std::string named = "are in use by process " + std::to_string(getpid());
  for (const char* program : {"tallimer", "tallimer-check", "tallimer-dump", "tallimer-export"}) {
    SCOPED_TRACE(program);
    auto r = RunProgram(program, d.path, std::string(program) == "tallimer" ? kNewPortfolio + kReturnToDos : "",
                        {d.path});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(named), std::string::npos) << r.err;
    EXPECT_EQ(Files(d.path), before);
  }
}

TEST(LockedStart, ReadersShareTheLockButTheWriterWaitsForThem) {
  TempDir d;
  holdings_test::WriteFreshSet(d.path);
  {
    Holder reader(d, true);
    EXPECT_EQ(RunProgram("tallimer-check", d.path, "", {d.path}).status, 0);
    EXPECT_EQ(RunProgram("tallimer-dump", d.path, "", {d.path}).status, 0);
    auto r = RunProgram("tallimer", d.path, kReturnToDos, {d.path});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("are in use by"), std::string::npos) << r.err;
  }
  auto r = RunProgram("tallimer", d.path, kNewPortfolio + kReturnToDos, {d.path});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(fs::exists(d.File(platform::LockFileName)));  // the last holder takes it away
}

// Changing the database path moves the lock: the directory left is free,
// the one reached is held.
TEST(LockedStart, TheLockMovesWithTheDatabasePath) {
  TempDir first, second;
  holdings_test::WriteFreshSet(first.path);
  holdings_test::WriteFreshSet(second.path);
  Holder other(second, false);
  // Turned away from second, the program stays on first and can still write there.
  auto r = RunProgram("tallimer", first.path,
                      Item(8) + Item(1) + second.Dos() + "<Enter><Screen><Space>" + Item(1) + first.Dos() + "<Enter>" +
                          Item(6) + kNewPortfolio + kReturnToDos,
                      {first.path});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.screens.find("are in use by process"), std::string::npos);
  EXPECT_EQ(RunProgram("tallimer-check", first.path, "", {first.path}).status, 0);
}

// Ended at each change of an operation in turn: the next start is not kept out.
TEST(LockedStart, AProgramEndedAtAnyChangeLeavesNoLockBehind) {
  TempDir base;
  holdings_test::WriteFreshSet(base.path);
  for (int n = 1;; ++n) {
    SCOPED_TRACE("TALLIMER_CRASH_AT=" + std::to_string(n));
    TempDir d;
    CopyDir(base.path, d.path);
    auto r = RunProgram("tallimer", d.path, kNewPortfolio + kReturnToDos, {d.path},
                        {{"TALLIMER_CRASH_AT", std::to_string(n)}});
    // The note on a rolled-back change is not what this is about.
    testing_support::UseDatabasePath(d.Dos());
    store::OpenAndCheckFiles();
    auto again = RunProgram("tallimer", d.path, kReturnToDos, {d.path});
    EXPECT_EQ(again.status, 0) << again.err;
    if (r.status == 0) break;
    ASSERT_LT(n, 200);
  }
}

// With the lock held elsewhere, failing each change in turn changes nothing:
// the program never reaches one.
TEST(LockedStart, ALockedStartWritesNothingWhateverFails) {
  TempDir d;
  holdings_test::WriteFreshSet(d.path);
  Holder other(d, false);
  const auto before = Files(d.path);
  for (const char* var : {"TALLIMER_CRASH_AT", "TALLIMER_FAIL_AT"}) {
    auto r = RunProgram("tallimer", d.path, kNewPortfolio + kReturnToDos, {d.path}, {{var, "1"}});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(Files(d.path), before);
  }
}

}  // namespace
