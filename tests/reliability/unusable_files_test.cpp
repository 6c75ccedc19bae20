// Files that are there but cannot be used: a data file that cannot be read is
// named with the reason, not called missing, and Initialize says it will be
// overwritten; a start-up backup the disk cannot take is said and the run
// goes on with the old backups; a directory that cannot be written keeps the
// screens that read and refuses every change; a file-size limit is a write
// failure like a full disk.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

#include "check/check.h"
#include "holdings/keys.h"
#include "maintenance/maintenance.h"
#include "platform/headless/headless.h"
#include "store/file_set.h"
#include "support/data_set.h"
#include "reliability/runs.h"
#include "support/support.h"
#include "ui/menu.h"

using namespace reliability_test;
using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::RunShell;
using testing_support::ShellQuote;
using testing_support::TempDir;
using testing_support::TextAt;
using testing_support::WriteFile;

namespace {

namespace fs = std::filesystem;


bool Sound(const TempDir& d) { return check::CheckDataSet(d.Dos()).Sound(); }

// A file the program cannot open for reading, whoever runs it: a link to itself.
void MakeUnreadable(const TempDir& d, const std::string& name) {
  fs::remove(d.File(name));
  fs::create_symlink(name, d.File(name));
}

std::string Row16() { return TextAt(1, 16, 80); }

TEST(UnusableFiles, AFileThatCannotBeReadIsNamedWithTheReasonNotCalledMissing) {
  ui::InitSchemes();
  TempDir d;
  struct Case {
    const char* file;
    bool directory;
    const char* shown;
  } const cases[] = {
      {"portmas.dat", false, "portmas.dat is there but cannot be read: too many levels of symbolic links"},
      {"stkinc.dat", true, "stkinc.dat is there but cannot be read: it is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    fs::remove_all(d.path);
    fs::create_directory(d.path);
    holdings_test::WriteFreshSet(d.path);
    if (c.directory) {
      fs::remove(d.File(c.file));
      fs::create_directory(d.File(c.file));
    } else {
      MakeUnreadable(d, c.file);
    }
    testing_support::UseDatabasePath(d.Dos());
    testing_support::StartScreen("x");
    maintenance::OpenAndCheck();
    EXPECT_FALSE(store::FilesPresent);
    EXPECT_EQ(Row16().substr(0, std::string(c.shown).size()), c.shown);
  }
  // Missing is still only missing.
  fs::remove_all(d.File("stkinc.dat"));
  testing_support::StartScreen("x");
  maintenance::OpenAndCheck();
  EXPECT_EQ(Row16(), std::string(80, ' '));
}

// Once, "Data files do NOT currently exist" and all seven overwritten.
TEST(UnusableFiles, InitializeSaysAFileItCannotReadWillBeOverwritten) {
  ui::InitSchemes();
  TempDir d;
  holdings_test::WriteFreshSet(d.path);
  MakeUnreadable(d, "portmas.dat");
  MakeUnreadable(d, "index.dat");
  testing_support::UseDatabasePath(d.Dos());
  testing_support::StartScreen("n");
  maintenance::InitializeDatabase();
  EXPECT_EQ(TextAt(18, 10, 27), "Data files already exist on");
  EXPECT_EQ(TextAt(18, 12, 56), "Cannot be read, overwritten too: portmas.dat, index.dat ");
  EXPECT_TRUE(fs::is_symlink(d.File("portmas.dat")));  // answered n: nothing touched
}

// A start-up backup the disk cannot take (here a file-size limit that the
// histories' backup passes but a new portfolio does not): once every start
// ended with I/O error 101 and the data could not even be looked at.
TEST(UnusableFiles, AStartUpBackupTheDiskCannotTakeIsSaidAndTheRunGoesOn) {
  TempDir d, scratch;
  holdings_test::WriteFreshSet(d.path);
  auto first = RunProgram("tallimer", d.path, kReturnToDos, {d.path});
  ASSERT_EQ(first.status, 0) << first.err;
  const auto data = SetOf(d.path, "dat"), backups = SetOf(d.path, "bak");
  std::signal(SIGXFSZ, SIG_DFL);  // as a shell starts it, whatever this process set
  WriteFile(scratch.File("keys"), "<Space><Space><Screen><Space>" + kNewPortfolio + kReturnToDos);
  auto r = RunShell("cd " + ShellQuote(d.path) + " && ulimit -f 2 && env TALLIMER_KEYS=" +
                    ShellQuote(scratch.File("keys")) + " TALLIMER_SCREEN=" + ShellQuote(scratch.File("screens")) +
                    " " + ShellQuote(std::string(TALLIMER_BINARY_DIR) + "/tallimer") + " " + ShellQuote(d.path) +
                    " </dev/null");
  const std::string screens = ReadFile(scratch.File("screens"));  // its first 1024 bytes: the limit holds
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(screens.find("The start-up backup could not be written:"), std::string::npos) << screens;
  EXPECT_NE(screens.find("I/O error 101 (disk full or write failure) on "), std::string::npos);
  EXPECT_EQ(SetOf(d.path, "bak"), backups);
  EXPECT_NE(SetOf(d.path, "dat"), data);  // the change after it was made
  EXPECT_TRUE(Sound(d));
  EXPECT_FALSE(fs::exists(d.File("tallimer.jnl")));
}

// A process without the right to write, as the tests may run as root.
std::string AsAnotherUser(const std::string& cmd) {
  return geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " + cmd : cmd;
}

TEST(UnusableFiles, AReadOnlyDirectoryShowsTheDataAndRefusesEveryChange) {
  if (RunShell(AsAnotherUser("true")).status != 0) GTEST_SKIP() << "no way to run without write rights";
  TempDir d;
  holdings_test::WriteFreshSet(d.path);
  auto setup = RunProgram("tallimer", d.path, kNewPortfolio + kReturnToDos, {d.path});
  ASSERT_EQ(setup.status, 0) << setup.err;
  const auto data = SetOf(d.path, "dat"), backups = SetOf(d.path, "bak");
  TempDir scratch;
  fs::permissions(scratch.path, fs::perms::all);
  for (const auto& e : fs::directory_iterator(d.path)) fs::permissions(e.path(), fs::perms::owner_read |
                                                                                     fs::perms::group_read |
                                                                                     fs::perms::others_read);
  fs::permissions(d.path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // Past the backup notice; a new portfolio refused; the main menu again.
  const std::string keys = "<Space><Space><Screen><Space>" + Item(1) + Item(1) + "Income<Enter>y<Screen><Space>" +
                           "<Screen>" + kReturnToDos;
  WriteFile(scratch.File("keys"), keys);
  fs::permissions(scratch.File("keys"), fs::perms::all);
  auto r = RunShell("cd " + ShellQuote(d.path) + " && " +
                    AsAnotherUser("env TALLIMER_KEYS=" + ShellQuote(scratch.File("keys")) + " TALLIMER_SCREEN=" +
                                  ShellQuote(scratch.File("screens")) + " " +
                                  ShellQuote(std::string(TALLIMER_BINARY_DIR) + "/tallimer") + " " +
                                  ShellQuote(d.path)) +
                    " </dev/null");
  fs::permissions(d.path, fs::perms::owner_all);
  const std::string screens = ReadFile(scratch.File("screens"));
  EXPECT_EQ(r.status, 0) << r.out << screens;
  EXPECT_NE(screens.find("The screens that only read work; every change is refused."), std::string::npos);
  EXPECT_NE(screens.find("The data directory cannot be written: the change was not made."), std::string::npos);
  EXPECT_NE(screens.rfind("M A I N   M E N U"), std::string::npos);
  EXPECT_EQ(SetOf(d.path, "dat"), data);
  EXPECT_EQ(SetOf(d.path, "bak"), backups);
}

// ulimit -f once ended the program by SIGXFSZ (status 153).
TEST(UnusableFiles, AFileSizeLimitIsAWriteFailureRolledBack) {
  TempDir d, scratch;
  holdings_test::WriteFreshSet(d.path);
  const auto data = SetOf(d.path, "dat");
  std::signal(SIGXFSZ, SIG_DFL);  // as a shell starts it, whatever this process set
  WriteFile(scratch.File("keys"), "<Space><Space><Space>" + kNewPortfolio + kReturnToDos);
  auto r = RunShell("cd " + ShellQuote(d.path) + " && ulimit -f 1 && env TALLIMER_KEYS=" +
                    ShellQuote(scratch.File("keys")) + " " +
                    ShellQuote(std::string(TALLIMER_BINARY_DIR) + "/tallimer") + " " + ShellQuote(d.path) +
                    " </dev/null");
  EXPECT_EQ(r.status, 101) << r.out;
  EXPECT_NE(r.out.find("I/O error 101 (disk full or write failure) on "), std::string::npos) << r.out;
  EXPECT_EQ(SetOf(d.path, "dat"), data);
  EXPECT_FALSE(fs::exists(d.File("tallimer.jnl")));
  EXPECT_TRUE(Sound(d));
}

}  // namespace
