// The X-dividend adjustment: the prices of the weeks on and before the
// ex-dividend week are scaled by (close - dividend) / close of that week, so
// the drop on the ex-dividend date does not show as a loss. Volumes and
// empty weeks stay as they are; a dividend above the close is refused,
// since it would make the past prices negative.
#include <initializer_list>
#include <string>

#include "history/history.h"
#include "history/stock_files.h"
#include "history/weeks.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "store/bounds.h"
#include "store/record_io.h"
#include "ui/entry.h"
#include "ui/key_press.h"
#include "ui/menu.h"
#include "ui/pickers.h"
#include "ui/week_slots.h"

namespace history {
namespace {

constexpr int kDividendRow = 10;
constexpr int kRefusalRow = 12;

// A message of lines from row 10, each indented 11 blanks, then after an
// empty line the key prompt; waits for a key.
void ShowRefusal(std::initializer_list<const char*> lines) {
  ui::SetScheme(4);
  int row = 10;
  for (const char* line : lines) platform::WriteAt(1, row++, std::string(11, ' ') + line);
  platform::WriteAt(1, row + 1, std::string(51 - 23, ' ') + "Press a key to continue");  // right-aligned in 51
  ui::ReadKeyPress();
}

// The dividend until confirmed; false when the user left. One above the
// week's close is refused on the spot and asked again.
bool EnterDividend(double close, double& dividend) {
  ui::SetScheme(1);
  platform::WriteAt(12, kDividendRow, "Enter Dollar Amount of Dividend Per Share  $");
  bool shown = false;
  for (;;) {
    bool ok = false;
    ui::EnterNumber(56, kDividendRow, dividend, shown, ok, store::MaxPrice);
    if (!ok) return false;
    if (dividend > close) {
      ui::SetScheme(4);
      platform::WriteAt(12, kRefusalRow, "The Dividend Is More Than The Week's Close Of " +
                                             platform::FormatReal(close, 0, 2));
      ui::SetScheme(1);
      shown = false;
      continue;
    }
    platform::GotoXY(1, kRefusalRow);
    platform::ClrEol();
    ui::SetScheme(4);
    platform::WriteAt(12, 14, "Please Verify - Is Entry Correct (Y/N)?");
    unsigned char key = ui::ReadKeyPress();
    ui::SetScheme(1);
    if (key == 'y' || key == 'Y') return true;
    shown = true;
  }
}

// Scales the weeks from distance weeks before the newest back to the oldest.
void ScaleBack(store::HistoryRecord& h, int distance, double factor) {
  for (int d = distance; d < store::WeekSlots; ++d) {
    int slot = ui::SlotBack(h.lastWeek, d);
    h.high[slot] *= factor;
    h.low[slot] *= factor;
    h.close[slot] *= factor;
  }
}

}  // namespace

void AdjustForXDividend() {
  StockFiles f;
  OpenStockFiles(f);
  int firstLot = 0, historyRec = 0, firstIncome = 0, recNo = 0, groupSize = 0;
  std::string symbol, name;
  ui::PickSecurity(firstLot, historyRec, firstIncome, recNo, groupSize, symbol, name, "X-Dividend Paid for ?");
  if (recNo == 0) return CloseStockFiles(f);
  if (historyRec == 0) {
    platform::ClrScr();
    platform::WriteAt(12, 16, "History For Selected Security Does Not Exist");
    platform::WriteAt(14, 24, "Press Any Key To Continue");
    ui::ReadKeyPress();
    return CloseStockFiles(f);
  }
  store::HistoryRecord h;
  if (!ReadHistory(f, historyRec, h)) return CloseStockFiles(f);
  WeekEnding w;
  EnterWeekEnding(XDividendMode, w);
  int week = WeekCode(w.year, w.week);
  int slot = w.week == 0 ? 0 : ui::SlotOfWeek(h.lastWeek, week);
  if (slot == 0) {  // left, newer than the newest week, or no longer held
    CloseStockFiles(f);
    ShowRefusal({"Date specified is not within the range of your historical",
                 "data.  Update cannot be performed at this time!"});
    return;
  }
  if (h.close[slot] == 0) {
    CloseStockFiles(f);
    ShowRefusal({"Historic data has not been entered for the specified",
                 "date.  You must enter a  closing price for this date",
                 "before correction  for X-dividend  can be performed."});
    return;
  }
  double dividend = 0;
  if (!EnterDividend(h.close[slot], dividend)) return CloseStockFiles(f);

  double factor = (h.close[slot] - dividend) / h.close[slot];
  ScaleBack(h, ui::WeeksBetween(week, h.lastWeek), factor);
  store::WriteRecord(f.stkhis, historyRec, h);
  CloseStockFiles(f);
}

}  // namespace history
