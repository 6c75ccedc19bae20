// Damaged starting sets, written record by record.
#include "fuzz/damage.h"

#include <vector>

#include "store/records.h"
#include "support/data_set.h"
#include "support/support.h"

namespace fuzz {

// Overwrites every .bak file of the set with the current .dat contents, so the backups hold the
// sound set before any damage is put in.
void CopyToBackups(const std::string& hostDir) {
  testing_support::CopySet(hostDir, "dat", hostDir, "bak");
}

void Damage(const std::string& hostDir, const std::string& ext, int kind) {
  using holdings_test::ReadAll;
  using holdings_test::WriteAll;
  const std::string portmasFile = hostDir + "/portmas." + ext, pursaleFile = hostDir + "/pursale." + ext,
                    stkhisFile = hostDir + "/stkhis." + ext;
  auto portmas = ReadAll<store::SecurityRecord>(portmasFile);
  auto pursale = ReadAll<store::LotRecord>(pursaleFile);
  auto stkhis = ReadAll<store::HistoryRecord>(stkhisFile);
  // Fewer than two security records leave nothing to damage; record 1's firstLot picks the lot
  // that kind 3 and the lot loop change.
  if (portmas.size() < 2) return;
  const size_t firstLot = static_cast<size_t>(portmas[1].firstLot);
  // Kind 2 copies record 1 over record 2, so one holding appears twice; it needs a third record.
  if (kind == 2 && portmas.size() > 2) {
    portmas[2] = portmas[1];
    WriteAll(portmasFile, portmas);
  } else if (kind == 3 && firstLot < pursale.size()) {
    pursale[firstLot].month = 13;
    WriteAll(pursaleFile, pursale);
  } else if (kind == 4 && stkhis.size() > 1) {
    stkhis[1].lastWeek = 9560;
    WriteAll(stkhisFile, stkhis);
  } else if (firstLot < pursale.size()) {
    pursale[firstLot].lotLink = static_cast<int16_t>(firstLot);
    WriteAll(pursaleFile, pursale);
  }
}

}  // namespace fuzz
