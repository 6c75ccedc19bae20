// The purge of the maximum data set (32,000 lot and sale records, 8,000
// holdings, every symbol's history): the time from the last key to the four
// rebuilt files in place, retaining every holding or deleting every other.
// The backup the purge makes first is timed apart (the backup benchmark).
// Its yardstick is what it must move: the four backups read once and the
// four files written once (moved_x over that; about 2 at most is the aim);
// peak_MB is the benchmark process's peak memory.
#include <benchmark/benchmark.h>

#include <string>

#include "maintenance/maintenance.h"
#include "platform/headless/headless.h"
#include "platform/host_io.h"
#include "support/exit_run.h"
#include "support/operations.h"
#include "support/workspace.h"

namespace {

long HostFileBytes(const std::string& path) { return static_cast<long>(bench_support::ReadHostFile(path).size()); }

// The four backups the rebuild reads, and the four files it writes.
long MustMove(const std::string& dir, bool deleteEveryOther) {
  long backups = 0, written = 0;
  for (const char* name : {"portmas", "pursale", "stkhis", "stkinc"}) {
    backups += HostFileBytes(dir + "/" + name + ".bak");
    written += HostFileBytes(dir + "/" + name + ".dat");
  }
  return backups + (deleteEveryOther ? 0 : written);
}

// One answer per holding: retain, or every other one deleted without a report.
std::string Answers(int holdings, bool deleteEveryOther) {
  std::string keys;
  for (int i = 0; i < holdings; ++i) keys += deleteEveryOther && i % 2 ? "<Right><Enter>n" : "<Enter>";
  return keys;
}

void BM_Purge(benchmark::State& state) {
  bench_support::OperationSet& ops = bench_support::MaxOperationSet();
  const std::string keys = Answers(ops.set.holdings, state.range(0) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    bench_support::RestoreDataFiles(ops.workspace);
    maintenance::BackupFiles();
    platform::headless::StartForTest();
    platform::headless::QueueKeys(keys);
    platform::hostio::CallCounts() = {};
    state.ResumeTiming();
    maintenance::PurgeHoldings();
  }
  platform::hostio::Counts c = platform::hostio::CallCounts();
  // Retaining every holding writes back what it read; deleting, less.
  const long least = MustMove(ops.workspace.dir, state.range(0) != 0);
  if (platform::headless::KeysLeft() != 0) state.SkipWithError("the answers did not fit the holdings");
  state.counters["holdings"] = ops.set.holdings;
  state.counters["read_B"] = static_cast<double>(c.bytesRead);
  state.counters["written_B"] = static_cast<double>(c.bytesWritten);
  state.counters["calls"] = static_cast<double>(c.calls);
  if (state.range(0) == 0) state.counters["moved_x"] = static_cast<double>(c.bytesRead + c.bytesWritten) / least;
  state.counters["peak_MB"] = bench_support::PeakMegabytes();
}
BENCHMARK(BM_Purge)->ArgName("delete_every_other")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
