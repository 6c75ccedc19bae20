// tallimer-export of the largest data sets the format holds, run as the
// command a user runs, output to /dev/null; each benchmark is one whole run:
// check, read, write. The transaction set is the benchmarks' maximum set (a
// full "pursale.dat", thousands of holdings in 30 portfolios); the price set
// has every record a file can number: 32,767 tracked holdings with a full
// year of weeks each, 1.7 million price entries.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "store/record_io.h"
#include "support/max_data_set.h"
#include "support/record_files.h"
#include "support/workspace.h"

namespace {

// Built on the first call only: the static workspace and the comma-expression flag run
// WriteMaxDataSet once per process, and every later call reuses the same directory.
const std::string& SetDir() {
  static bench_support::Workspace w("export");
  static bool made = (bench_support::WriteMaxDataSet(w.dir), true);
  (void)made;
  return w.dir;
}

void WritePriceSet(const std::string& dir) {
  using bench_support::WriteRecordFile;
  // N = MaxRecords - 1, so each headed file here holds its header plus N records, the whole count
  // a file can number.
  constexpr int N = static_cast<int>(store::MaxRecords) - 1;
  std::vector<store::SecurityRecord> portmas{store::SecurityHeader(N)};
  std::vector<store::LotRecord> pursale{store::LotHeader(N)};
  std::vector<store::HistoryRecord> stkhis{store::HistoryHeader(N)};
  for (int i = 1; i <= N; ++i) {
    char symbol[16];
    // Zero-padded five-digit numbers keep the symbols in sorted order, e.g. S00009 before S00010;
    // four spaces follow the digits.
    std::snprintf(symbol, sizeof symbol, "S%05d    ", i);
    portmas.push_back({symbol, 1, "Company             ", static_cast<int16_t>(i), static_cast<int16_t>(i), 0});
    pursale.push_back({symbol, 3, 15, 4, 1010, 10, 100, 1, 100, 0, 0});
    store::HistoryRecord h;
    h.symbol = symbol;
    h.lastWeek = 10452;
    for (int w = 1; w <= store::WeekSlots; ++w) {
      // Closes vary with i and w and carry w/8 as a fraction, e.g. i = 1, w = 8 gives 10 + 15 + 1
      // = 26; high and low sit one on either side.
      h.close[w] = 10 + (i * 7 + w) % 90 + w / 8.0;
      h.high[w] = h.close[w] + 1;
      h.low[w] = h.close[w] - 1;
      h.volume[w] = 100 + w;
    }
    stkhis.push_back(h);
  }
  WriteRecordFile(dir + "/portdir.dat", std::vector{store::InitialDirectory()});
  WriteRecordFile(dir + "/portmas.dat", portmas);
  WriteRecordFile(dir + "/pursale.dat", pursale);
  WriteRecordFile(dir + "/stkhis.dat", stkhis);
  WriteRecordFile(dir + "/stkinc.dat", std::vector{store::IncomeHeader(0)});
  WriteRecordFile(dir + "/assets.dat", std::vector{store::AssetHeader(0)});
  // The index file gets no records at all, while the other headed files each get a header with a
  // count of zero.
  WriteRecordFile(dir + "/index.dat", std::vector<store::IndexRecord>{});
}

// Same run-once pattern as SetDir, in a workspace of its own, so the price benchmarks never share
// files with the transaction ones.
const std::string& PriceSetDir() {
  static bench_support::Workspace w("export-prices");
  static bool made = (WritePriceSet(w.dir), true);
  (void)made;
  return w.dir;
}

// The default argument is evaluated on each call, so the transaction set is built only when a
// benchmark that omits dir first runs.
void RunExport(benchmark::State& state, const std::string& args, const std::string& dir = SetDir()) {
  // The directory is wrapped in single quotes for the shell, and standard output goes to
  // /dev/null.
  const std::string cmd = std::string(TALLIMER_EXPORT) + " " + args + " '" + dir + "' >/dev/null";
  for (auto _ : state) {
    // std::system returns a wait status: WIFEXITED rules out a death by a signal, and any non-zero
    // exit code counts as a failure.
    int raw = std::system(cmd.c_str());
    if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0) state.SkipWithError(("failed: " + cmd).c_str());
  }
}

void BM_ExportLedger(benchmark::State& state) { RunExport(state, "--format ledger"); }
void BM_ExportBeancount(benchmark::State& state) { RunExport(state, "--format beancount"); }
void BM_ExportCsv(benchmark::State& state) {
  // Each CSV run gets a fresh output workspace; the ledger and beancount runs take no output
  // directory.
  bench_support::Workspace out("export-csv");
  RunExport(state, "--format csv --output-dir '" + out.dir + "'");
}

void BM_ExportPricesLedger(benchmark::State& state) { RunExport(state, "--format ledger", PriceSetDir()); }
void BM_ExportPricesBeancount(benchmark::State& state) { RunExport(state, "--format beancount", PriceSetDir()); }
void BM_ExportPricesCsv(benchmark::State& state) {
  bench_support::Workspace out("export-csv");
  RunExport(state, "--format csv --output-dir '" + out.dir + "'", PriceSetDir());
}

// UseRealTime measures wall time, since the work runs in a child process whose CPU time the
// benchmark thread does not count.
BENCHMARK(BM_ExportLedger)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportBeancount)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportPricesLedger)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportPricesBeancount)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportPricesCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
