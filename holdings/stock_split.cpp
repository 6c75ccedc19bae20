// An "x for y" stock split: every lot, sale and weekly price dated before the
// record date is restated in post-split shares. Money amounts and volumes
// never change; a split recorded twice is applied twice.
#include <algorithm>
#include <string>
#include <vector>

#include "holdings/corrections.h"
#include "holdings/session.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "store/bounds.h"
#include "store/file_set.h"
#include "store/real6.h"
#include "store/record_io.h"
#include "ui/key_press.h"
#include "ui/dates.h"
#include "ui/entry.h"
#include "ui/menu.h"
#include "ui/pickers.h"
#include "ui/week_slots.h"

namespace holdings {
namespace {

constexpr char kTitle[] = "RECORD STOCK SPLIT FOR";

struct Split {
  int month = 0, day = 0, year = 0;  // record date
  double x = 0;                      // new shares ...
  double y = 0;                      // ... for this many old ones
};

// The split form until accepted; false when the user left. x or y of 0
// would make a ratio of 0 or a division by 0, so neither is accepted; nor
// is a ratio that would carry shares or prices out of their bounds.
bool EnterSplit(Split& s) {
  bool again = false;
  for (;;) {
    bool ok = false, confirm = false;
    ui::EnterDate(s.month, s.day, s.year, ok, again, confirm, 50, 10, 0, 0);
    if (ok) ui::EnterNumber(28, 12, s.x, again, ok, store::MaxSplitRatio);
    if (ok) ui::EnterNumber(45, 12, s.y, again, ok, store::MaxSplitRatio);
    if (!ok) return false;
    ui::SetScheme(4);
    platform::WriteAt(17, 20, "Are These Values Correct?  Y/N");
    unsigned char key = ui::ReadKeyPress();
    if (key == '\\') return false;
    again = true;
    if (key != 'y' && key != 'Y') continue;
    if (s.y > 0 && s.x > 0 && s.x / s.y <= store::MaxSplitRatio && s.y / s.x <= store::MaxSplitRatio) {
      ui::ClearRefusal();
      return true;
    }
    if (s.y > 0 && s.x > 0) ui::Refuse("A split is at most 10000 for 1 and at least 1 for 10000");
  }
}

// Lots and sales of one holding of symbol, restated, into changes; false
// when a chain is damaged (the user has been told).
bool SplitHolding(int firstLot, const std::string& symbol, double ratio, double recordKey,
                  std::vector<LotChange>& changes) {
  int steps = 0;
  store::LotRecord lot;
  for (int at = firstLot; at != 0; at = lot.lotLink) {
    if (!ChainStep(steps, at)) return false;
    store::ReadRecord(Session.pursale, at, lot);
    if (lot.symbol != symbol) return ui::EndForDamage("pursale.dat", "ticker missmatch"), false;
    double sold = 0;
    store::LotRecord sale;
    for (int s = lot.saleLink; s != 0; s = sale.saleLink) {
      if (!ChainStep(steps, s)) return false;
      store::ReadRecord(Session.pursale, s, sale);
      if (sale.symbol != symbol) return ui::EndForDamage("pursale.dat", "ticker missmatch"), false;
      if (ui::DateKey(sale.month, sale.day, sale.year) < recordKey) {
        sale.shares = store::RoundToReal6(sale.shares * ratio);
        changes.push_back({s, sale});
      }
      sold += sale.shares;
    }
    if (ui::DateKey(lot.month, lot.day, lot.year) < recordKey) {
      lot.shares = store::RoundToReal6(lot.shares * ratio);
      lot.dividend = lot.dividend / ratio;
    }
    lot.balance = lot.shares - sold;
    changes.push_back({at, lot});
  }
  return true;
}

// The weekly prices on or before the record week: from the record week's
// distance to the newest week back to the oldest week the ring holds.
void SplitHistory(store::HistoryRecord& h, const Split& s, double ratio) {
  int weekYear = 0, week = 0;
  ui::WeekOfYear(s.month, s.day, s.year, weekYear, week);
  int distance = std::max(ui::WeeksBetween(weekYear * 100 + week, h.lastWeek), 0);
  for (int d = distance; d < store::WeekSlots; ++d) {
    int slot = ui::SlotBack(h.lastWeek, d);
    h.high[slot] /= ratio;
    h.low[slot] /= ratio;
    h.close[slot] /= ratio;
  }
}

// True when every restated lot, sale and price keeps within its bound;
// history is null when the symbol has none.
bool Restatable(const std::vector<LotChange>& changes, const store::HistoryRecord* history) {
  for (const LotChange& c : changes) {
    const store::LotRecord& r = c.record;
    if (!store::WithinBound(r.shares, store::MaxShares) || !store::WithinBound(r.balance, store::MaxShares) ||
        !store::WithinBound(r.dividend, store::MaxPrice))
      return false;
  }
  if (history)
    for (int w = 1; w <= store::WeekSlots; ++w)
      for (double price : {history->high[w], history->low[w], history->close[w]})
        if (!store::WithinBound(price, store::MaxPrice)) return false;
  return true;
}

// Splits recorded again and again can restate a lot past what any form
// takes; such a split is refused whole.
void RefuseRestatement() {
  ui::Beep();
  ui::SetScheme(4);
  platform::ClrScr();
  platform::WriteAt(10, 10, "This split would restate a lot or a price beyond the largest the");
  platform::WriteAt(10, 11, "files take (" + store::PlainDecimal(store::MaxShares) + " shares, $" +
                                store::PlainDecimal(store::MaxPrice) + " a share).  Nothing was changed.");
  platform::WriteAt(27, 16, "Press Any Key To Continue");
  ui::ReadKeyPress();
}

// Every lot and sale of the symbol's holdings, restated, and its history:
// all worked out and checked before the first is written, so a damaged chain
// or a value too large for the file changes nothing.
void ApplySplit(const PickedSecurity& picked, const Split& s) {
  double ratio = s.x / s.y;
  double recordKey = ui::DateKey(s.month, s.day, s.year);
  ReopenPortMas();
  ReopenPurSale();
  std::vector<LotChange> changes;
  for (int h = picked.recNo; h < picked.recNo + picked.groupSize; ++h) {
    store::SecurityRecord holding;
    store::ReadRecord(Session.portmas, h, holding);
    if (!SplitHolding(holding.firstLot, Session.symbol, ratio, recordKey, changes)) return;
  }
  platform::RecordFile history;
  store::HistoryRecord h;
  if (picked.historyRec != 0) {
    platform::Reset(history, store::FileNames[store::StkHisDat], store::RecordSize<store::HistoryRecord>);
    if (picked.historyRec < 1 || picked.historyRec >= platform::FileSize(history)) {
      platform::Close(history);
      return ui::EndForDamage("stkhis.dat", "a link out of range");
    }
    store::ReadRecord(history, picked.historyRec, h);
    if (h.lastWeek < 0 || h.lastWeek % 100 > store::WeekSlots + 1) {
      platform::Close(history);
      return ui::EndForDamage("stkhis.dat", "a wrong week");
    }
    SplitHistory(h, s, ratio);
  }
  if (!Restatable(changes, picked.historyRec != 0 ? &h : nullptr)) {
    if (picked.historyRec != 0) platform::Close(history);
    return RefuseRestatement();
  }
  WriteLotChanges(changes);
  if (picked.historyRec != 0) {
    store::WriteRecord(history, picked.historyRec, h);
    platform::Close(history);
  }
}

}  // namespace

void RecordStockSplit() {
  PickedSecurity picked;
  if (!PickSessionSecurity(kTitle, picked)) return;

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

  ApplySplit(picked, s);
}

}  // namespace holdings
