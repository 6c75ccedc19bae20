// Every stored figure the program reads within the bound of its kind: a
// figure beyond it was made by no form (an old version's entry or a damaged
// file), and the reports would carry it out of the 6-byte real's range.
// Lots and sales are checked as the holdings' chains reach them and income
// records as the check of the chains marked them; records in no chain are
// never read, so whatever they hold is no fault.
#include <algorithm>
#include <string>
#include <vector>

#include "check/checker.h"
#include "store/bounds.h"

namespace check {
namespace {

void Beyond(Checker& c, const char* name, size_t r, const char* field) {
  c.Fault(At(name, static_cast<int>(r)) + field + " is beyond the largest any form takes");
}

template <class R> void CheckRecord(Checker& c, const char* name, const std::vector<R>& records, size_t r) {
  if (const char* field = store::OutOfBounds(records[r])) Beyond(c, name, r, field);
}

// Records 1 to the header count of a headed file.
template <class R> size_t CountedEnd(const std::vector<R>& records) {
  int count = HeaderCount(records[0]);
  return count >= 0 && static_cast<size_t>(count) + 1 < records.size() ? static_cast<size_t>(count) + 1
                                                                        : records.size();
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
  const std::vector<store::LotRecord>& lots = d.lots;
  // The walk jumps about the file; a pass in file order settles the usual
  // case of no figure beyond its bound at all.
  if (std::none_of(lots.begin(), lots.end(), [](const store::LotRecord& r) { return store::OutOfBounds(r); }))
    return;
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
  if (!d.histories.empty())
    for (size_t r = 1, end = CountedEnd(d.histories); r < end; ++r)
      if (const char* field = d.histories[r].outOfBounds) Beyond(c, "stkhis.dat", r, field);
  if (!d.assets.empty())
    for (size_t r = 1, end = CountedEnd(d.assets); r < end; ++r) CheckRecord(c, "assets.dat", d.assets, r);
  for (size_t r = 0; r < d.indexes.size(); ++r) CheckRecord(c, "index.dat", d.indexes, r);
}

}  // namespace check
