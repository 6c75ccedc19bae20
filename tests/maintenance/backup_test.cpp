// Backup and restore: byte-for-byte copies in both directions, the questions
// that guard them, and no mixed set when a source is missing or damaged.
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

using maintenance_test::SetOf;
using maintenance_test::Snapshot;
using testing_support::Row;
using testing_support::StartScreen;
using testing_support::TempDir;
using testing_support::TextAt;
using testing_support::WriteFile;

namespace {

namespace fs = std::filesystem;

// Data files from this session ("CURRENT") and backups of an earlier one ("OLDER").
class BackupSet : public ::testing::Test {
 protected:
  // The data set is named CURRENT and the backups OLDER, so the name of portfolio 1 tells which
  // set was read. The directory is reset to the initial one, so any reload is visible.
  void SetUp() override {
    ui::InitSchemes();
    maintenance_test::UseDirectory(data);
    maintenance_test::WriteSet(data, "dat", "CURRENT");
    maintenance_test::WriteSet(data, "bak", "OLDER");
    store::Directory = store::InitialDirectory();
  }
  // Changes only when an operation reads portdir again; otherwise it keeps the value SetUp gave
  // it.
  std::string Portfolio1() const { return store::Directory.names[1]; }
  TempDir data;
};

TEST_F(BackupSet, BackupCopiesEveryFileByteForByte) {
  const auto dataBefore = SetOf(data, "dat");
  StartScreen();
  maintenance::BackupFiles();
  // The backups now equal the data files as they were, and the data files themselves are
  // untouched.
  EXPECT_EQ(SetOf(data, "bak"), dataBefore);
  EXPECT_EQ(SetOf(data, "dat"), dataBefore);
  // The directory was read from the data set during the backup, hence CURRENT rather than the
  // initial name.
  EXPECT_EQ(Portfolio1(), "CURRENT");
  EXPECT_EQ(TextAt(17, 12, 47), "Backing Up Current Data Files . . . Please Wait");
  EXPECT_EQ(platform::AttrAt(17, 12), 0x0E);
  EXPECT_EQ(platform::TextAttr(), 0x03);  // scheme 1 for the caller's next screen
}

TEST_F(BackupSet, BackupQuestion) {
  const auto before = Snapshot(data);
  // "x" is not an answer and is consumed without effect; Return is consumed too, and "n" declines.
  // KeysLeft 0 shows that every key was read.
  StartScreen("x<Enter>n");
  maintenance::ConfirmBackup();
  EXPECT_EQ(platform::headless::KeysLeft(), 0);
  EXPECT_EQ(Snapshot(data), before);  // n: the backups stay
  const std::string indent(14, ' ');
  EXPECT_EQ(TextAt(1, 8, 65), indent + "You have selected the BACKUP DATABASE FILES option.");
  EXPECT_EQ(TextAt(1, 9, 65), indent + "W A R N I N G:  This option will overwrite existing");
  EXPECT_EQ(TextAt(1, 10, 65), indent + "backup  data files  on your  current database path:");
  // The width is the 14-column indent plus the two parentheses plus the path.
  EXPECT_EQ(TextAt(1, 11, 16 + static_cast<int>(data.Dos().size())), indent + "(" + data.Dos() + ")");
  EXPECT_EQ(platform::AttrAt(15, 8), 0x03);
  EXPECT_EQ(TextAt(15, 14, 29), "Do you wish to proceed (Y/N)?");
  EXPECT_EQ(platform::AttrAt(15, 14), 0x0E);

  // An uppercase Y proceeds just as y does.
  StartScreen("Y");
  maintenance::ConfirmBackup();
  EXPECT_EQ(SetOf(data, "bak"), SetOf(data, "dat"));
}

// The program ends before any backup is replaced when a data file cannot be
// read, so the backup set stays whole.
TEST_F(BackupSet, AnUnreadableDataFileEndsTheProgramWithTheBackupsWhole) {
  // A file replaced by a directory makes the program exit with code 5, and a missing index.dat
  // makes it exit with code 2. The death-test child shares the directory, so any backup it had
  // replaced would show in the snapshot.
  struct Case {
    const char* file;
    bool asDirectory;
    int code;
  } const cases[] = {{"stkhis.dat", true, 5}, {"index.dat", false, 2}, {"portdir.dat", true, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    maintenance_test::WriteSet(data, "dat", "CURRENT");
    fs::remove(data.File(c.file));
    if (c.asDirectory) fs::create_directory(data.File(c.file));
    const auto before = Snapshot(data);
    StartScreen();
    EXPECT_EXIT(maintenance::BackupFiles(), ::testing::ExitedWithCode(c.code), c.file);
    EXPECT_EQ(Snapshot(data), before);
    // Clears the removed file or the empty directory left in its place, so the next case's
    // WriteSet can write a plain file there.
    fs::remove(data.File(c.file));
  }
}

TEST_F(BackupSet, RestorePutsTheBackupsBackAndReloadsTheDirectory) {
  // The data files become the backups, the backups stay, and the directory is reloaded, so the
  // name reads OLDER.
  const auto backups = SetOf(data, "bak");
  StartScreen("y");
  maintenance::RestoreBackups();
  EXPECT_EQ(SetOf(data, "dat"), backups);
  EXPECT_EQ(SetOf(data, "bak"), backups);
  EXPECT_EQ(Portfolio1(), "OLDER");
}

TEST_F(BackupSet, RestoreRightAfterABackupChangesNoByte) {
  // Right after a backup the two sets are equal, so the restore must rewrite the same bytes.
  StartScreen("y");
  maintenance::BackupFiles();
  const auto before = Snapshot(data);
  maintenance::RestoreBackups();
  EXPECT_EQ(Snapshot(data), before);
}

TEST_F(BackupSet, RestoreQuestionAndItsKeys) {
  const auto before = Snapshot(data);
  // "x" and Return are not answers, and "N" declines, so the files stay as they were and the
  // directory is never reloaded.
  StartScreen("x<Enter>N");
  maintenance::RestoreBackups();
  EXPECT_EQ(Snapshot(data), before);
  EXPECT_EQ(Portfolio1(), store::InitialDirectory().names[1]);
  // Each key but y and n draws the whole screen again.
  const auto& at = platform::headless::CellsAtKeyReads();
  // One entry per key read. A gap of at least 2000 cells, a full 80×25 screen, means each
  // non-answer key redrew the whole screen.
  ASSERT_EQ(at.size(), 3u);
  EXPECT_GE(at[1] - at[0], 2000);
  EXPECT_GE(at[2] - at[1], 2000);

  const std::string indent(12, ' ');
  EXPECT_EQ(TextAt(24, 1, 33), "YOU HAVE SELECTED RESTORE BACKUPS");
  EXPECT_EQ(Row(6).substr(0, 69), indent + "This option restores backup data files which were created");
  EXPECT_EQ(Row(7).substr(0, 67), indent + "either at the beginning of this session or when you ran");
  EXPECT_EQ(Row(8).substr(0, 72), indent + "the Purge Obsolete Data option (which ever was more recent).");
  EXPECT_EQ(Row(9).substr(0, 72), indent + "All changes to your data since the last backup will be lost.");
  EXPECT_EQ(TextAt(12, 12, 52), "Do you want to proceed with restoring backups (Y/N)?");
  // The title, the first text row and the question row all start in the highlight attribute at
  // column 24.
  for (int y : {1, 6, 12}) EXPECT_EQ(platform::AttrAt(24, y), 0x0E);
}

// A restore that stopped half way would leave a mixed set whose links point
// at the wrong records, so every backup is checked before a file is emptied.
TEST_F(BackupSet, ABadBackupRestoresNothing) {
  // Worked sizes: 1261+100 = 1361 bytes, which is not a multiple of 1261. 51×3−1 = 152 bytes,
  // which is not a multiple of 51. 102 zero bytes make two 51-byte records: a header whose count
  // is 0 followed by one data record.
  struct Case {
    const char* file;
    std::string content;  // "<dir>": a directory; "<gone>": removed
    const char* message;
  } const cases[] = {
      {"portdir.bak", "<gone>", "portdir.bak is missing."},
      {"index.bak", "<gone>", "index.bak is missing."},
      {"stkhis.bak", std::string(1261 + 100, 'h'), "stkhis.bak is damaged: 1361 bytes are not whole 1261-byte records."},
      {"pursale.bak", std::string(51 * 3 - 1, 'p'), "pursale.bak is damaged: 152 bytes are not whole 51-byte records."},
      {"assets.bak", "<dir>", "assets.bak cannot be opened."},
      {"portdir.bak", "", "portdir.bak is damaged: 0 records instead of 1."},
      {"stkinc.bak", "", "stkinc.bak is damaged: no header record."},
      {"pursale.bak", std::string(51 * 2, '\0'), "pursale.bak is damaged: header count 0, but 1 data records."},
  };
  for (const Case& c : cases) {
    // The trace shows the file and the first six characters of its content, so cases that share a
    // file stay apart.
    SCOPED_TRACE(c.file + (" " + c.content.substr(0, 6)));
    maintenance_test::WriteSet(data, "bak", "OLDER");
    fs::remove(data.File(c.file));
    if (c.content == "<dir>")
      fs::create_directory(data.File(c.file));
    else if (c.content != "<gone>")
      WriteFile(data.File(c.file), c.content);
    const auto before = Snapshot(data);
    store::Directory = store::InitialDirectory();
    // "y" proceeds and Space answers the press-any-key line; KeysLeft 0 shows the error screen
    // waited for it.
    StartScreen("y<Space>");
    maintenance::RestoreBackups();
    EXPECT_EQ(platform::headless::KeysLeft(), 0);
    EXPECT_EQ(Snapshot(data), before);
    EXPECT_EQ(Portfolio1(), store::InitialDirectory().names[1]);
    EXPECT_EQ(TextAt(12, 14, 15), "Cannot restore:");
    EXPECT_EQ(Row(15).substr(11, std::string(c.message).size()), c.message);
    EXPECT_EQ(TextAt(12, 16, 48), "Nothing was restored.  Press Any Key To Continue");
    // remove_all, because the damaged backup may be a directory.
    fs::remove_all(data.File(c.file));
  }
}

// Only .bak files exist here. Restore creates the .dat set from them, and a later open-and-check
// finds it and reads the SAVED name.
TEST(Restore, MakesTheDataFilesWhereOnlyBackupsAre) {
  ui::InitSchemes();
  TempDir data;
  maintenance_test::UseDirectory(data);
  maintenance_test::WriteSet(data, "bak", "SAVED");
  StartScreen("y");
  maintenance::RestoreBackups();
  EXPECT_EQ(SetOf(data, "dat"), SetOf(data, "bak"));
  StartScreen();
  store::OpenAndCheckFiles();
  EXPECT_TRUE(store::FilesPresent);
  EXPECT_EQ(store::Directory.names[1], "SAVED");
}

}  // namespace
