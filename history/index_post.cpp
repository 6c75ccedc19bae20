// Weekly closes of the market indexes: the same 52-slot ring as a
// security's history with the close only. Every week the ring holds is
// overwritten on request, even an empty one; a declined question does not
// end a backfill, only "\" does.
#include <string>

#include "history/history.h"
#include "history/weeks.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "store/bounds.h"
#include "store/file_set.h"
#include "store/record_io.h"
#include "ui/entry.h"
#include "ui/key_press.h"
#include "ui/menu.h"
#include "ui/pickers.h"
#include "ui/week_slots.h"

namespace history {
namespace {

constexpr char kUpdateTitle[] = "Select Index to Update";

bool Yes() {
  unsigned char key = ui::ReadKeyPress();
  return key == 'y' || key == 'Y';
}

// The close until confirmed; false when the user left.
bool EnterClose(double& close) {
  bool shown = false;
  for (;;) {
    bool ok = false;
    ui::EnterNumber(48, 12, close, shown, ok, store::MaxPrice);
    if (!ok) return false;
    ui::SetScheme(4);
    platform::WriteAt(17, 18, "Please Verify Your Data Entry.  Correct? (Y/N)");
    if (Yes()) return true;
    shown = true;
  }
}

// Opens "index.dat" and picks an index, reads it and the week to post;
// false when there is nothing to post (the file is closed then).
bool PickIndexAndWeek(platform::RecordFile& f, int& rec, store::IndexRecord& x, WeekEnding& w) {
  platform::Reset(f, store::FileNames[store::IndexDat], store::RecordSize<store::IndexRecord>);
  ui::PickIndex(rec, kUpdateTitle);
  if (rec >= 0) {
    store::ReadRecord(f, rec, x);
    if (!UsableLastWeek(x.lastWeek)) {
      platform::Close(f);
      ui::EndForDamage("index.dat", "a wrong week");
      return false;
    }
    EnterWeekEnding(HistoryMode, w);
    if (w.week != 0) return true;
  }
  platform::Close(f);
  return false;
}

}  // namespace

bool PostIndexWeek(store::IndexRecord& x, int month, int day, int year2, int year, int week) {
  ui::SetScheme(4);
  platform::ClrScr();
  platform::WriteAt(32, 1, "MARKET INDEX INPUT");
  platform::WriteAt(18, 25, "Enter Data As Requested or Enter \"\\\" To Exit");
  platform::WriteAt(20, 10, "Enter Closing Price as of  " + DateText(month, day, year2) + " for");
  platform::WriteAt(20, 12, x.symbol + " " + x.name);
  double close = 0;
  if (!EnterClose(close)) return false;

  int posted = WeekCode(year, week);
  int last = x.lastWeek;
  if (posted > last) {
    MoveRingOn(x.close, last, posted);
    x.close[ui::NewestSlot(posted)] = close;
    x.lastWeek = static_cast<int16_t>(posted);
  } else if (int slot = ui::SlotOfWeek(last, posted); slot != 0) {  // a week the ring holds, the newest included
    ui::SetScheme(4);
    platform::WriteAt(7, 18, "DATA ALREADY PRESENT FOR THIS DATE =" + platform::FormatReal(x.close[slot], 12, 2) +
                                 " OVERWRITE ? (Y/N)");
    if (Yes()) x.close[slot] = close;
  } else {
    platform::WriteAt(17, 18, "Old Date - Do You Wish To Reinitialize?  (Y/N)");
    if (Yes()) {
      x.close.fill(0);
      x.close[ui::NewestSlot(posted)] = close;
      x.lastWeek = static_cast<int16_t>(posted);
    }
  }
  return true;
}

void UpdateOneIndex() {
  platform::RecordFile f;
  int rec = -1;
  store::IndexRecord x;
  WeekEnding w;
  if (!PickIndexAndWeek(f, rec, x, w)) return;
  if (PostIndexWeek(x, w.month, w.day, w.year2, w.year, w.week)) store::WriteRecord(f, rec, x);
  platform::Close(f);
}

void BackfillOneIndex() {
  platform::RecordFile f;
  int rec = -1;
  store::IndexRecord x;
  WeekEnding w;
  if (!PickIndexAndWeek(f, rec, x, w)) return;
  bool ok = true;
  while (ok) {
    ok = PostIndexWeek(x, w.month, w.day, w.year2, w.year, w.week);
    if (!NextWeek(w)) break;
  }
  store::WriteRecord(f, rec, x);
  platform::Close(f);
}

}  // namespace history
