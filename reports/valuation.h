// The valuation of one holding, shared by the holdings summary and the net
// worth report: shares held, their average cost with commissions, the
// recent price and the unrealised gain.
#pragma once
#include "platform/files.h"
#include "store/record_block.h"
#include "store/records.h"

namespace reports {

// What ValueHolding finds; only hasShares is set when no shares are held.
struct Valuation {
  double sharesHeld = 0;      // sum of the lots' unsold shares
  double averageCost = 0;     // cost of the unsold shares, commission included, per share
  double recentPrice = 0;     // newest weekly close, or the newest open lot's price when untracked
  double unrealisedGain = 0;  // (recent price - average cost) x shares held
  bool hasShares = false;     // shares held is at least 0.001
};

// The lots and histories a run of valuations reads, each file read once.
struct ValuationFiles {
  platform::RecordFile pursale;                       // "pursale.dat", open for its size
  platform::RecordFile stkhis;                        // "stkhis.dat", open for its size
  store::RecordBlock<store::LotRecord> lots;          // pursale.dat's records
  store::RecordBlock<store::HistoryRecord> histories; // stkhis.dat's records
  int lastHistory = 0;                                // the history decoded last, 0 for none
  store::HistoryRecord history;                       // that history
};

// Opens and reads "pursale.dat" and "stkhis.dat".
void OpenValuationFiles(ValuationFiles& f);
void CloseValuationFiles(ValuationFiles& f);

// Values the holding from its lots and its price history. False when a link
// or the newest week is damaged (the user was told).
bool ValueHolding(const store::SecurityRecord& h, ValuationFiles& f, Valuation& v);

}  // namespace reports
