// One week of a security's prices into its 52-slot ring: a newer week moves
// the ring on, clearing the weeks skipped; a week the ring holds is
// overwritten on request; an older one only by starting the record afresh.
#include <initializer_list>
#include <string>

#include "history/history.h"
#include "history/weeks.h"
#include "platform/screen.h"
#include "store/bounds.h"
#include "ui/entry.h"
#include "ui/key_press.h"
#include "ui/menu.h"
#include "ui/week_slots.h"

namespace history {
namespace {

constexpr double kFilled = 0.00001;  // a high above this marks a week as entered
constexpr int kValueColumn = 40;
constexpr int kQuestionRow = 18;

// The four values of one week.
struct WeekValues {
  double high = 0, low = 0, close = 0, volume = 0;  // dollars; volume in hundreds of shares
};

void Store(store::HistoryRecord& h, int slot, const WeekValues& v) {
  h.high[slot] = v.high;
  h.low[slot] = v.low;
  h.close[slot] = v.close;
  h.volume[slot] = v.volume;
}

// The entry form until confirmed; false when the user left.
bool EnterWeekValues(WeekValues& v) {
  bool shown = false;
  for (;;) {
    bool ok = false;
    ui::EnterNumber(kValueColumn, 10, v.high, shown, ok, store::MaxPrice);
    if (ok) ui::EnterNumber(kValueColumn, 12, v.low, shown, ok, store::MaxPrice);
    if (ok) ui::EnterNumber(kValueColumn, 14, v.close, shown, ok, store::MaxPrice);
    if (ok) ui::EnterNumber(kValueColumn, 16, v.volume, shown, ok, store::MaxVolume);
    if (!ok) return false;
    ui::SetScheme(4);
    platform::WriteAt(15, kQuestionRow, "Are these values correct? Y/N");
    unsigned char key = ui::ReadKeyPress();
    if (key == 'y' || key == 'Y') return true;
    shown = true;
  }
}

// Reads keys until one answers the question; true for yes.
bool YesOrNo() {
  for (;;) {
    unsigned char key = ui::ReadKeyPress();
    if (key == 'y' || key == 'Y') return true;
    if (key == 'n' || key == 'N') return false;
  }
}

void ClearQuestionRows() {
  for (int row : {kQuestionRow, kQuestionRow + 1}) {
    platform::GotoXY(1, row);
    platform::ClrEol();
  }
}

}  // namespace

void ClearWeek(store::HistoryRecord& h, int slot) { Store(h, slot, WeekValues{}); }

bool PostWeek(store::HistoryRecord& h, int year, int week, const std::string& symbol, const std::string& name) {
  ui::SetScheme(4);
  platform::WriteAt(11, 7, "Enter Data For " + symbol + " " + name);
  ui::SetScheme(1);
  platform::WriteAt(20, 10, "High");
  platform::WriteAt(20, 12, "Low");
  platform::WriteAt(20, 14, "Close");
  platform::WriteAt(20, 16, "Volume (hundreds)");
  WeekValues v;
  if (!EnterWeekValues(v)) return false;
  ui::SetScheme(1);
  for (int row = 10; row <= 16; row += 2) platform::WriteAt(kValueColumn, row, std::string(12, ' '));
  platform::WriteAt(15, kQuestionRow, std::string(30, ' '));

  int posted = WeekCode(year, week);
  int last = h.lastWeek;
  if (posted > last) {
    for (store::WeekArray* series : {&h.high, &h.low, &h.close, &h.volume}) MoveRingOn(*series, last, posted);
    Store(h, ui::NewestSlot(posted), v);
    h.lastWeek = static_cast<int16_t>(posted);
    return true;
  }
  if (int slot = ui::SlotOfWeek(last, posted); slot != 0) {  // a week the ring holds
    if (h.high[slot] > kFilled) {
      platform::WriteAt(15, kQuestionRow, "This week is already in the history file");
      platform::WriteAt(15, kQuestionRow + 1, "Do You Wish To Overwrite With New Data? (Y/N)");
      bool overwrite = YesOrNo();
      platform::WriteAt(15, kQuestionRow, std::string(50, ' '));
      platform::WriteAt(15, kQuestionRow + 1, std::string(50, ' '));
      if (!overwrite) return false;
    }
    Store(h, slot, v);
    return true;
  }
  platform::WriteAt(10, kQuestionRow, "This week is more than one year older than the current record");
  platform::WriteAt(20, kQuestionRow + 1, "Do You Wish To Reinitialize this Record (Y/N)?");
  bool reinitialise = YesOrNo();
  ClearQuestionRows();
  if (!reinitialise) return false;
  for (int s = 1; s <= store::WeekSlots; ++s) ClearWeek(h, s);
  Store(h, ui::NewestSlot(posted), v);
  h.lastWeek = static_cast<int16_t>(posted);
  return true;
}

}  // namespace history
