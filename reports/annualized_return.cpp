// The annualised return: the price change over the weeks scaled linearly to
// a year, plus the whole annual dividend as a yield on the start price.
#include "reports/bounds_guard.h"
#include "reports/output.h"
#include "reports/rankings.h"
#include "store/record_io.h"
#include "ui/pickers.h"

namespace reports {

bool AnnualizedReturn(int weeks, const store::SecurityRecord& h, platform::RecordFile& pursale,
                      platform::RecordFile& stkhis, double& percent, bool& available) {
  available = false;
  percent = 0;
  if (h.historyRec == 0) return true;
  if (!ui::InFile(pursale, "pursale.dat", h.firstLot) || !ui::InFile(stkhis, "stkhis.dat", h.historyRec)) return false;
  store::LotRecord lot;
  store::HistoryRecord history;
  store::ReadRecord(pursale, h.firstLot, lot);
  store::ReadRecord(stkhis, h.historyRec, history);
  if (!WithinBounds(lot, "pursale.dat") || !WithinBounds(history, "stkhis.dat")) return false;
  int current = history.lastWeek % 100;
  if (current < 0 || current > store::WeekSlots + 1) {
    ui::EndForDamage("stkhis.dat", "a week out of range");
    return false;
  }
  if (current == store::WeekSlots + 1) current = store::WeekSlots;
  if (current == 0) return true;  // never updated
  int start = current - weeks;
  if (start < 1) start += store::WeekSlots;  // a week of the year before, still in the ring
  double startPrice = history.close[static_cast<size_t>(start)];
  double currentPrice = history.close[static_cast<size_t>(current)];
  if (startPrice < 0.001 || currentPrice < 0.001) return true;
  percent = ((currentPrice - startPrice) / startPrice * 52 / weeks + lot.dividend / startPrice) * 100;
  available = true;
  return true;
}

}  // namespace reports
