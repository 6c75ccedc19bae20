// Every stored figure within the bound of its kind: a figure beyond it was
// made by no form (an old version's entry or a damaged file), and the reports
// would carry it out of the 6-byte real's range.
#include <string>
#include <vector>

#include "check/checker.h"
#include "store/bounds.h"

namespace check {
namespace {

// first = the first data record (1 after a header, 0 for "index.dat").
template <class R> void CheckFigures(Checker& c, const char* name, size_t first) {
  std::vector<R> records;
  // A file that cannot be read whole has had its faults listed already.
  size_t listed = c.result.faults.size();
  c.Load(name, records);
  c.result.faults.resize(listed);
  for (size_t r = first; r < records.size(); ++r) {
    const char* field = store::OutOfBounds(records[r]);
    if (field)
      c.Fault(At(name, static_cast<int>(r)) + field + " is beyond the largest any form takes");
  }
}

}  // namespace

void CheckValues(Checker& c) {
  CheckFigures<store::LotRecord>(c, "pursale.dat", 1);
  CheckFigures<store::HistoryRecord>(c, "stkhis.dat", 1);
  CheckFigures<store::IncomeRecord>(c, "stkinc.dat", 1);
  CheckFigures<store::AssetRecord>(c, "assets.dat", 1);
  CheckFigures<store::IndexRecord>(c, "index.dat", 0);
}

}  // namespace check
