// A new indicated dividend rate, written into every lot of every holding of
// the symbol, sold-out lots included; sale records keep their 0.
#include <string>

#include "holdings/corrections.h"
#include "holdings/session.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "store/record_io.h"
#include "ui/key_press.h"
#include "ui/entry.h"
#include "ui/menu.h"
#include "ui/pickers.h"

namespace holdings {

void RecordDividendRate() {
  int firstLot = 0, historyRec = 0, firstIncome = 0, recNo = 0, groupSize = 0;
  std::string symbol, name;
  ui::MenuBuffer.title = "UPDATE DIVIDEND OF ?";
  ui::PickSecurity(firstLot, historyRec, firstIncome, recNo, groupSize, symbol, name, "UPDATE DIVIDEND OF ?");
  if (recNo == 0) return;
  Session.symbol = symbol;
  Session.name = name;

  platform::ClrScr();
  ReopenPurSale();
  store::LotRecord lot;
  store::ReadRecord(Session.pursale, firstLot, lot);
  ui::SetScheme(3);
  WriteAt(19, 25, "Enter requested data or enter \"\\\" to exit.");
  ui::SetScheme(1);
  WriteAt(15, 7, "The Current Dividend Rate For ");
  WriteAt(15, 9, symbol + " " + name + " is $" + platform::FormatReal(lot.dividend, 12, 2));
  WriteAt(15, 13, "Enter The New Dividend Rate: $");
  double rate = lot.dividend;
  for (;;) {
    bool ok = false;
    ui::EnterNumber(45, 13, rate, true, ok);
    if (!ok) return;
    ui::SetScheme(1);
    WriteAt(15, 18, "Is This Value Correct ?  Y/N");
    unsigned char key = ui::ReadKeyPress();
    if (key == 'y' || key == 'Y') break;
  }

  ReopenPortMas();
  for (int h = recNo; h < recNo + groupSize; ++h) {
    store::SecurityRecord holding;
    store::ReadRecord(Session.portmas, h, holding);
    int steps = 0;
    for (int at = holding.firstLot; at != 0; at = lot.lotLink) {
      if (!ChainStep(steps)) return;
      store::ReadRecord(Session.pursale, at, lot);
      lot.dividend = rate;
      store::WriteRecord(Session.pursale, at, lot);
    }
  }
}

}  // namespace holdings
