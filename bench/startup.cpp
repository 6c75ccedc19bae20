// The whole-file readers on the maximum data set, each run as the command a
// user runs and timed against its yardstick in the same run: start-up to the
// main menu and exit (its check and backup) against cp and sync of the seven
// files; tallimer-check and tallimer-dump (output to /dev/null) against cat of
// the seven files to /dev/null. The counters vs_cp_sync and vs_cat are those
// ratios; peak_kb is the largest resident size of one run.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// The best of a few runs, as the yardsticks of the other benchmarks are taken.
double Best(const std::string& cmd) {
  double best = 1e9;
  for (int i = 0; i < 5; ++i) best = std::min(best, Run(cmd));
  return best;
}

double CatSeconds() {
  static double s = Best("cat" + DataFiles() + " >/dev/null");
  return s;
}

double CpSyncSeconds() {
  static double s = bench_support::BestCpSeconds(SetDir(), true);
  return s;
}

void Time(benchmark::State& state, const std::string& cmd, double yardstick, const char* ratio) {
  double total = 0;
  for (auto _ : state) total += Run(cmd);
  state.counters[ratio] = total / static_cast<double>(state.iterations()) / yardstick;
  state.counters["peak_kb"] = PeakKb(cmd);
  state.SetBytesProcessed(state.iterations() * bench_support::DataFileBytes(SetDir()));
}

void BM_CpSync(benchmark::State& state) {
  for (auto _ : state) bench_support::CopyWithCp(SetDir(), true);
}

void BM_Cat(benchmark::State& state) {
  const std::string cmd = "cat" + DataFiles() + " >/dev/null";
  for (auto _ : state) Run(cmd);
}

void BM_StartUpAndExit(benchmark::State& state) {
  const std::string cmd = "cd " + Quoted(SetDir()) + " && TALLIMER_KEYS=" + Quoted(ExitKeys()) + " " +
                          Quoted(TALLIMER_PROGRAM) + " " + Quoted(SetDir()) + " >/dev/null";
  Time(state, cmd, CpSyncSeconds(), "vs_cp_sync");
}

void BM_Check(benchmark::State& state) {
  Time(state, Quoted(TALLIMER_CHECK) + " " + Quoted(SetDir()) + " >/dev/null", CatSeconds(), "vs_cat");
}

void BM_Dump(benchmark::State& state) {
  Time(state, Quoted(TALLIMER_DUMP) + " " + Quoted(SetDir()) + " >/dev/null", CatSeconds(), "vs_cat");
}

BENCHMARK(BM_CpSync)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Cat)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartUpAndExit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Dump)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
