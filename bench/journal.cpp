// What the rollback journal costs in time on the maximum data set: a buy of
// a security that sorts first, a first-in, first-out sale of 400 lots and a
// split, each with the journal on (journal:1) and off (journal:0); and the
// start-up's check and backup against cp of the seven files (vs_cp, as in
// the backup benchmark: near 1 means disk speed; vs_cp_sync against cp and a
// flush of the copies, which the backup also makes).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "check/check.h"
#include "maintenance/maintenance.h"
#include "platform/journal.h"
#include "store/file_set.h"
#include "support/cp_yardstick.h"
#include "support/operations.h"

namespace {

using bench_support::Operation;

void TimeOperation(benchmark::State& state, Operation op) {
  bench_support::OperationSet& ops = bench_support::MaxOperationSet();
  platform::SetJournalEnabled(state.range(0) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    bench_support::RestoreDataFiles(ops.workspace);
    bench_support::QueueOperation(op);
    state.ResumeTiming();
    if (!bench_support::RunOperation(op)) {
      state.SkipWithError("the keys did not fit the screens");
      break;
    }
  }
  platform::SetJournalEnabled(true);
  std::string wrong = bench_support::CheckOutcome(op, ops.set, ops.workspace.dir);
  if (!wrong.empty()) state.SkipWithError(wrong.c_str());
}

void BM_BuyFirstSymbol(benchmark::State& state) { TimeOperation(state, Operation::BuyFirst); }
void BM_SellFifo400Lots(benchmark::State& state) { TimeOperation(state, Operation::SellFifo); }
void BM_Split(benchmark::State& state) { TimeOperation(state, Operation::Split); }

BENCHMARK(BM_BuyFirstSymbol)->ArgName("journal")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SellFifo400Lots)->ArgName("journal")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Split)->ArgName("journal")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Cp(benchmark::State& state) {
  bench_support::OperationSet& ops = bench_support::MaxOperationSet();
  bench_support::RestoreDataFiles(ops.workspace);
  for (auto _ : state) bench_support::CopyWithCp(ops.workspace.dir);
  state.SetBytesProcessed(state.iterations() * bench_support::DataFileBytes(ops.workspace.dir));
}
BENCHMARK(BM_Cp)->Unit(benchmark::kMillisecond)->UseRealTime();

// The check reads the set through plain streams, the backup through the
// record files; both are timed apart as well.
void BM_StartupCheckAndBackup(benchmark::State& state) {
  bench_support::OperationSet& ops = bench_support::MaxOperationSet();
  bench_support::RestoreDataFiles(ops.workspace);
  platform::SetJournalEnabled(state.range(0) != 0);
  double cp = bench_support::BestCpSeconds(ops.workspace.dir), checking = 0, backing = 0;
  double cpFlushed = bench_support::BestCpSeconds(ops.workspace.dir, true);
  bool sound = true;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    sound = check::CheckDataSet(store::DatabasePath).Sound() && sound;
    checking += Since(start);
    start = std::chrono::steady_clock::now();
    maintenance::BackupFiles();
    backing += Since(start);
  }
  platform::SetJournalEnabled(true);
  if (!sound) state.SkipWithError("the data set is not sound");
  double n = static_cast<double>(state.iterations());
  state.counters["vs_cp"] = (checking + backing) / n / cp;
  state.counters["check_vs_cp"] = checking / n / cp;
  state.counters["backup_vs_cp"] = backing / n / cp;
  state.counters["vs_cp_sync"] = (checking + backing) / n / cpFlushed;
  state.SetBytesProcessed(state.iterations() * bench_support::DataFileBytes(ops.workspace.dir));
}
BENCHMARK(BM_StartupCheckAndBackup)->ArgName("journal")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
