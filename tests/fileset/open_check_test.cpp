// The open-and-check, the existence test and the missing-files warning: a
// missing file and a damaged one both lead to the warning, the damaged one
// named with what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "maintenance/maintenance.h"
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

// Encodes a record into its fixed-size bytes, used both to write whole files and to cut short or
// bend ones for the damage cases.
template <class R> std::string Bytes(const R& r) {
  store::RecordBytes<R> b;
  store::EncodeRecord(r, b);
  return std::string(b.begin(), b.end());
}

// The seven data files, each a header counting one data record of filler
// bytes, with portfolio 1 named name.
void WriteDataFiles(const TempDir& d, const std::string& name) {
  store::PortfolioDirectory dir = store::InitialDirectory();
  dir.names[1] = name;
  WriteFile(d.File("portdir.dat"), Bytes(dir));
  // One record's worth of 'z' for the given file type; it only has to have the right length.
  auto filler = [](int id) { return std::string(store::RecordSizeOf(id), 'z'); };
  WriteFile(d.File("portmas.dat"), Bytes(store::SecurityHeader(1)) + filler(store::PortMasDat));
  WriteFile(d.File("pursale.dat"), Bytes(store::LotHeader(1)) + filler(store::PurSaleDat));
  WriteFile(d.File("stkhis.dat"), Bytes(store::HistoryHeader(1)) + filler(store::StkHisDat));
  WriteFile(d.File("stkinc.dat"), Bytes(store::IncomeHeader(1)) + filler(store::StkIncDat));
  WriteFile(d.File("assets.dat"), Bytes(store::AssetHeader(1)) + filler(store::AssetsDat));
  // index.dat gets no header, just two filler records.
  WriteFile(d.File("index.dat"), filler(store::IndexDat) + filler(store::IndexDat));
}

class OpenAndCheck : public ::testing::Test {
 protected:
  // Reset order: colour schemes, then the path, then fresh files, then an empty Directory, so a
  // test can tell whether OpenAndCheck loaded it.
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
  maintenance::OpenAndCheck();  // would throw OutOfKeys if it waited
  EXPECT_TRUE(store::FilesPresent);
  EXPECT_EQ(store::Directory.names[1], "FAMILY");
  // A blank first row means no warning was drawn.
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
    // Every file is rewritten because the previous case removed one.
    WriteDataFiles(data, "FAMILY");
    fs::remove(data.File(c.missing));
    // Directory and FilesPresent are reset so each case shows its own result rather than the last
    // one's.
    store::Directory = store::InitialDirectory();
    store::FilesPresent = true;
    // One key for the warning to consume; KeysLeft being 0 below proves it waited for it.
    StartScreen("x");
    maintenance::OpenAndCheck();
    EXPECT_FALSE(store::FilesPresent);
    EXPECT_EQ(platform::headless::KeysLeft(), 0);  // the warning took its key
    EXPECT_EQ(Row(16), std::string(80, ' '));      // a missing file needs no more words
    EXPECT_EQ(TextAt(33, 1, 13), "W A R N I N G");
    EXPECT_EQ(store::Directory.names[1], c.directoryLoaded ? "FAMILY" : store::InitialDirectory().names[1]);
  }
}

TEST_F(OpenAndCheck, ADirectoryInPlaceOfAFileCountsAsMissing) {
  fs::remove(data.File("stkinc.dat"));
  // A directory named stkinc.dat must be treated as no file at all.
  fs::create_directory(data.File("stkinc.dat"));
  StartScreen("x");
  maintenance::OpenAndCheck();
  EXPECT_FALSE(store::FilesPresent);
}

// Each of these once ended the start with an I/O error before Restore could
// be reached, or let a screen write through a wrong count.
TEST_F(OpenAndCheck, ADamagedFileIsNamedOnTheWarningAndCountsAsMissing) {
  store::PortfolioDirectory dir = store::InitialDirectory();
  // Counts just outside the allowed 1 to 30 range on either side.
  store::PortfolioDirectory none = dir, many = dir;
  none.count = 0;
  many.count = 31;
  // 51 bytes, one data record for pursale.dat, as the "1 data records" in the messages says.
  const std::string lot(51, 'z');
  struct Case {
    const char* file;
    std::string bytes;
    const char* problem;
  } const cases[] = {
      {"portdir.dat", "", "portdir.dat is damaged: 0 records instead of 1"},
      {"portdir.dat", Bytes(dir).substr(0, 700), "portdir.dat is damaged: 700 bytes are not whole 781-byte records"},
      {"portdir.dat", Bytes(none), "portdir.dat is damaged: portfolio count 0 is not 1 to 30"},
      {"portdir.dat", Bytes(many), "portdir.dat is damaged: portfolio count 31 is not 1 to 30"},
      {"pursale.dat", Bytes(store::LotHeader(0)) + lot, "pursale.dat is damaged: header count 0, but 1 data records"},
      {"pursale.dat", Bytes(store::LotHeader(-1)) + lot, "pursale.dat is damaged: header count -1, but 1 data records"},
      {"portmas.dat", "", "portmas.dat is damaged: no header record"},
      {"stkinc.dat", Bytes(store::IncomeHeader(1)) + "abc", "stkinc.dat is damaged: 28 bytes are not whole 25-byte records"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    WriteDataFiles(data, "FAMILY");
    // Only the named file is damaged; the other six stay whole, so the problem found must be in
    // this one.
    WriteFile(data.File(c.file), c.bytes);
    StartScreen("x");
    maintenance::OpenAndCheck();
    EXPECT_FALSE(store::FilesPresent);
    EXPECT_EQ(TextAt(33, 1, 13), "W A R N I N G");
    // The problem text starts at column 1 of row 16, the row that stays blank when a file is only
    // missing.
    EXPECT_EQ(TextAt(1, 16, static_cast<int>(std::string(c.problem).size())), c.problem);
  }
}

TEST(FileExists, TrueOnlyForAFileThatOpens) {
  TempDir d;
  WriteFile(d.File("there.dat"), "abc");
  fs::create_directory(d.File("sub"));
  EXPECT_TRUE(store::FileExists(d.Dos() + "there.dat"));
  EXPECT_TRUE(store::FileExists(d.Dos() + "THERE.DAT"));  // DOS names ignore case
  EXPECT_FALSE(store::FileExists(d.Dos() + "missing.dat"));
  EXPECT_FALSE(store::FileExists(d.Dos() + "sub"));
  // A missing directory on the way to the file counts the same as a missing file.
  EXPECT_FALSE(store::FileExists(d.Dos() + "gone\\missing.dat"));
  EXPECT_FALSE(store::FileExists("g:\\missing.dat"));
}

TEST(MissingFilesWarning, FillsRowsFiveToThirteen) {
  ui::InitSchemes();
  store::DatabasePath = "C:\\home\\ann\\money\\";
  // Cleared so that no damage text is shown on row 16.
  store::FileProblem.clear();
  StartScreen("<Enter>");
  maintenance::ShowMissingFilesWarning();
  EXPECT_EQ(platform::headless::KeysLeft(), 0);
  const std::string blank(80, ' ');
  // Indents text and pads it to the screen's 80 columns, the form Row returns.
  auto line = [](int indent, const std::string& text) {
    std::string s = std::string(indent, ' ') + text;
    return s + std::string(80 - s.size(), ' ');
  };
  EXPECT_EQ(Row(1), line(32, "W A R N I N G"));
  EXPECT_EQ(platform::AttrAt(33, 1), 0x0A);
  for (int y : {2, 3, 4, 7, 11, 12, 14, 16, 25}) EXPECT_EQ(Row(y), blank) << "row " << y;
  EXPECT_EQ(Row(5), line(5, "Portfolio data files are not present on: C:\\home\\ann\\money\\"));
  EXPECT_EQ(Row(6), line(5, "To avoid an error your next step should be one of the following:"));
  EXPECT_EQ(Row(8), line(30, "Change Database Path"));
  EXPECT_EQ(Row(9), line(30, "Initialize Database"));
  EXPECT_EQ(Row(10), line(30, "Restore Backup Files"));
  EXPECT_EQ(Row(13), line(27, "Press Any Key To Continue"));
  for (int y : {5, 6, 8, 9, 10, 13}) EXPECT_EQ(platform::AttrAt(40, y), 0x0E) << "row " << y;
}

}  // namespace
