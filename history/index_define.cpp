// Defining and deleting market indexes. "index.dat" has no header and stays
// in ascending symbol order: a new index is inserted by moving the records
// after it up one place, a deleted one by moving them down and cutting the
// file. Nothing else refers to an index by its record number.
#include <string>

#include "history/history.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "store/file_set.h"
#include "store/record_io.h"
#include "ui/key_press.h"
#include "ui/menu.h"
#include "ui/pickers.h"

namespace history {
namespace {

// Reads a non-empty line of at most capacity characters into the field at
// (43, row).
std::string ReadField(int row, int capacity) {
  std::string line;
  while (line.empty()) {
    ui::SetScheme(2);
    platform::WriteAt(43, row, std::string(static_cast<size_t>(capacity), ' '));
    platform::GotoXY(43, row);
    line = platform::ReadLine(capacity);
  }
  return line;
}

// Symbol and name until confirmed; false when the user left at the symbol.
bool EnterIndex(std::string& symbol, std::string& name) {
  for (;;) {
    std::string line = ReadField(10, store::IndexSymbolLength);
    if (line[0] == '\\') return false;
    symbol = line;
    symbol.resize(store::IndexSymbolLength, ' ');
    for (char& c : symbol)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    ui::SetScheme(1);
    platform::WriteAt(43, 10, symbol);
    name = ReadField(12, store::NameLength);  // "\" is a name here
    name.resize(store::NameLength, ' ');
    ui::SetScheme(1);
    platform::WriteAt(43, 12, name);
    ui::SetScheme(4);
    platform::WriteAt(20, 16, "Please Verify Your Input.  Correct? (Y/N)");
    unsigned char key = ui::ReadKeyPress();
    if (key == 'y' || key == 'Y') return true;
  }
}

// Inserts x in symbol order; a symbol already defined is left as it is.
void InsertIndex(const store::IndexRecord& x) {
  platform::RecordFile f;
  platform::Reset(f, store::FileNames[store::IndexDat], store::RecordSize<store::IndexRecord>);
  long n = platform::FileSize(f);
  long at = 0;
  store::IndexRecord r;
  for (; at < n; ++at) {
    store::ReadRecord(f, at, r);
    if (!(r.symbol < x.symbol)) break;
  }
  if (at < n && r.symbol == x.symbol) return platform::Close(f);
  if (!ui::Room(f, 1, "index.dat")) return platform::Close(f);
  for (long p = n - 1; p >= at; --p) {
    store::ReadRecord(f, p, r);
    store::WriteRecord(f, p + 1, r);
  }
  store::WriteRecord(f, at, x);
  platform::Close(f);
}

// Asks until the key is an answer; true for yes.
bool ConfirmDelete(const store::IndexRecord& x) {
  for (;;) {
    ui::SetScheme(1);
    platform::ClrScr();
    platform::TextColor(4 + platform::Blink);
    platform::WriteAt(30, 1, "DELETE INDEX RECORD");
    ui::SetScheme(4);
    platform::WriteAt(20, 10, "You have selected " + x.name + " to be deleted");
    platform::WriteAt(20, 12, "Are you sure you want to delete this record (Y/N)?");
    unsigned char key = ui::ReadKeyPress();
    if (key == 'y' || key == 'Y') return true;
    if (key == 'n' || key == 'N') return false;
  }
}

}  // namespace

void DefineIndex() {
  ui::SetScheme(3);
  platform::ClrScr();
  platform::WriteAt(28, 1, "Define A New Market Index");
  platform::WriteAt(18, 25, "Enter Data As Requested Or Enter \"\\\" to Exit");
  ui::SetScheme(1);
  platform::WriteAt(16, 10, "Enter Market Index Symbol: ");
  platform::WriteAt(16, 12, "Enter Market Index Name:   ");
  store::IndexRecord x;
  if (!EnterIndex(x.symbol, x.name)) return;
  InsertIndex(x);
}

void DeleteIndex() {
  platform::RecordFile f;
  platform::Reset(f, store::FileNames[store::IndexDat], store::RecordSize<store::IndexRecord>);
  int k = -1;
  ui::PickIndex(k, "Select Index to DELETE");
  if (k < 0) return platform::Close(f);
  store::IndexRecord x;
  store::ReadRecord(f, k, x);
  if (!ConfirmDelete(x)) return platform::Close(f);
  long last = platform::FileSize(f) - 1;
  for (long p = k; p < last; ++p) {
    store::ReadRecord(f, p + 1, x);
    store::WriteRecord(f, p, x);
  }
  platform::Seek(f, last);
  platform::Truncate(f);
  platform::Close(f);
}

}  // namespace history
