// Initialising the database: the exact bytes of a fresh set, the warning
// that says whether files will be overwritten, and "n" touching nothing.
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
using testing_support::ReadFile;
using testing_support::Row;
using testing_support::StartScreen;
using testing_support::TempDir;
using testing_support::TextAt;
using testing_support::WriteFile;

namespace {

namespace fs = std::filesystem;

// A counted string of capacity n holding text, zero-filled.
std::string Counted(const std::string& text, int n) {
  // Lays out a length byte, the text, then zeros up to capacity n, so the result is always n + 1
  // bytes; Counted("HEADER    ", 10) is 11 bytes, starting with byte 10. The text must be no
  // longer than n.
  std::string s(1, static_cast<char>(text.size()));
  s += text;
  return s + std::string(static_cast<size_t>(n) - text.size(), '\0');
}

std::string Zeros(int n) { return std::string(static_cast<size_t>(n), '\0'); }

// The files of a fresh set, written out by hand from their layouts.
std::map<std::string, std::string> FreshSet() {
  // Each of the 25 directory names takes 26 bytes (1 + 25), so 650 bytes. Then 5 * 26 = 130 zeros
  // and one 0x01 byte make 781, the size the program writes.
  std::string portdir = Counted("MAIN" + std::string(21, ' '), 25);
  for (int k = 2; k <= 25; ++k) portdir += Counted(" ", 25);
  portdir += Zeros(5 * 26) + "\x01";
  // Every headed file starts with these 11 bytes. For example, portmas is 11 + 1 + 21 + 6 = 39
  // bytes and stkhis is 11 + 1250 = 1261 bytes.
  const std::string header = Counted("HEADER    ", 10);
  return {
      {"portdir", portdir},
      {"portmas", header + Zeros(1) + Counted("HEADER RECORD      ", 20) + Zeros(6)},
      {"pursale", header + Zeros(40)},
      {"stkhis", header + Zeros(1250)},
      {"stkinc", header + Zeros(14)},
      {"assets", Counted("HEADER RECORD", 15) + Counted(std::string(11, ' '), 25) + Zeros(8)},
      {"index", ""},
  };
}

// Maps drive D: to a fresh temporary directory for each test, so the prompts show the short path
// "D:\" and the files land in data.
class Initialise : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::InitSchemes();
    maintenance_test::UseDriveD(data);
  }
  TempDir data;
};

TEST_F(Initialise, WritesTheFreshSetByteForByte) {
  // Starts with FilesPresent false, so the later check that it is true shows that initialising set
  // it.
  store::FilesPresent = false;
  StartScreen("y");
  maintenance::InitializeDatabase();
  const auto fresh = FreshSet();
  // Checks FreshSet against the expected sizes separately from the disk comparison, so a mistake
  // in the hand-written layout shows up on its own.
  const int sizes[] = {781, 39, 51, 1261, 25, 50, 0};
  int i = 0;
  for (const char* name : {"portdir", "portmas", "pursale", "stkhis", "stkinc", "assets", "index"})
    EXPECT_EQ(fresh.at(name).size(), static_cast<size_t>(sizes[i++])) << name;
  EXPECT_EQ(Snapshot(data).size(), 7u);
  EXPECT_EQ(SetOf(data, "dat"), fresh);
  EXPECT_TRUE(store::FilesPresent);
  EXPECT_EQ(store::Directory, store::InitialDirectory());
  EXPECT_EQ(TextAt(20, 20, 41), "Initializing Data Files . . . Please Wait");
  EXPECT_EQ(platform::AttrAt(20, 20), 0x30);
}

TEST_F(Initialise, AskingWhenNoFilesExist) {
  // An answer that is neither y nor n, then Enter, comes before the n. KeysLeft being 0 shows all
  // of them were read, and the empty snapshot shows nothing was created.
  StartScreen("x<Enter>n");
  maintenance::InitializeDatabase();
  EXPECT_EQ(platform::headless::KeysLeft(), 0);
  EXPECT_TRUE(Snapshot(data).empty());
  const std::string indent(17, ' ');
  const std::string first = indent + "Data files do NOT currently exist on " + std::string("D:\\");
  EXPECT_EQ(Row(10).substr(0, first.size()), first);
  EXPECT_EQ(Row(11).substr(0, 59), indent + "If you continue new files will be created.");
  EXPECT_EQ(TextAt(18, 14, 32), "Do you wish to continue (Y/N) ? ");
  EXPECT_EQ(platform::AttrAt(18, 14), 0x0E);
  // The cursor is left in the answer field at column 50, row 14, ready for the one-character
  // reply.
  EXPECT_EQ(platform::AttrAt(50, 14), 0x30);  // the one-character answer field
  EXPECT_EQ(platform::WhereX(), 50);
  EXPECT_EQ(platform::WhereY(), 14);
}

// Only "portmas.dat" decides whether the set exists; y rewrites all seven.
TEST_F(Initialise, ThePortmasFileDecides) {
  struct Case {
    bool portmasThere;
    const char* line10;
    const char* line11;
  } const cases[] = {
      {true, "Data files already exist on ", "If you continue these files will be overwritten."},
      {false, "Data files do NOT currently exist on ", "If you continue new files will be created."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line10);
    maintenance_test::WriteSet(data, "dat", "BEFORE");
    maintenance_test::WriteSet(data, "bak", "BACKUP");
    // In each case exactly one file is missing. A missing assets.dat with portmas.dat present
    // still reads as "already exist", which proves portmas.dat alone decides.
    if (!c.portmasThere) fs::remove(data.File("portmas.dat"));
    if (c.portmasThere) fs::remove(data.File("assets.dat"));
    const auto backups = SetOf(data, "bak");
    // An uppercase Y is accepted too, and initialising leaves the .bak files untouched.
    StartScreen("Y");
    maintenance::InitializeDatabase();
    std::string want10 = std::string(17, ' ') + c.line10 + std::string("D:\\");
    EXPECT_EQ(Row(10).substr(0, want10.size()), want10);
    EXPECT_EQ(Row(11).substr(17, std::string(c.line11).size()), c.line11);
    EXPECT_EQ(SetOf(data, "dat"), FreshSet());
    EXPECT_EQ(SetOf(data, "bak"), backups);  // the backups keep the last backup's data
  }
}

TEST_F(Initialise, NoTouchesNothingAndChecksNothing) {
  maintenance_test::WriteSet(data, "dat", "KEEP");
  // With stkinc.dat gone the set is incomplete, so any check run on the N path would have
  // something to report. The unchanged snapshot and FilesPresent show that none runs.
  fs::remove(data.File("stkinc.dat"));
  const auto before = Snapshot(data);
  store::FilesPresent = true;
  store::Directory = store::InitialDirectory();
  StartScreen("N");
  maintenance::InitializeDatabase();  // an open-and-check would wait on its warning
  EXPECT_EQ(Snapshot(data), before);
  EXPECT_TRUE(store::FilesPresent);
}

}  // namespace
