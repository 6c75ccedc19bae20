// The price-history and market-index files beyond the links the holdings
// check: each newest week is a week of its year, a symbol's holdings share
// one history wherever they stand, and the indexes are in strict symbol
// order (whole records is the reader's check).
#include <unordered_map>
#include <string>
#include <vector>

#include "check/checker.h"
#include "store/years.h"

namespace check {
namespace {

// "" when lastWeek is 0 or a week of a year the two-digit years reach.
std::string WeekFault(int lastWeek) {
  if (lastWeek == 0 || store::WeekCodeInWindow(lastWeek)) return "";
  return "newest week " + std::to_string(lastWeek) + " is not a week of a year " +
         std::to_string(store::FirstWeekYear + 1900) + " to " + std::to_string(store::LastWeekYear + 1900);
}

void CheckNewestWeeks(Checker& c, const Loaded& d) {
  for (int r = 1; r <= d.historyCount; ++r) {
    std::string fault = WeekFault(d.histories[static_cast<size_t>(r)].lastWeek);
    if (!fault.empty()) c.Fault(At("stkhis.dat", r) + fault);
  }
}

void CheckSharedHistories(Checker& c, const Loaded& d) {
  // The first holding of each symbol, wherever a damaged order puts the rest.
  std::unordered_map<std::string, int> firstHolding;
  firstHolding.reserve(static_cast<size_t>(d.holdingCount));
  for (int i = 1; i <= d.holdingCount; ++i) {
    const store::SecurityRecord& h = d.holdings[static_cast<size_t>(i)];
    auto [at, added] = firstHolding.emplace(h.symbol, i);
    if (added) continue;
    const store::SecurityRecord& first = d.holdings[static_cast<size_t>(at->second)];
    bool sameRun = d.holdings[static_cast<size_t>(i - 1)].symbol == h.symbol;  // the holdings' check compares those
    if (!sameRun && h.historyRec != first.historyRec)
      c.Fault(At("portmas.dat", i) + Trimmed(h.symbol) + " has history record " + std::to_string(h.historyRec) +
              ", its holding in record " + std::to_string(at->second) + " has " + std::to_string(first.historyRec));
  }
}

void CheckIndexes(Checker& c, const std::vector<store::IndexRecord>& indexes) {
  for (size_t k = 0; k < indexes.size(); ++k) {
    const store::IndexRecord& x = indexes[k];
    int rec = static_cast<int>(k);
    std::string fault = WeekFault(x.lastWeek);
    if (!fault.empty()) c.Fault(At("index.dat", rec) + fault);
    if (k == 0) continue;
    const std::string& before = indexes[k - 1].symbol;
    if (x.symbol == before)
      c.Fault(At("index.dat", rec) + Trimmed(x.symbol) + " is defined a second time");
    else if (x.symbol < before)
      c.Fault(At("index.dat", rec) + Trimmed(x.symbol) + " sorts before " + Trimmed(before) + " above it");
  }
}

}  // namespace

void CheckHistoryFiles(Checker& c, Loaded& d) {
  if (d.haveHistories) CheckNewestWeeks(c, d);
  CheckSharedHistories(c, d);
  if (!c.Load("index.dat", d.indexes)) return;
  c.result.indexes = static_cast<int>(d.indexes.size());
  CheckIndexes(c, d.indexes);
}

}  // namespace check
