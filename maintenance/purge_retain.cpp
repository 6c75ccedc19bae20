// Copying a retained holding into the rebuilt files: each lot directly
// followed by its own sales, the holding's payments together in chain
// order, and the symbol's history once for its first retained holding.
#include <string>

#include "maintenance/purge.h"
#include "store/record_io.h"
#include "ui/pickers.h"

namespace maintenance {
namespace {

// Walks the sale chain from first; the number of sales, or -1 when damaged.
int CountSales(PurgeState& p, int first, int& steps) {
  // Counts a lot's sales before the lot is written, so its lotLink can skip past them; the walk
  // also vets each link with ChainStep, which lets the copy loop in CopyLots read the sales
  // without checking again.
  int k = 0;
  store::LotRecord sale;
  for (int at = first; at != 0; at = sale.saleLink, ++k) {
    if (!ui::ChainStep(p.pursaleBak, "pursale.bak", at, steps)) return -1;
    store::RecordAt(p.pursaleRecords, at, sale);
  }
  return k;
}

bool CopyHistory(store::SecurityRecord& h, PurgeState& p) {
  // The history is written only for the first retained holding of a symbol (retainedInGroup 0);
  // later ones get the same number, the one just written: with 3 histories written, the first
  // becomes record 4 and its siblings point at 4 too.
  if (p.retainedInGroup == 0 && h.historyRec != 0) {
    // Link 0 means none, so a valid link lies from 1 up to one below the backup's record count.
    if (h.historyRec < 1 || h.historyRec >= platform::FileSize(p.stkhisBak)) {
      ui::EndForDamage("stkhis.bak", "a link out of range");
      return false;
    }
    store::HistoryRecord history;
    store::RecordAt(p.stkhisRecords, h.historyRec, history);
    store::AppendRecord(p.stkhis, p.stkhisOut, history);
    ++p.histories;
  }
  if (h.historyRec != 0) h.historyRec = static_cast<int16_t>(p.histories);
  return true;
}

bool CopyIncome(store::SecurityRecord& h, PurgeState& p) {
  if (h.firstIncome == 0) return true;
  int at = h.firstIncome, steps = 0;
  // Payments keep their chain order and are laid down consecutively: with 7 written, the first
  // becomes 8 and each next link is set to the record right after it, incomes + 2; the last keeps
  // 0.
  h.firstIncome = static_cast<int16_t>(p.incomes + 1);
  while (at != 0) {
    if (!ui::ChainStep(p.stkincBak, "stkinc.bak", at, steps)) return false;
    store::IncomeRecord r;
    store::RecordAt(p.stkincRecords, at, r);
    at = r.next;
    if (at != 0) r.next = static_cast<int16_t>(p.incomes + 2);
    store::AppendRecord(p.stkinc, p.stkincOut, r);
    ++p.incomes;
  }
  return true;
}

bool CopyLots(store::SecurityRecord& h, PurgeState& p) {
  int at = h.firstLot, steps = 0;
  if (at == 0) return true;  // a holding without lots keeps none
  // Each lot is followed directly by its sales: with 10 written, a lot with 2 sales becomes 11
  // with saleLink 12, its sales become 12 and 13, and its lotLink is 10 + 2 + 2 = 14.
  h.firstLot = static_cast<int16_t>(p.lots + 1);
  while (at != 0) {
    if (!ui::ChainStep(p.pursaleBak, "pursale.bak", at, steps)) return false;
    store::LotRecord lot;
    store::RecordAt(p.pursaleRecords, at, lot);
    int k = CountSales(p, lot.saleLink, steps);
    if (k < 0) return false;
    int sale = lot.saleLink, next = lot.lotLink;
    if (sale != 0) lot.saleLink = static_cast<int16_t>(p.lots + 2);
    if (next != 0) lot.lotLink = static_cast<int16_t>(p.lots + k + 2);
    store::AppendRecord(p.pursale, p.pursaleOut, lot);
    const int lotRec = ++p.lots;
    while (sale != 0) {
      store::LotRecord r;
      store::RecordAt(p.pursaleRecords, sale, r);
      sale = r.saleLink;
      if (sale != 0) r.saleLink = static_cast<int16_t>(p.lots + 2);
      // Every sale points back to its lot's new number.
      r.lotLink = static_cast<int16_t>(lotRec);
      store::AppendRecord(p.pursale, p.pursaleOut, r);
      ++p.lots;
    }
    at = next;
  }
  return true;
}

}  // namespace

bool RetainHolding(store::SecurityRecord& h, PurgeState& p) {
  // The holding is written last because these steps rewrite its links; on failure it is not
  // written and no count moves.
  if (!CopyHistory(h, p) || !CopyIncome(h, p) || !CopyLots(h, p)) return false;
  store::AppendRecord(p.portmas, p.portmasOut, h);
  ++p.securities;
  ++p.retainedInGroup;
  return true;
}

}  // namespace maintenance
