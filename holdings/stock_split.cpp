// An "x for y" stock split: every lot, sale and weekly price dated before the
// record date is restated in post-split shares. Money amounts and volumes
// never change; a split recorded twice is applied twice.
#include <string>

#include "holdings/corrections.h"
#include "holdings/session.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "store/file_set.h"
#include "store/real6.h"
#include "store/record_io.h"
#include "ui/key_press.h"
#include "ui/dates.h"
#include "ui/entry.h"
#include "ui/menu.h"
#include "ui/pickers.h"

namespace holdings {
namespace {

constexpr char kTitle[] = "RECORD STOCK SPLIT FOR";

struct Split {
  int month = 0, day = 0, year = 0;  // record date
  double x = 0;                      // new shares ...
  double y = 0;                      // ... for this many old ones
};

// The split form until accepted; false when the user left. x or y of 0
// would make a ratio of 0 or a division by 0, so neither is accepted.
bool EnterSplit(Split& s) {
  bool again = false;
  for (;;) {
    bool ok = false, confirm = false;
    ui::EnterDate(s.month, s.day, s.year, ok, again, confirm, 50, 10, 0, 0);
    if (ok) ui::EnterNumber(28, 12, s.x, again, ok);
    if (ok) ui::EnterNumber(45, 12, s.y, again, ok);
    if (!ok) return false;
    ui::SetScheme(4);
    platform::WriteAt(17, 20, "Are These Values Correct?  Y/N");
    unsigned char key = ui::ReadKeyPress();
    if (key == '\\') return false;
    if ((key == 'y' || key == 'Y') && s.y > 0 && s.x > 0) return true;
    again = true;
  }
}

// Lots and sales of one holding; false when a chain loops.
bool SplitHolding(int firstLot, double ratio, double recordKey) {
  int steps = 0;
  store::LotRecord lot;
  for (int at = firstLot; at != 0; at = lot.lotLink) {
    if (!ChainStep(steps)) return false;
    store::ReadRecord(Session.pursale, at, lot);
    double sold = 0;
    store::LotRecord sale;
    for (int s = lot.saleLink; s != 0; s = sale.saleLink) {
      if (!ChainStep(steps)) return false;
      store::ReadRecord(Session.pursale, s, sale);
      if (ui::DateKey(sale.month, sale.day, sale.year) < recordKey) {
        sale.shares = store::RoundToReal6(sale.shares * ratio);
        store::WriteRecord(Session.pursale, s, sale);
      }
      sold += sale.shares;
    }
    store::ReadRecord(Session.pursale, at, lot);
    if (ui::DateKey(lot.month, lot.day, lot.year) < recordKey) {
      lot.shares = store::RoundToReal6(lot.shares * ratio);
      lot.dividend = lot.dividend / ratio;
    }
    lot.balance = lot.shares - sold;
    store::WriteRecord(Session.pursale, at, lot);
  }
  return true;
}

void DividePrices(store::HistoryRecord& h, int from, int to, double ratio) {
  for (int w = from; w <= to; ++w) {
    h.high[w] /= ratio;
    h.low[w] /= ratio;
    h.close[w] /= ratio;
  }
}

// The weekly prices on or before the record week; the ring's newest week is
// in slot lastWeek mod 100, and the year before fills the slots above it.
void SplitHistory(int historyRec, const Split& s, double ratio) {
  int weekYear = 0, week = 0;
  ui::WeekOfYear(s.month, s.day, s.year, weekYear, week);
  int recordWeek = weekYear * 100 + week;
  int slot = week == 53 ? 52 : week;
  platform::RecordFile f;
  platform::Reset(f, store::FileNames[store::StkHisDat], store::RecordSize<store::HistoryRecord>);
  store::HistoryRecord h;
  store::ReadRecord(f, historyRec, h);
  int last = h.lastWeek;
  int newest = last % 100;
  if (last <= recordWeek) {
    DividePrices(h, 1, store::WeekSlots, ratio);
  } else if (last - recordWeek < 100) {
    if (slot <= newest) {
      DividePrices(h, 1, slot, ratio);
      DividePrices(h, newest + 1, store::WeekSlots, ratio);
    } else {
      DividePrices(h, newest + 1, slot, ratio);
    }
  }
  store::WriteRecord(f, historyRec, h);
  platform::Close(f);
}

}  // namespace

void RecordStockSplit() {
  PickedSecurity picked;
  if (!PickSessionSecurity(kTitle, picked)) return;
  auto& [firstLot, historyRec, firstIncome, recNo, groupSize] = picked;

  ui::SetScheme(3);
  platform::ClrScr();
  platform::WriteAt(30, 1, kTitle);
  platform::WriteAt(10, 15, "Enter split rate as \"x for y\" or enter \"\\\" key to exit");
  ui::SetScheme(1);
  platform::WriteAt(24, 5, Session.symbol + " " + Session.name);
  platform::WriteAt(15, 10, "Enter record date for stock split");
  platform::WriteAt(15, 12, "Shares Split              for");
  Split s;
  if (!EnterSplit(s)) return;

  double ratio = s.x / s.y;
  double recordKey = ui::DateKey(s.month, s.day, s.year);
  ReopenPortMas();
  ReopenPurSale();
  for (int h = recNo; h < recNo + groupSize; ++h) {
    store::SecurityRecord holding;
    store::ReadRecord(Session.portmas, h, holding);
    if (!SplitHolding(holding.firstLot, ratio, recordKey)) return;
  }
  if (historyRec != 0) SplitHistory(historyRec, s, ratio);
}

}  // namespace holdings
