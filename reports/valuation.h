// The valuation of one holding, shared by the holdings summary and the net
// worth report: shares held, their average cost with commissions, the
// recent price and the unrealised gain.
#pragma once
#include "platform/files.h"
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

// Reads the holding's lots from pursale and its history from stkhis (both
// open). False when a link or the newest week is damaged (the user was told).
bool ValueHolding(const store::SecurityRecord& h, platform::RecordFile& pursale, platform::RecordFile& stkhis,
                  Valuation& v);

}  // namespace reports
