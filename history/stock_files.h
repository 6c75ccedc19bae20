// What the security operations of the price history share: the two files
// they open, starting a history for a symbol that has none, and reading a
// history with its link and its newest week checked.
#pragma once
#include <string>

#include "platform/files.h"
#include "store/records.h"

namespace history {

struct StockFiles {
  platform::RecordFile portmas;  // "portmas.dat", 39-byte records
  platform::RecordFile stkhis;   // "stkhis.dat", 1261-byte records
};
void OpenStockFiles(StockFiles& f);
void CloseStockFiles(StockFiles& f);

// What StartHistory came to. Ended: the file was damaged or full, the user
// has been told and the operation's writes are dropped.
enum class Tracking { Tracked, Untracked, Ended };

// Offers a history to the symbol whose groupSize holdings start at record
// firstHolding; when accepted, appends it and links every holding to it
// (historyRec is then its record number).
Tracking StartHistory(StockFiles& f, int firstHolding, int groupSize, const std::string& symbol,
                      const std::string& name, int& historyRec);

// A security chosen to post into.
struct TrackedSecurity {
  int recNo = 0;       // its first holding in "portmas.dat"
  int groupSize = 0;   // holdings of the symbol, consecutive from recNo
  int historyRec = 0;  // its history in "stkhis.dat"
  std::string symbol;  // blank-padded to 10
  std::string name;    // blank-padded to 20
};
// Picks a security under title and starts its history when it has none;
// false when nothing is to be posted (none held, not tracked, or damage).
bool PickTrackedSecurity(StockFiles& f, const std::string& title, TrackedSecurity& s);

// Reads history record rec; false (the user told, the operation's writes
// dropped) when rec is outside the file or its newest week is not a week.
bool ReadHistory(StockFiles& f, int rec, store::HistoryRecord& h);

}  // namespace history
