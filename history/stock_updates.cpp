// The three price updates of securities: one week of one symbol, successive
// weeks of one symbol (written once, after the last week), and one week of
// every symbol, which goes on with every market index.
#include "history/history.h"
#include "history/stock_files.h"
#include "history/weeks.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "store/file_set.h"
#include "store/record_io.h"
#include "ui/pickers.h"

namespace history {
namespace {

// Posts the week into every index in file order; false after damage.
bool PostIndexes(const WeekEnding& w) {
  platform::RecordFile f;
  platform::Reset(f, store::FileNames[store::IndexDat], store::RecordSize<store::IndexRecord>);
  long count = platform::FileSize(f);
  store::IndexRecord x;
  for (long k = 0; k < count; ++k) {
    store::ReadRecord(f, k, x);
    if (!UsableLastWeek(x.lastWeek)) {
      platform::Close(f);
      ui::EndForDamage("index.dat", "a wrong week");
      return false;
    }
    PostIndexWeek(x, w.month, w.day, w.year2, w.year, w.week);
    store::WriteRecord(f, k, x);
  }
  platform::Close(f);
  return true;
}

// Holdings of the symbol of record first, from first on (n holdings in all).
int GroupSize(platform::RecordFile& portmas, int first, int n, const std::string& symbol) {
  int size = 1;
  store::SecurityRecord next;
  for (int rec = first + 1; rec <= n; ++rec, ++size) {
    store::ReadRecord(portmas, rec, next);
    if (next.symbol != symbol) break;
  }
  return size;
}

// Every symbol's week, asked once per symbol; false after damage.
bool PostEverySymbol(StockFiles& f, const WeekEnding& w) {
  int n = 0;
  if (!store::ReadHeaderCount<store::SecurityRecord>(f.portmas, n)) {
    ui::EndForDamage("portmas.dat", "a wrong record count");
    return false;
  }
  store::SecurityRecord first;
  store::HistoryRecord h;
  for (int rec = 1; rec <= n;) {
    store::ReadRecord(f.portmas, rec, first);
    int size = GroupSize(f.portmas, rec, n, first.symbol);
    int historyRec = first.historyRec;
    Tracking tracking = Tracking::Tracked;
    if (historyRec == 0) tracking = StartHistory(f, rec, size, first.symbol, first.name, historyRec);
    if (tracking == Tracking::Ended) return false;
    if (tracking == Tracking::Tracked) {
      if (!ReadHistory(f, historyRec, h)) return false;
      if (PostWeek(h, w.year, w.week, first.symbol, first.name)) store::WriteRecord(f.stkhis, historyRec, h);
    }
    rec += size;
  }
  return true;
}

}  // namespace

void UpdateOneStock() {
  StockFiles f;
  OpenStockFiles(f);
  TrackedSecurity s;
  if (PickTrackedSecurity(f, "Update History Of ?", s)) {
    WeekEnding w;
    EnterWeekEnding(HistoryMode, w);
    store::HistoryRecord h;
    if (w.week != 0 && ReadHistory(f, s.historyRec, h) && PostWeek(h, w.year, w.week, s.symbol, s.name))
      store::WriteRecord(f.stkhis, s.historyRec, h);
  }
  CloseStockFiles(f);
}

void BackfillOneStock() {
  StockFiles f;
  OpenStockFiles(f);
  TrackedSecurity s;
  if (PickTrackedSecurity(f, "Backfill History Of ?", s)) {
    WeekEnding w;
    EnterWeekEnding(HistoryMode, w);
    store::HistoryRecord h;
    if (w.week != 0 && ReadHistory(f, s.historyRec, h)) {
      bool ok = true;
      while (ok) {
        ok = PostWeek(h, w.year, w.week, s.symbol, s.name);
        if (!NextWeek(w)) break;
        platform::WriteAt(45, 5, DateText(w.month, w.day, w.year2));
      }
      store::WriteRecord(f.stkhis, s.historyRec, h);
    }
  }
  CloseStockFiles(f);
}

void UpdateAllForWeek() {
  WeekEnding w;
  EnterWeekEnding(HistoryMode, w);
  if (w.week == 0) return;
  StockFiles f;
  OpenStockFiles(f);
  bool sound = PostEverySymbol(f, w);
  CloseStockFiles(f);
  if (sound) PostIndexes(w);
}

}  // namespace history
