// The five reports over the maximum data set (32,000 lot and sale records,
// 8,000 holdings in 30 portfolios), with every one of its 2,000 symbols
// given a year of prices and every holding a dividend payment added, each
// report to a printer file: the time from the report's first key to its
// last line, questions answered from a key script on the headless screen.
// Each report's CPU is set beside the exit run's (the program started on the
// same set and left from its main menu): report_cpu_ms, and vs_exit as the
// ratio; peak_MB is the benchmark process's peak memory.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "reports/reports.h"
#include "store/records.h"
#include "support/exit_run.h"
#include "support/max_data_set.h"
#include "support/priced_data_set.h"
#include "support/workspace.h"
#include "support/record_files.h"

namespace {

struct ReportSet {
  bench_support::Workspace workspace{"tallimer-bench-reports"};
  bench_support::MaxDataSet set;
  int payments = 0;
  std::string printer;
  double exitCpu = 0;  // CPU seconds of the exit run on this set
};

// Made on the first call; the workspace goes when the program ends.
ReportSet& Set() {
  static ReportSet r;
  static bool made = [] {
    r.payments = bench_support::WritePricedDataSet(r.workspace.dir, &r.set);
    r.exitCpu = bench_support::BestExitRunCpuSeconds(TALLIMER_PROGRAM, r.workspace.dir);  // before this process opens it
    bench_support::UseWorkspace(r.workspace);
    r.printer = r.workspace.dir + "/bench.prn";
    setenv("TALLIMER_PRINTER", r.printer.c_str(), 1);
    return true;
  }();
  (void)made;
  return r;
}

// Every one of the 30 portfolios chosen, column by column, then Space.
std::string AllPortfolios() {
  std::string keys = "<Enter>";
  for (int i = 0; i < 9; ++i) keys += "<Down><Enter>";
  for (int column = 0; column < 2; ++column) {
    keys += "<Right><Enter>";
    for (int i = 0; i < 9; ++i) keys += "<Up><Enter>";
  }
  return keys + "<Space>";
}

// Every year of the window, 1/1/70 to 12/31/69, confirmed.
const char* const kAllYears = "n1<Enter>1<Enter>70<Enter>12<Enter>31<Enter>69<Enter>y";

void Run(int report, reports::ReportContext& ctx) {
  switch (report) {
    case 0: reports::TransactionSummary(ctx); break;
    case 1: reports::DividendSummary(ctx); break;
    case 2: reports::PerformanceRankings(ctx); break;
    case 3: reports::HoldingsSummary(ctx); break;
    default: reports::NetWorthReport(ctx); break;
  }
}

std::string Keys(int report) {
  switch (report) {
    case 0: return std::string(kAllYears) + "<Enter>12<Enter>" + AllPortfolios();
    case 1: return std::string(kAllYears) + "<Enter>" + AllPortfolios();
    case 2: return "4<Enter>y<Enter>";
    default: return "<Enter>" + AllPortfolios();
  }
}

void BM_Report(benchmark::State& state) {
  ReportSet& s = Set();
  const int report = static_cast<int>(state.range(0));
  const std::string keys = Keys(report);
  reports::ReportContext ctx;
  double cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::remove(s.printer.c_str());
    platform::headless::StartForTest();
    platform::headless::QueueKeys(keys);
    state.ResumeTiming();
    double before = bench_support::ProcessCpuSeconds();
    Run(report, ctx);
    cpu += bench_support::ProcessCpuSeconds() - before;
  }
  if (platform::headless::KeysLeft() != 0) state.SkipWithError("the keys did not fit the questions");
  std::FILE* f = std::fopen(s.printer.c_str(), "rb");
  long bytes = 0;
  if (f) {
    std::fseek(f, 0, SEEK_END);
    bytes = std::ftell(f);
    std::fclose(f);
  }
  if (bytes == 0) state.SkipWithError("nothing was printed");
  state.counters["printed_bytes"] = static_cast<double>(bytes);
  state.counters["holdings"] = s.set.holdings;
  state.counters["payments"] = s.payments;
  const double each = cpu / static_cast<double>(state.iterations());
  state.counters["report_cpu_ms"] = each * 1000;
  state.counters["exit_cpu_ms"] = s.exitCpu * 1000;
  state.counters["vs_exit"] = each / s.exitCpu;
  state.counters["peak_MB"] = bench_support::PeakMegabytes();
}
// 0 transactions, 1 dividends, 2 rankings, 3 holdings, 4 net worth.
BENCHMARK(BM_Report)->ArgName("report")->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
