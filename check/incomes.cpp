// The income and asset files beyond the chains the holdings check: an income
// record in no holding's chain (the walk in check.cpp marks what it reaches)
// is noted as waste, and every asset or liability must belong to a portfolio
// of the directory.
#include <string>
#include <vector>

#include "check/checker.h"

namespace check {
namespace {

void CheckUnreachedIncome(Checker& c, const Loaded& d) {
  // Without the holdings every record would be unreached; that file's own
  // fault says enough.
  if (!d.haveIncomes || d.holdings.empty()) return;
  for (int r = 1; r <= d.incomeCount && r < static_cast<int>(d.incomeMark.size()); ++r)
    if (d.incomeMark[static_cast<size_t>(r)] == 0)
      c.Note(At("stkinc.dat", r) + "income of " + Trimmed(d.incomes[static_cast<size_t>(r)].symbol) +
              " is in no holding's chain");
}

void CheckAssets(Checker& c, Loaded& d) {
  std::vector<store::AssetRecord>& assets = d.assets;
  if (!c.Load("assets.dat", assets)) return;
  int count = c.result.assets = c.HeadedCount("assets.dat", assets);
  for (int r = 1; r <= count; ++r) {
    int p = assets[static_cast<size_t>(r)].portfolio;
    if (p < 1 || p > d.portfolioCount)
      c.Fault(At("assets.dat", r) + "portfolio " + std::to_string(p) + " is not in the directory (1 to " +
              std::to_string(d.portfolioCount) + ")");
  }
}

}  // namespace

void CheckIncomeFiles(Checker& c, Loaded& d) {
  CheckUnreachedIncome(c, d);
  CheckAssets(c, d);
}

}  // namespace check
