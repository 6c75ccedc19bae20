// cp of the seven data files, run through the shell and timed.
#include "support/cp_yardstick.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "store/file_set.h"

namespace bench_support {

// Joins cd and one cp per data file with &&, each copy named by turning the trailing "dat" into
// "bak" (portmas.dat to portmas.bak); the first failing step stops the chain, and its nonzero
// status aborts.
void CopyWithCp(const std::string& hostDir, bool flushed) {
  std::string cmd = "cd '" + hostDir + "'", copies;
  for (int id = store::PortDirDat; id <= store::IndexDat; ++id) {
    std::string name = store::BareFileName(id), copy = name.substr(0, name.size() - 3) + "bak";
    cmd += " && cp " + name + " " + copy;
    copies += " " + copy;
  }
  // sync given names flushes just the copies.
  if (flushed) cmd += " && sync" + copies;
  if (std::system(cmd.c_str()) != 0) std::abort();
}

double BestCpSeconds(const std::string& hostDir, bool flushed) {
  // Any real run beats this start, so the result is the fastest of the five runs.
  double best = 1e9;
  for (int i = 0; i < 5; ++i) {
    auto start = std::chrono::steady_clock::now();
    CopyWithCp(hostDir, flushed);
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

long DataFileBytes(const std::string& hostDir) {
  long total = 0;
  // file_size throws when a file is missing.
  for (int id = store::PortDirDat; id <= store::IndexDat; ++id)
    total += static_cast<long>(std::filesystem::file_size(hostDir + "/" + store::BareFileName(id)));
  return total;
}

}  // namespace bench_support
