// Buying more of a security on file: into a portfolio that holds it (the lot
// goes at the end of that holding's chain) or into another one (a new
// holding heads the symbol's group, sharing its price history).
#include <string>

#include "holdings/buying.h"
#include "holdings/session.h"
#include "store/file_set.h"
#include "store/record_io.h"
#include "ui/menu.h"
#include "ui/pickers.h"

namespace holdings {

void BuyExistingSecurity() {
  PickedSecurity picked;
  if (!PickSessionSecurity("PURCHASE SHARES OF ?", picked)) return;
  auto& [firstLot, historyRec, firstIncome, recNo, groupSize] = picked;
  const std::string& symbol = Session.symbol;
  const std::string& name = Session.name;

  int portfolio = 1;
  bool found = true;
  if (store::Directory.count >= 2) {
    ui::MenuBuffer.title = "BUY FOR WHICH FOLIO";
    for (int k = 1; k <= store::Directory.count; ++k) ui::MenuBuffer.items[k] = store::Directory.names[k];
    portfolio = ui::MenuBar(store::Directory.count);
    ui::FindHolding(found, firstLot, historyRec, firstIncome, recNo, groupSize, portfolio);
  }

  if (!found) {
    ReopenPortMas();
    if (!ui::Room(Session.portmas, 1, "portmas.dat")) return;
  }
  int lot = EnterPurchase(symbol, name);
  if (lot == 0) return;

  if (found) {
    store::LotRecord last;
    int at = firstLot, steps = 0;
    if (!ChainStep(steps, at)) return;
    store::ReadRecord(Session.pursale, at, last);
    while (last.lotLink != 0) {
      at = last.lotLink;
      if (!ChainStep(steps, at)) return;
      store::ReadRecord(Session.pursale, at, last);
    }
    if (last.symbol != symbol) ui::ShowFileError("pursale.dat", "ticker missmatch");
    last.lotLink = static_cast<int16_t>(lot);
    store::WriteRecord(Session.pursale, at, last);
  } else {
    ReopenPortMas();
    int count = 0;
    if (!HoldingCount(count)) return;
    AddHolding(true, count + 1, recNo, symbol, name, portfolio, historyRec, lot);
  }
}

}  // namespace holdings
