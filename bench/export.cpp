// tallimer-export of the largest data set the format holds (a full
// "pursale.dat", thousands of holdings in 30 portfolios, their histories and
// payments), run as the command a user runs, output to /dev/null. Each
// benchmark is one whole run: check, read, write.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/max_data_set.h"
#include "support/workspace.h"

namespace {

const std::string& SetDir() {
  static bench_support::Workspace w("export");
  static bool made = (bench_support::WriteMaxDataSet(w.dir), true);
  (void)made;
  return w.dir;
}

void RunExport(benchmark::State& state, const std::string& args) {
  const std::string dir = SetDir();
  const std::string cmd = std::string(TALLIMER_EXPORT) + " " + args + " '" + dir + "' >/dev/null";
  for (auto _ : state) {
    int raw = std::system(cmd.c_str());
    if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0) state.SkipWithError(("failed: " + cmd).c_str());
  }
}

void BM_ExportLedger(benchmark::State& state) { RunExport(state, "--format ledger"); }
void BM_ExportBeancount(benchmark::State& state) { RunExport(state, "--format beancount"); }
void BM_ExportCsv(benchmark::State& state) {
  bench_support::Workspace out("export-csv");
  RunExport(state, "--format csv --output-dir '" + out.dir + "'");
}

BENCHMARK(BM_ExportLedger)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportBeancount)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
