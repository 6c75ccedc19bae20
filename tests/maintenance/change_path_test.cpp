// Changing the database path: the screen, refused paths asked again, "\"
// keeping the path in use, and the open-and-check at the new place.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data_set.h"
#include "maintenance/maintenance.h"
#include "platform/headless/headless.h"
#include "platform/screen.h"
#include "store/file_set.h"
#include "support/support.h"
#include "ui/menu.h"

using testing_support::Row;
using testing_support::StartScreen;
using testing_support::TempDir;
using testing_support::TextAt;

namespace {

namespace fs = std::filesystem;

class ChangePath : public ::testing::Test {
 protected:
  // `current` is the path in use and `other` holds a second set. FilesPresent is set to true and
  // the directory is reset, so a later open-and-check shows up as a change in either.
  void SetUp() override {
    ui::InitSchemes();
    maintenance_test::UseDirectory(current);
    maintenance_test::WriteSet(current, "dat", "CURRENT");
    maintenance_test::WriteSet(other, "dat", "OTHER");
    store::FilesPresent = true;
    store::Directory = store::InitialDirectory();
  }
  TempDir current, other;
};

TEST_F(ChangePath, Screen) {
  // "\" leaves at once, so only the drawn screen is left to check.
  StartScreen("\\<Enter>");
  maintenance::ChangeDatabasePath();
  const std::string exitLine = "ENTER RETURN FOR LOGGED DRIVE\\PATH OR ENTER \"\\\" TO EXIT";
  EXPECT_EQ(TextAt(20, 1, 20), "CHANGE DATABASE PATH");
  EXPECT_EQ(TextAt(16, 4, 48), "Enter The Drive Letter ie(a:, b:, etc.) And Path");
  EXPECT_EQ(TextAt(13, 5, 55), exitLine);
  EXPECT_EQ(TextAt(1, 7, 27), "Valid Examples Include:  a:");
  EXPECT_EQ(TextAt(26, 8, 8), "c:\\smith");
  EXPECT_EQ(TextAt(26, 9, 17), "c:\\portfolo\\jones");
  EXPECT_EQ(TextAt(26, 10, 8), "b:\\jones");
  EXPECT_EQ(TextAt(1, 12, 55), exitLine);
  const std::string shown = "Current Path Is:   " + current.Dos();
  EXPECT_EQ(Row(14).substr(0, shown.size()), shown);
  EXPECT_EQ(TextAt(1, 15, 12), "Set Path To:");
  EXPECT_EQ(platform::AttrAt(1, 15), 0x0E);
  // The entry field runs from column 20 to column 59, 40 columns, in attribute 0x30.
  EXPECT_EQ(platform::AttrAt(20, 15), 0x30);  // the entry field
  EXPECT_EQ(platform::AttrAt(59, 15), 0x30);
}

TEST_F(ChangePath, RefusedPathsAreAskedAgainAndBackslashKeepsThePathInUse) {
  const auto names = store::FileNames;
  // Both typed paths are refused and asked for again, then "\" exits; KeysLeft 0 shows every key
  // was read.
  StartScreen("g:\\data<Enter>cx\\y<Enter>\\<Enter>");
  maintenance::ChangeDatabasePath();
  EXPECT_EQ(platform::headless::KeysLeft(), 0);
  EXPECT_EQ(store::DatabasePath, current.Dos());
  EXPECT_EQ(store::FileNames, names);
  EXPECT_TRUE(store::FilesPresent);
  EXPECT_EQ(store::Directory, store::InitialDirectory());  // no open-and-check ran
  const std::string shown = "Current Path Is:   " + current.Dos();
  EXPECT_EQ(Row(14).substr(0, shown.size()), shown);
}

TEST_F(ChangePath, ToANewDirectoryMakesItAndWarns) {
  // Typed without a trailing backslash. After "y" the directory is made, the stored path gains
  // "\", and Space passes the missing-files warning.
  const std::string typed = current.Dos() + "new";
  StartScreen(typed + "<Enter>y<Space>");
  maintenance::ChangeDatabasePath();
  EXPECT_EQ(platform::headless::KeysLeft(), 0);
  EXPECT_TRUE(fs::is_directory(current.File("new")));
  EXPECT_EQ(store::DatabasePath, typed + "\\");
  EXPECT_EQ(store::FileNames[store::PortDirDat], typed + "\\portdir.dat");
  EXPECT_EQ(store::FileNames[store::IndexBak], typed + "\\index.bak");
  // The new directory is empty, so the files are reported as missing.
  EXPECT_FALSE(store::FilesPresent);
  EXPECT_EQ(TextAt(33, 1, 13), "W A R N I N G");
}

// A slip of the keyboard at "Set Path To:" must not make a directory and
// leave the user at the missing-files warning: a missing one is named and
// made only on Y; N (other keys wait) asks for the path again.
TEST_F(ChangePath, ANewDirectoryIsMadeOnlyWhenTheUserSaysSo) {
  const std::string typed = current.Dos() + "typo";
  StartScreen(typed + "<Enter>");
  // The keys run out at the Y/N question, so the form is waiting there and nothing has been made
  // yet.
  EXPECT_THROW(maintenance::ChangeDatabasePath(), platform::headless::OutOfKeys);
  EXPECT_EQ(TextAt(1, 17, 14 + static_cast<int>(typed.size())), "The directory " + typed);
  EXPECT_EQ(TextAt(1, 18, 35), "does not exist.  Create it (Y/N) ? ");
  EXPECT_FALSE(fs::exists(current.File("typo")));
  store::DatabasePath = current.Dos();  // as the stopped form left it

  // "x" and "q" are ignored, "n" returns to "Set Path To:", and "\" exits with the old path kept.
  StartScreen(typed + "<Enter>xqn\\<Enter>");
  maintenance::ChangeDatabasePath();
  EXPECT_EQ(platform::headless::KeysLeft(), 0);
  EXPECT_FALSE(fs::exists(current.File("typo")));
  EXPECT_EQ(store::DatabasePath, current.Dos());
  EXPECT_TRUE(store::FilesPresent);
  EXPECT_EQ(store::Directory, store::InitialDirectory());  // no open-and-check ran

  // An uppercase Y also makes the directory.
  StartScreen(typed + "<Enter>Y<Space>");
  maintenance::ChangeDatabasePath();
  EXPECT_TRUE(fs::is_directory(current.File("typo")));
  EXPECT_EQ(store::DatabasePath, typed + "\\");
}

TEST_F(ChangePath, ToADirectoryWithTheFilesLoadsThem) {
  // The three cases give the path with a trailing backslash, without its last character, and in
  // the host's own form; all must end as the same stored path.
  struct Case {
    std::string typed, want;
  } const cases[] = {
      {other.Dos(), other.Dos()},
      {other.Dos().substr(0, other.Dos().size() - 1), other.Dos()},
      {other.path, other.Dos()},  // typed the host's way
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The path is reset each round and FilesPresent is cleared, so true afterwards proves the
    // check at the new place ran. "x:" is refused first.
    maintenance_test::UseDirectory(current);
    store::FilesPresent = false;
    StartScreen("x:<Enter>" + c.typed + "<Enter>");
    maintenance::ChangeDatabasePath();
    EXPECT_EQ(store::DatabasePath, c.want);
    EXPECT_EQ(store::FileNames[store::StkHisDat], c.want + "stkhis.dat");
    EXPECT_TRUE(store::FilesPresent);
    EXPECT_EQ(store::Directory.names[1], "OTHER");
    // After entry the field shows the stored path in attribute 0x03.
    EXPECT_EQ(TextAt(20, 15, static_cast<int>(c.want.size())), c.want);
    EXPECT_EQ(platform::AttrAt(20, 15), 0x03);
  }
}

TEST_F(ChangePath, ReturnAloneChecksThePathInUseAgain) {
  // Return alone checks the path in use again: missing now, it asks to make it, "y" makes it, and
  // Space passes the warning.
  fs::remove_all(current.path);
  StartScreen("<Enter>y<Space>");
  maintenance::ChangeDatabasePath();
  EXPECT_TRUE(fs::is_directory(current.path));  // made again
  EXPECT_FALSE(store::FilesPresent);
  maintenance_test::WriteSet(current, "dat", "AGAIN");
  // With a set written there, Return alone loads it and the name reads AGAIN.
  StartScreen("<Enter>");
  maintenance::ChangeDatabasePath();
  EXPECT_EQ(store::DatabasePath, current.Dos());
  EXPECT_TRUE(store::FilesPresent);
  EXPECT_EQ(store::Directory.names[1], "AGAIN");
}

}  // namespace
