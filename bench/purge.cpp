// The purge of the maximum data set (32,000 lot and sale records, 8,000
// holdings, every symbol's history): the time from the last key to the four
// rebuilt files in place, retaining every holding or deleting every other.
// The backup the purge makes first is timed apart (the backup benchmark).
#include <benchmark/benchmark.h>

#include <string>

#include "maintenance/maintenance.h"
#include "platform/headless/headless.h"
#include "support/operations.h"
#include "support/workspace.h"

namespace {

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
    state.ResumeTiming();
    maintenance::PurgeHoldings();
  }
  if (platform::headless::KeysLeft() != 0) state.SkipWithError("the answers did not fit the holdings");
  state.counters["holdings"] = ops.set.holdings;
}
BENCHMARK(BM_Purge)->ArgName("delete_every_other")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
