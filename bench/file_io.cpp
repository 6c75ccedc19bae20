// What one writing operation costs the disk on the maximum data set: bytes
// read, bytes written, system calls and flushes, next to the bytes it must
// move at the least, with the rollback journal on (journal:1) and off
// (journal:0). The x counters are measured over least; about 2 is the aim.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/host_io.h"
#include "platform/journal.h"
#include "support/operations.h"

namespace {

using bench_support::Operation;

void CountOperation(benchmark::State& state, Operation op) {
  bench_support::OperationSet& ops = bench_support::MaxOperationSet();
  platform::SetJournalEnabled(state.range(0) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    bench_support::RestoreDataFiles(ops.workspace);
    bench_support::QueueOperation(op);
    platform::hostio::CallCounts() = {};
    state.ResumeTiming();
    if (!bench_support::RunOperation(op)) {
      state.SkipWithError("the keys did not fit the screens");
      break;
    }
  }
  // Every iteration does the same work; the counts are the last one's.
  platform::hostio::Counts c = platform::hostio::CallCounts();
  platform::SetJournalEnabled(true);
  std::string wrong = bench_support::CheckOutcome(op, ops.set, ops.workspace.dir);
  if (!wrong.empty()) state.SkipWithError(wrong.c_str());
  bench_support::Transfer least = bench_support::MustMove(op, ops.set);
  state.counters["read_B"] = static_cast<double>(c.bytesRead);
  state.counters["written_B"] = static_cast<double>(c.bytesWritten);
  state.counters["calls"] = static_cast<double>(c.calls);
  state.counters["fsyncs"] = static_cast<double>(c.syncs);
  state.counters["least_read_B"] = static_cast<double>(least.read);
  state.counters["least_written_B"] = static_cast<double>(least.written);
  state.counters["read_x"] = static_cast<double>(c.bytesRead) / static_cast<double>(least.read);
  state.counters["written_x"] = static_cast<double>(c.bytesWritten) / static_cast<double>(least.written);
  state.counters["moved_x"] =
      static_cast<double>(c.bytesRead + c.bytesWritten) / static_cast<double>(least.read + least.written);
}

void BM_BuyFirstSymbol(benchmark::State& state) { CountOperation(state, Operation::BuyFirst); }
void BM_SellFifo400Lots(benchmark::State& state) { CountOperation(state, Operation::SellFifo); }
void BM_Split(benchmark::State& state) { CountOperation(state, Operation::Split); }

BENCHMARK(BM_BuyFirstSymbol)->ArgName("journal")->Arg(1)->Arg(0)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SellFifo400Lots)->ArgName("journal")->Arg(1)->Arg(0)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Split)->ArgName("journal")->Arg(1)->Arg(0)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
