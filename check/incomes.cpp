// The income and asset files beyond the chains the holdings check.
#include <string>
#include <vector>

#include "check/checker.h"

namespace check {

void CheckIncomeFiles(Checker& c, const Loaded&) {
  std::vector<store::AssetRecord> assets;
  if (c.Load("assets.dat", assets)) c.result.assets = c.HeadedCount("assets.dat", assets);
}

}  // namespace check
