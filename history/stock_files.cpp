// Opening the security files of the price history, starting a history for a
// symbol (one record shared by every holding of it) and reading a history
// behind the guards: a link outside the file or a newest week that is no
// week ends the operation with nothing written.
#include "history/stock_files.h"

#include "history/weeks.h"
#include "platform/screen.h"
#include "store/file_set.h"
#include "store/record_io.h"
#include "ui/key_press.h"
#include "ui/menu.h"
#include "ui/pickers.h"

namespace history {

void OpenStockFiles(StockFiles& f) {
  platform::Reset(f.portmas, store::FileNames[store::PortMasDat], store::RecordSize<store::SecurityRecord>);
  platform::Reset(f.stkhis, store::FileNames[store::StkHisDat], store::RecordSize<store::HistoryRecord>);
}

// Each file is closed only if IsOpen reports it open.
void CloseStockFiles(StockFiles& f) {
  if (platform::IsOpen(f.portmas)) platform::Close(f.portmas);
  if (platform::IsOpen(f.stkhis)) platform::Close(f.stkhis);
}

// The new history is appended after the last counted record, so a header count of 12 puts it at
// record 13 and links every holding of the group to 13.
Tracking StartHistory(StockFiles& f, int firstHolding, int groupSize, const std::string& symbol,
                      const std::string& name, int& historyRec) {
  ui::SetScheme(4);
  platform::WriteAt(10, 7, std::string(60, ' '));
  platform::WriteAt(10, 8, "History Record For " + symbol + " " + name + " Does not exist");
  platform::WriteAt(20, 9, "Do You wish to track this security? Y/N");
  unsigned char key = ui::ReadKeyPress();
  Tracking result = Tracking::Untracked;
  if (key == 'y' || key == 'Y') {
    int count = 0;
    if (!store::ReadHeaderCount<store::HistoryRecord>(f.stkhis, count)) {
      ui::EndForDamage("stkhis.dat", "a wrong record count");
      return Tracking::Ended;
    }
    // Room is checked before the header is touched, so a full file ends the operation without
    // having changed the count.
    if (!ui::Room(f.stkhis, 1, "stkhis.dat")) return Tracking::Ended;
    int rec = count + 1;
    store::HistoryRecord header;
    store::ReadRecord(f.stkhis, 0, header);
    // The header's count is raised first; the new record and the holdings' links are written after
    // it.
    store::SetHeaderCount(header, rec);
    store::WriteRecord(f.stkhis, 0, header);
    store::HistoryRecord fresh;
    fresh.symbol = symbol;
    store::WriteRecord(f.stkhis, rec, fresh);
    store::SecurityRecord holding;
    // The group's holdings are the groupSize consecutive records from firstHolding, and each one
    // gets the same link.
    for (int i = firstHolding; i < firstHolding + groupSize; ++i) {
      store::ReadRecord(f.portmas, i, holding);
      holding.historyRec = static_cast<int16_t>(rec);
      store::WriteRecord(f.portmas, i, holding);
    }
    historyRec = rec;
    result = Tracking::Tracked;
  }
  // Ended returns early, so its message stays on screen; both other outcomes clear rows 8 and 9.
  ui::SetScheme(1);
  platform::WriteAt(1, 8, std::string(77, ' '));
  platform::WriteAt(1, 9, std::string(77, ' '));
  return result;
}

// A recNo of 0 means nothing was picked. A historyRec of 0 means the symbol is untracked, so it is
// offered a history, and a refusal or damage both give false.
bool PickTrackedSecurity(StockFiles& f, const std::string& title, TrackedSecurity& s) {
  int firstLot = 0, firstIncome = 0;
  ui::PickSecurity(firstLot, s.historyRec, firstIncome, s.recNo, s.groupSize, s.symbol, s.name, title);
  if (s.recNo == 0) return false;
  platform::ClrScr();
  if (s.historyRec != 0) return true;
  return StartHistory(f, s.recNo, s.groupSize, s.symbol, s.name, s.historyRec) == Tracking::Tracked;
}

// Record 0 is the header, so a valid link lies between 1 and the record count minus one; in a
// 14-record file that is 1 to 13.
bool ReadHistory(StockFiles& f, int rec, store::HistoryRecord& h) {
  if (rec < 1 || rec >= platform::FileSize(f.stkhis)) {
    ui::EndForDamage("stkhis.dat", "a link out of range");
    return false;
  }
  store::ReadRecord(f.stkhis, rec, h);
  if (UsableLastWeek(h.lastWeek)) return true;
  ui::EndForDamage("stkhis.dat", "a wrong week");
  return false;
}

}  // namespace history
