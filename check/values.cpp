// Every stored figure the program reads within the bound of its kind: a
// figure beyond it was made by no form (an old version's entry or a damaged
// file), and the reports would carry it out of the 6-byte real's range.
// Lots and sales are checked as the holdings' chains reach them and income
// records as the check of the chains marked them; records in no chain are
// never read, so whatever they hold is no fault.
#include <string>
#include <vector>

#include "check/checker.h"
#include "store/bounds.h"

namespace check {
namespace {

template <class R> void CheckRecord(Checker& c, const char* name, const std::vector<R>& records, size_t r) {
  if (const char* field = store::OutOfBounds(records[r]))
    c.Fault(At(name, static_cast<int>(r)) + field + " is beyond the largest any form takes");
}

// Loads file name, leaving out the faults of a file that cannot be read whole:
// the checks before this one have listed them.
template <class R> std::vector<R> LoadQuietly(Checker& c, const char* name) {
  std::vector<R> records;
  size_t listed = c.result.faults.size();
  c.Load(name, records);
  c.result.faults.resize(listed);
  return records;
}

// Records 1 to the header count.
template <class R> void CheckCounted(Checker& c, const char* name) {
  std::vector<R> records = LoadQuietly<R>(c, name);
  if (records.empty()) return;
  int count = HeaderCount(records[0]);
  size_t end = count >= 0 && static_cast<size_t>(count) + 1 < records.size() ? static_cast<size_t>(count) + 1
                                                                              : records.size();
  for (size_t r = 1; r < end; ++r) CheckRecord(c, name, records, r);
}

// A link to a record not yet seen; marks it.
bool Reach(int at, std::vector<bool>& seen) {
  if (at < 1 || static_cast<size_t>(at) >= seen.size() || seen[static_cast<size_t>(at)]) return false;
  seen[static_cast<size_t>(at)] = true;
  return true;
}

// The lots and sales the holdings' chains reach, each once (a looped or shared
// chain is the holdings check's fault).
void CheckReachedLots(Checker& c, const Loaded& d) {
  std::vector<store::LotRecord> lots = LoadQuietly<store::LotRecord>(c, "pursale.dat");
  std::vector<bool> seen(lots.size(), false);
  for (int h = 1; h <= d.holdingCount && static_cast<size_t>(h) < d.holdings.size(); ++h) {
    for (int lot = d.holdings[static_cast<size_t>(h)].firstLot; Reach(lot, seen);
         lot = lots[static_cast<size_t>(lot)].lotLink) {
      CheckRecord(c, "pursale.dat", lots, static_cast<size_t>(lot));
      for (int s = lots[static_cast<size_t>(lot)].saleLink; Reach(s, seen); s = lots[static_cast<size_t>(s)].saleLink)
        CheckRecord(c, "pursale.dat", lots, static_cast<size_t>(s));
    }
  }
}

}  // namespace

void CheckValues(Checker& c, const Loaded& d) {
  CheckReachedLots(c, d);
  for (size_t r = 1; r < d.incomes.size() && r < d.incomeMark.size(); ++r)
    if (d.incomeMark[r] != 0) CheckRecord(c, "stkinc.dat", d.incomes, r);
  CheckCounted<store::HistoryRecord>(c, "stkhis.dat");
  CheckCounted<store::AssetRecord>(c, "assets.dat");
  std::vector<store::IndexRecord> indexes = LoadQuietly<store::IndexRecord>(c, "index.dat");  // no header
  for (size_t r = 0; r < indexes.size(); ++r) CheckRecord(c, "index.dat", indexes, r);
}

}  // namespace check
