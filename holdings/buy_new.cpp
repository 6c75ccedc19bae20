// Buying a security not yet on file: symbol and name, the place of the
// symbol in "portmas.dat", the portfolio, the lot, then the new holding.
#include <string>

#include "holdings/buying.h"
#include "holdings/session.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "store/file_set.h"
#include "store/record_io.h"
#include "ui/key_press.h"
#include "ui/menu.h"
#include "ui/pickers.h"

namespace holdings {
namespace {

// Reads a line into the field at (40, row) until it holds more than blanks
// (a blank symbol could never be picked again); false on "\".
bool ReadField(int row, int width, std::string& text) {
  ui::SetScheme(2);
  text.clear();
  while (text.find_first_not_of(' ') == std::string::npos) {
    platform::WriteAt(40, row, std::string(static_cast<size_t>(width), ' '));
    platform::GotoXY(40, row);
    text = platform::ReadLine(width);
  }
  return text[0] != '\\';
}

// Symbol and name until confirmed; false when the user left.
bool EnterSymbolAndName(std::string& symbol, std::string& name) {
  for (;;) {
    std::string typed;
    if (!ReadField(5, store::SymbolLength, typed)) return false;
    symbol = StoredSymbol(typed);
    ui::SetScheme(1);
    platform::WriteAt(40, 5, symbol);
    if (!ReadField(7, store::NameLength, typed)) return false;
    name = Padded(typed, store::NameLength);
    ui::SetScheme(1);
    platform::WriteAt(40, 7, name);
    ui::SetScheme(4);
    platform::WriteAt(20, 10, "Please verify the ticker symbol and name.");
    platform::WriteAt(20, 12, "         Are they correct?   Y/N");
    unsigned char key = ui::ReadKeyPress();
    if (key == 'y' || key == 'Y') return true;
  }
}

}  // namespace

void BuyNewSecurity() {
  platform::ClrScr();
  ui::SetScheme(3);
  platform::WriteAt(20, 2, "Purchase a New Stock");
  ui::SetScheme(1);
  platform::WriteAt(15, 5, "Enter Ticker Symbol");
  platform::WriteAt(15, 7, "Enter Stock Name");
  ui::SetScheme(3);
  platform::WriteAt(10, 24, "Enter requested data or press the \"\\\" key to exit");
  std::string symbol, name;
  if (!EnterSymbolAndName(symbol, name)) return;

  // The holding goes before the first holding with a symbol not smaller.
  ReopenPortMas();
  int count = 0;
  if (!HoldingCount(count) || !ui::Room(Session.portmas, 1, "portmas.dat")) return;
  store::SecurityRecord r;
  int endPos = count + 1, position = 0;
  platform::Seek(Session.portmas, 1);
  if (count != 0) {
    while (!platform::Eof(Session.portmas)) {
      store::ReadNext(Session.portmas, r);
      ++position;
      if (!(r.symbol < symbol)) break;
    }
    if (r.symbol == symbol) {
      platform::ClrScr();
      std::string indent(19, ' ');
      platform::WriteLn(indent + "This Stock Is Already In Your Database.");
      platform::WriteLn(indent + "Use Record Buy of Old Stock Option!");
      platform::WriteLn(indent + "      Press Any Key To Continue");
      ui::ReadKeyPress();
      return;
    }
  }
  bool insert = count != 0 && symbol < r.symbol;

  int portfolio = 1;
  if (store::Directory.count >= 2) {
    ui::MenuBuffer.title = "PURCHASE FOR WHICH FOLIO";
    for (int k = 1; k <= store::Directory.count; ++k) ui::MenuBuffer.items[k] = store::Directory.names[k];
    portfolio = ui::MenuBar(store::Directory.count);
  }
  Session.symbol = symbol;
  Session.name = name;
  int lot = EnterPurchase(symbol, name);
  if (lot == 0) return;
  AddHolding(insert, endPos, position, symbol, name, portfolio, 0, lot);
}

}  // namespace holdings
