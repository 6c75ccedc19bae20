// A new indicated dividend rate, written into every lot of every holding of
// the symbol, sold-out lots included; sale records keep their 0.
#include <string>
#include <vector>

#include "holdings/corrections.h"
#include "holdings/session.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "store/bounds.h"
#include "store/record_io.h"
#include "ui/key_press.h"
#include "ui/entry.h"
#include "ui/menu.h"
#include "ui/pickers.h"

namespace holdings {

void RecordDividendRate() {
  PickedSecurity picked;
  if (!PickSessionSecurity("UPDATE DIVIDEND OF ?", picked)) return;
  auto& [firstLot, historyRec, firstIncome, recNo, groupSize] = picked;

  platform::ClrScr();
  ReopenPurSale();
  store::LotRecord lot;
  int steps = 0;
  // The first lot's dividend is shown as the current rate, so its link is checked before that
  // record is read.
  if (!ChainStep(steps, firstLot)) return;
  store::ReadRecord(Session.pursale, firstLot, lot);
  ui::SetScheme(3);
  platform::WriteAt(19, 25, "Enter requested data or enter \"\\\" to exit.");
  ui::SetScheme(1);
  platform::WriteAt(15, 7, "The Current Dividend Rate For ");
  platform::WriteAt(15, 9, Session.symbol + " " + Session.name + " is $" + platform::FormatReal(lot.dividend, 12, 2));
  platform::WriteAt(15, 13, "Enter The New Dividend Rate: $");
  // The field starts from the current rate, and leaving it returns before any lot is read or
  // written.
  double rate = lot.dividend;
  for (;;) {
    bool ok = false;
    ui::EnterNumber(45, 13, rate, true, ok, store::MaxPrice);
    if (!ok) return;
    ui::SetScheme(1);
    platform::WriteAt(15, 18, "Is This Value Correct ?  Y/N");
    unsigned char key = ui::ReadKeyPress();
    if (key == 'y' || key == 'Y') break;
  }

  // Every lot is found and checked before the first is written.
  ReopenPortMas();
  std::vector<LotChange> changes;
  // The holdings from recNo through recNo + groupSize - 1 are the symbol's group, and each has its
  // own lot chain.
  for (int h = recNo; h < recNo + groupSize; ++h) {
    store::SecurityRecord holding;
    store::ReadRecord(Session.portmas, h, holding);
    int steps = 0;
    // steps restarts for each holding, so the loop check covers one chain at a time; lot is
    // reused, and the lotLink just read from it moves the walk on.
    for (int at = holding.firstLot; at != 0; at = lot.lotLink) {
      if (!ChainStep(steps, at)) return;
      store::ReadRecord(Session.pursale, at, lot);
      // A lot of another symbol ends the operation here, before WriteLotChanges, so no lot gets
      // the new rate.
      if (lot.symbol != Session.symbol) return ui::EndForDamage("pursale.dat", "ticker missmatch");
      lot.dividend = rate;
      changes.push_back({at, lot});
    }
  }
  WriteLotChanges(changes);
}

}  // namespace holdings
