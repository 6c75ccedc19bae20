// The price-history and market-index files beyond the links the holdings
// check: what each record holds.
#include <string>
#include <vector>

#include "check/checker.h"

namespace check {

void CheckHistoryFiles(Checker& c, const Loaded&) {
  std::vector<store::IndexRecord> indexes;
  if (c.Load("index.dat", indexes)) c.result.indexes = static_cast<int>(indexes.size());
}

}  // namespace check
