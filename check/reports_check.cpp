// What the reports rely on beyond the links and balances the holdings check
// covers: no lot has sold more shares than were bought, so no holding reports
// a negative balance as shares held.
#include <cmath>

#include "check/checker.h"

namespace check {
namespace {

constexpr double kShareTolerance = 0.001;
constexpr double kRelativeTolerance = 1e-9;  // a 6-byte real's rounding on large counts

}  // namespace

void CheckLotSales(Checker& c, const Loaded& d) {
  // Read again apart: a file that cannot be read was named by the holdings check.
  Checker reader;
  reader.path = c.path;
  std::vector<store::LotRecord> lots;
  if (!reader.Load("pursale.dat", lots) || lots.empty()) return;
  const long size = static_cast<long>(lots.size());
  auto inFile = [&](int link) { return link >= 1 && link < size; };
  for (int h = 1; h <= d.holdingCount && h < static_cast<int>(d.holdings.size()); ++h) {
    // Broken and looped chains are the holdings check's to report: stop there.
    long steps = 0;
    for (int at = d.holdings[static_cast<size_t>(h)].firstLot; inFile(at) && ++steps <= size;
         at = lots[static_cast<size_t>(at)].lotLink) {
      const store::LotRecord& lot = lots[static_cast<size_t>(at)];
      double sold = 0;
      for (int s = lot.saleLink; inFile(s) && ++steps <= size; s = lots[static_cast<size_t>(s)].saleLink)
        sold += lots[static_cast<size_t>(s)].shares;
      double tolerance = std::max(kShareTolerance, kRelativeTolerance * std::fabs(sold));
      if (sold - lot.shares > tolerance) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "sales of %.4f shares exceed the %.4f shares bought", sold, lot.shares);
        c.Fault(At("pursale.dat", at) + buf);
      }
    }
  }
}

}  // namespace check
