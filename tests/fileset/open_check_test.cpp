// The open-and-check, the existence test and the missing-files warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/screen.h"
#include "store/file_set.h"
#include "store/record_io.h"
#include "support/support.h"
#include "ui/menu.h"

using testing_support::Row;
using testing_support::StartScreen;
using testing_support::TempDir;
using testing_support::TextAt;
using testing_support::WriteFile;

namespace {

namespace fs = std::filesystem;

void UseDirectory(const TempDir& d) { testing_support::UseDatabasePath(d.Dos()); }

// The seven data files, each of whole records, with portfolio 1 named name.
void WriteDataFiles(const TempDir& d, const std::string& name) {
  store::PortfolioDirectory dir = store::InitialDirectory();
  dir.names[1] = name;
  platform::RecordFile f;
  platform::Rewrite(f, d.Dos() + "portdir.dat", 781);
  store::WriteNext(f, dir);
  platform::Close(f);
  for (int id = store::PortMasDat; id <= store::IndexDat; ++id)
    WriteFile(d.File(store::BareFileName(id)), std::string(2 * store::RecordSizeOf(id), 'z'));
}

class OpenAndCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::InitSchemes();
    UseDirectory(data);
    WriteDataFiles(data, "FAMILY");
    store::Directory = store::InitialDirectory();
  }
  TempDir data;
};

TEST_F(OpenAndCheck, AllSevenPresentLoadsTheDirectoryWithoutAWord) {
  StartScreen();
  store::OpenAndCheckFiles();  // would throw OutOfKeys if it waited
  EXPECT_TRUE(store::FilesPresent);
  EXPECT_EQ(store::Directory.names[1], "FAMILY");
  EXPECT_EQ(Row(1), std::string(80, ' '));
}

TEST_F(OpenAndCheck, StopsAtTheFirstMissingFile) {
  struct Case {
    const char* missing;
    bool directoryLoaded;
  } const cases[] = {{"portdir.dat", false}, {"portmas.dat", true}, {"assets.dat", true},
                     {"index.dat", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    WriteDataFiles(data, "FAMILY");
    fs::remove(data.File(c.missing));
    store::Directory = store::InitialDirectory();
    store::FilesPresent = true;
    StartScreen("x");
    store::OpenAndCheckFiles();
    EXPECT_FALSE(store::FilesPresent);
    EXPECT_EQ(platform::headless::KeysLeft(), 0);  // the warning took its key
    EXPECT_EQ(TextAt(33, 1, 13), "W A R N I N G");
    EXPECT_EQ(store::Directory.names[1], c.directoryLoaded ? "FAMILY" : store::InitialDirectory().names[1]);
  }
}

TEST_F(OpenAndCheck, ADirectoryInPlaceOfAFileCountsAsMissing) {
  fs::remove(data.File("stkinc.dat"));
  fs::create_directory(data.File("stkinc.dat"));
  StartScreen("x");
  store::OpenAndCheckFiles();
  EXPECT_FALSE(store::FilesPresent);
}

TEST_F(OpenAndCheck, AnEmptyDirectoryFileEndsTheProgramWith100) {
  WriteFile(data.File("portdir.dat"), "");
  StartScreen();
  EXPECT_EXIT(store::OpenAndCheckFiles(), ::testing::ExitedWithCode(100), "portdir.dat");
}

TEST(FileExists, TrueOnlyForAFileThatOpens) {
  TempDir d;
  WriteFile(d.File("there.dat"), "abc");
  fs::create_directory(d.File("sub"));
  EXPECT_TRUE(store::FileExists(d.Dos() + "there.dat"));
  EXPECT_TRUE(store::FileExists(d.Dos() + "THERE.DAT"));  // DOS names ignore case
  EXPECT_FALSE(store::FileExists(d.Dos() + "missing.dat"));
  EXPECT_FALSE(store::FileExists(d.Dos() + "sub"));
  EXPECT_FALSE(store::FileExists(d.Dos() + "gone\\missing.dat"));
  EXPECT_FALSE(store::FileExists("g:\\missing.dat"));
}

TEST(MissingFilesWarning, FillsRowsFiveToThirteen) {
  ui::InitSchemes();
  store::DatabasePath = "C:\\home\\ann\\money\\";
  StartScreen("<Enter>");
  store::ShowMissingFilesWarning();
  EXPECT_EQ(platform::headless::KeysLeft(), 0);
  const std::string blank(80, ' ');
  auto line = [](int indent, const std::string& text) {
    std::string s = std::string(indent, ' ') + text;
    return s + std::string(80 - s.size(), ' ');
  };
  EXPECT_EQ(Row(1), line(32, "W A R N I N G"));
  EXPECT_EQ(platform::AttrAt(33, 1), 0x0A);
  for (int y : {2, 3, 4, 7, 11, 12, 14, 25}) EXPECT_EQ(Row(y), blank) << "row " << y;
  EXPECT_EQ(Row(5), line(5, "Portfolio data files are not present on: C:\\home\\ann\\money\\"));
  EXPECT_EQ(Row(6), line(5, "To avoid an error your next step should be one of the following:"));
  EXPECT_EQ(Row(8), line(30, "Change Database Path"));
  EXPECT_EQ(Row(9), line(30, "Initialize Database"));
  EXPECT_EQ(Row(10), line(30, "Restore Backup Files"));
  EXPECT_EQ(Row(13), line(27, "Press Any Key To Continue"));
  for (int y : {5, 6, 8, 9, 10, 13}) EXPECT_EQ(platform::AttrAt(40, y), 0x0E) << "row " << y;
}

}  // namespace
