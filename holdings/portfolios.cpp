// The portfolio directory screens. Names are kept blank-padded to 25 so that
// a name typed with or without trailing blanks is the same name; the
// in-memory directory changes first and is then written whole.
#include "holdings/portfolios.h"

#include <string>

#include "holdings/session.h"
#include "platform/files.h"
#include "platform/journal.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "store/file_set.h"
#include "store/record_io.h"
#include "ui/key_press.h"
#include "ui/menu.h"

namespace holdings {
namespace {

constexpr int kNameRow = 13;
// Each field follows its label at column 17: "Portfolio Name:" is 15 characters, so create's field
// starts at 33, and "New Name: " is 10, so rename's field starts at 27.
constexpr int kCreateColumn = 33;
constexpr int kRenameColumn = 27;

// Reads a name into the field at (column, 13) until it is confirmed; false
// when the user left with "\".
bool EnterPortfolioName(int column, std::string& name) {
  for (;;) {
    ui::SetScheme(2);
    std::string line;
    // Only an empty line is asked again; the field is blanked and the cursor is put back each
    // time.
    while (line.empty()) {
      platform::WriteAt(column, kNameRow, std::string(store::PortfolioNameLength, ' '));
      platform::GotoXY(column, kNameRow);
      line = platform::ReadLine(store::PortfolioNameLength);
    }
    ui::SetScheme(1);
    // The "\" is tested before padding, so a name starting with it can never be stored.
    if (line[0] == '\\') return false;
    // The name is cut to 25 and then padded, so "Growth" becomes "Growth" and 19 blanks, the form
    // the comparisons with stored names rely on.
    name = line.substr(0, store::PortfolioNameLength);
    name.resize(store::PortfolioNameLength, ' ');
    platform::WriteAt(column, kNameRow, name);
    ui::SetScheme(4);
    platform::WriteAt(22, 16, "Please verify your portfolio name");
    platform::WriteAt(22, 18, "       Correct?   Y/N");
    unsigned char key = ui::ReadKeyPress();
    // Both prompt rows are blanked whatever the answer, so an N leaves the form ready for the next
    // attempt.
    platform::WriteAt(22, 16, std::string(34, ' '));
    platform::WriteAt(22, 18, std::string(34, ' '));
    if (key == 'y' || key == 'Y') return true;
  }
}

void ShowAlreadyExists(const std::string& name) {
  platform::ClrScr();
  platform::WriteAt(20, 12, "Portfolio Name: " + name);
  platform::WriteAt(20, 14, "Already exists. . . Press any key to continue");
  ui::ReadKeyPress();
}

void WriteDirectory() {
  platform::RecordFile f;
  // The record size is the whole directory, so record 0 holds count and every name, and one write
  // replaces them all.
  platform::Reset(f, store::FileNames[store::PortDirDat], store::RecordSize<store::PortfolioDirectory>);
  store::WriteRecord(f, 0, store::Directory);
  platform::Close(f);
}

}  // namespace

void PortfolioUpdateMenu() {
  for (;;) {
    // The instruction line stays as the main menu set it.
    int count = ui::SetMenuItems("PORTFOLIO UPDATE MENU", {"CREATE A PORTFOLIO  ", "RENAME A PORTFOLIO  ",
                                                           "RETURN TO MAIN MENU "});
    int choice = ui::MenuBar(count);
    // The last item is always RETURN, so the item count is its number.
    if (choice == count) return;
    // Each create or rename is bracketed by BeginOperation and EndOperation, as the security
    // operations are.
    platform::BeginOperation();
    if (choice == 1) CreatePortfolio();
    if (choice == 2) RenamePortfolio();
    platform::EndOperation();
  }
}

void CreatePortfolio() {
  if (store::Directory.count >= store::MaxPortfolios) {
    platform::ClrScr();
    ui::SetScheme(4);
    platform::WriteAt(10, 12, "You have reached the maximum of 30 portfolios.");
    platform::WriteAt(12, 17, "Press any Key to Continue");
    ui::ReadKeyPress();
    ui::SetScheme(1);
    return;
  }
  ui::SetScheme(1);
  platform::ClrScr();
  platform::WriteAt(17, 10, "Enter the new portfolio name up to 25 characters");
  platform::WriteAt(17, 13, "Portfolio Name:");
  ui::SetScheme(4);
  platform::WriteAt(19, 24, "Enter requested data or enter \"\\\" to exit.");
  std::string name;
  if (!EnterPortfolioName(kCreateColumn, name)) return;
  // Names run from index 1 to count, and a duplicate is refused before the count changes.
  for (int i = 1; i <= store::Directory.count; ++i) {
    if (store::Directory.names[i] == name) {
      ShowAlreadyExists(name);
      return;
    }
  }
  // The count goes up first, so the new name lands at the new last index; for example, a count of
  // 4 puts it at names[5].
  ++store::Directory.count;
  store::Directory.names[store::Directory.count] = name;
  WriteDirectory();
}

void RenamePortfolio() {
  ui::MenuBuffer.title = "RENAME WHICH PORTFOLIO";
  for (int i = 1; i <= store::Directory.count; ++i) ui::MenuBuffer.items[i] = store::Directory.names[i];
  // k is the 1-based index of the chosen name.
  int k = ui::MenuBar(store::Directory.count);
  ui::SetScheme(1);
  platform::ClrScr();
  platform::WriteAt(17, 8, "Enter the new portfolio name up to 25 characters");
  platform::WriteAt(17, 11, "Old Name: " + store::Directory.names[k]);
  platform::WriteAt(17, 13, "New Name: ");
  ui::SetScheme(3);
  platform::WriteAt(19, 24, "Enter requested data or enter \"\\\" to exit.");
  std::string name;
  if (!EnterPortfolioName(kRenameColumn, name)) return;
  bool taken = false;
  for (int i = 1; i <= store::Directory.count; ++i) {
    if (store::Directory.names[i] == name) {
      // Typing the chosen portfolio's own name leaves without writing; a match with another name
      // is refused below.
      if (i == k) return;
      taken = true;
    }
  }
  if (taken) {
    ShowAlreadyExists(name);
    return;
  }
  store::Directory.names[k] = name;
  WriteDirectory();
}

}  // namespace holdings
