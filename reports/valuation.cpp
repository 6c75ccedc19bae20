// The valuation of one holding from its open lots and its price history.
#include "reports/valuation.h"

#include "reports/bounds_guard.h"
#include "reports/output.h"
#include "store/file_set.h"
#include "store/record_io.h"
#include "ui/dates.h"
#include "ui/pickers.h"

namespace reports {

void OpenValuationFiles(ValuationFiles& f) {
  OpenData(f.pursale, store::PurSaleDat, store::RecordSize<store::LotRecord>);
  OpenData(f.stkhis, store::StkHisDat, store::RecordSize<store::HistoryRecord>);
  store::LoadRecords(f.pursale, f.lots);
  store::LoadRecords(f.stkhis, f.histories);
  f.lastHistory = 0;
}

void CloseValuationFiles(ValuationFiles& f) {
  CloseIfOpen(f.pursale);
  CloseIfOpen(f.stkhis);
  f.lots = {};
  f.histories = {};
  f.lastHistory = 0;
}

bool ValueHolding(const store::SecurityRecord& h, ValuationFiles& f, Valuation& v) {
  v = Valuation{};
  double costSum = 0, latestKey = 0;
  int steps = 0;
  store::LotRecord lot;
  for (int at = h.firstLot; at != 0; at = lot.lotLink) {
    if (!ui::ChainStep(f.pursale, "pursale.dat", at, steps)) return false;
    store::RecordAt(f.lots, at, lot);
    if (!WithinBounds(lot, "pursale.dat")) return false;
    if (!(lot.balance > 0)) continue;
    v.sharesHeld += lot.balance;
    // Of several lots bought on the newest day, the first in the chain sets the price.
    double key = ui::DateKey(lot.month, lot.day, lot.year);
    if (key > latestKey) {
      v.recentPrice = (lot.amount - lot.commission) / lot.shares;
      latestKey = key;
    }
    costSum += lot.amount / lot.shares * lot.balance;
  }
  if (v.sharesHeld < 0.001) return true;
  v.averageCost = costSum / v.sharesHeld;
  if (h.historyRec != 0) {
    if (!ui::InFile(f.stkhis, "stkhis.dat", h.historyRec)) return false;
    // The holdings of a symbol follow each other and share its history.
    if (h.historyRec != f.lastHistory) {
      store::RecordAt(f.histories, h.historyRec, f.history);
      if (!WithinBounds(f.history, "stkhis.dat")) return false;
      f.lastHistory = h.historyRec;
    }
    const store::HistoryRecord& history = f.history;
    int week = history.lastWeek % 100;
    if (week < 0 || week > store::WeekSlots + 1) {
      ui::EndForDamage("stkhis.dat", "a week out of range");
      return false;
    }
    if (week == store::WeekSlots + 1) week = store::WeekSlots;  // week 53 is kept in slot 52
    v.recentPrice = week == 0 ? 0 : history.close[static_cast<size_t>(week)];
  }
  v.unrealisedGain = (v.recentPrice - v.averageCost) * v.sharesHeld;
  v.hasShares = true;
  return true;
}

}  // namespace reports
