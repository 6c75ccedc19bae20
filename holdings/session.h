// What the security update menu shares with its operations: the two files it
// keeps open, the current security and the lot last written; and the guard
// that keeps a walk along a damaged chain from running for ever.
#pragma once
#include <string>
#include <vector>

#include "platform/files.h"
#include "store/records.h"

namespace holdings {

struct SecuritySession {
  platform::RecordFile portmas;  // "portmas.dat", 39-byte records, open while the menu runs
  platform::RecordFile pursale;  // "pursale.dat", 51-byte records, open while the menu runs
  std::string symbol;            // current symbol, blank-padded to 10
  std::string name;              // current security name, blank-padded to 20
  int lastLot = 0;               // record number of the lot last written; 0 = none yet
};
extern SecuritySession Session;

// A security as the picker returns it: its first holding and its group.
struct PickedSecurity {
  int firstLot = 0;     // lot chain of the first holding
  int historyRec = 0;   // the symbol's price history; 0 = none
  int firstIncome = 0;  // income chain of the first holding
  int recNo = 0;        // record of the first holding in "portmas.dat"
  int groupSize = 0;    // holdings of the symbol, consecutive from recNo
};

// Offers the held securities under title and makes the one chosen the
// session's current security; false when none is held.
bool PickSessionSecurity(const std::string& title, PickedSecurity& picked);

// Open (again) at the start, as every operation does before its work.
void ReopenPortMas();
void ReopenPurSale();
// Closes whichever of the two is open.
void CloseSessionFiles();

// The guards: each returns false after it has told the user and dropped
// what the operation wrote; the caller then ends the operation.
//
// One more record, at, of a chain walk in "pursale.dat": false when at is
// outside the file or the walk has gone on longer than the file (a loop).
bool ChainStep(int& steps, int at);
// The header count of the session's "pursale.dat" or "portmas.dat", when it
// matches the file.
bool LotCount(int& count);
bool HoldingCount(int& count);


// A record of "pursale.dat" to be written, worked out before any is.
struct LotChange {
  int recNo = 0;
  store::LotRecord record;
};
// Writes them in order, once every one is known to fit its fields (a value a
// 6-byte real cannot hold ends the program before the first write).
void WriteLotChanges(const std::vector<LotChange>& changes);

// Text blank-padded or cut to width.
std::string Padded(const std::string& text, int width);
// The symbol as stored: upper case except the "r" of a preferred share
// ("xyz pr" is "XYZ Pr"), blank-padded to 10.
std::string StoredSymbol(const std::string& typed);


}  // namespace holdings
