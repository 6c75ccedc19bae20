// The whole-file readers on the maximum data set, each run as the command a
// user runs and timed against its yardstick in the same run: start-up to the
// main menu and exit (its check and backup) against cp and sync of the seven
// files; tallimer-check and tallimer-dump (output to /dev/null) against cat of
// the seven files to /dev/null. The counters vs_cp_sync and vs_cat are those
// ratios, each run paired with a run of its yardstick; peak_kb is the largest
// resident size of one run.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "store/file_set.h"
#include "support/cp_yardstick.h"
#include "support/priced_data_set.h"
#include "support/workspace.h"

namespace {

const std::string& SetDir() {
  static bench_support::Workspace w("tallimer-bench-startup");
  static bool made = (bench_support::WritePricedDataSet(w.dir), true);
  (void)made;
  return w.dir;
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// The main menu's last item, after the logo and title screens.
const std::string& ExitKeys() {
  static std::string path = [] {
    std::string p = SetDir() + "/exit.keys";
    std::FILE* f = std::fopen(p.c_str(), "w");
    if (!f) std::abort();
    std::fputs("<Space><Space><Down><Down><Down><Down><Down><Down><Down><Down><Enter>", f);
    std::fclose(f);
    return p;
  }();
  return path;
}

std::string DataFiles() {
  std::string list;
  for (int id = store::PortDirDat; id <= store::IndexDat; ++id) list += " " + Quoted(SetDir() + "/" + store::BareFileName(id));
  return list;
}

// One run of cmd through the shell, in seconds; ends the benchmark program
// when it fails.
double Run(const std::string& cmd) {
  auto start = std::chrono::steady_clock::now();
  int raw = std::system(cmd.c_str());
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0) {
    std::fprintf(stderr, "bench: failed: %s\n", cmd.c_str());
    std::abort();
  }
  return took;
}

// The largest resident size of one run of cmd, in kilobytes, as GNU time
// reports it (a process started straight from this one would count the
// benchmark's own memory); 0 without it.
double PeakKb(const std::string& cmd) {
  if (access("/usr/bin/time", X_OK) != 0) return 0;
  const std::string out = SetDir() + "/peak.txt";
  setenv("TALLIMER_BENCH_CMD", cmd.c_str(), 1);
  Run("/usr/bin/time -f %M -o " + Quoted(out) + " sh -c 'eval \"$TALLIMER_BENCH_CMD\"'");
  std::FILE* f = std::fopen(out.c_str(), "r");
  double kb = 0;
  if (f && std::fscanf(f, "%lf", &kb) != 1) kb = 0;
  if (f) std::fclose(f);
  return kb;
}

std::string CatCommand() { return "cat" + DataFiles() + " >/dev/null"; }

enum class Yardstick { CpSync, Cat };

double RunYardstick(Yardstick y) {
  if (y == Yardstick::Cat) return Run(CatCommand());
  auto start = std::chrono::steady_clock::now();
  bench_support::CopyWithCp(SetDir(), true);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The yardstick runs right after each run of the operation, so that both
// meet the same load on a shared machine; the ratio is of their sums.
void Time(benchmark::State& state, const std::string& cmd, Yardstick yardstick, const char* ratio) {
  double total = 0, measure = 0;
  for (auto _ : state) {
    double took = Run(cmd);
    state.SetIterationTime(took);
    total += took;
    measure += RunYardstick(yardstick);
  }
  state.counters[ratio] = total / measure;
  state.counters["peak_kb"] = PeakKb(cmd);
  state.SetBytesProcessed(state.iterations() * bench_support::DataFileBytes(SetDir()));
}

void BM_CpSync(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(RunYardstick(Yardstick::CpSync));
}

void BM_Cat(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(RunYardstick(Yardstick::Cat));
}

void BM_StartUpAndExit(benchmark::State& state) {
  const std::string cmd = "cd " + Quoted(SetDir()) + " && TALLIMER_KEYS=" + Quoted(ExitKeys()) + " " +
                          Quoted(TALLIMER_PROGRAM) + " " + Quoted(SetDir()) + " >/dev/null";
  Time(state, cmd, Yardstick::CpSync, "vs_cp_sync");
}

void BM_Check(benchmark::State& state) {
  Time(state, Quoted(TALLIMER_CHECK) + " " + Quoted(SetDir()) + " >/dev/null", Yardstick::Cat, "vs_cat");
}

void BM_Dump(benchmark::State& state) {
  Time(state, Quoted(TALLIMER_DUMP) + " " + Quoted(SetDir()) + " >/dev/null", Yardstick::Cat, "vs_cat");
}

BENCHMARK(BM_CpSync)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Cat)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_StartUpAndExit)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Dump)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
