// Backup and restore of a data set with a 40 MB price history, against cp of
// the same seven files. The counter vs_cp is the time of one backup (or
// restore) over the time of one cp run; near 1 means disk speed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "maintenance/maintenance.h"
#include "platform/headless/headless.h"
#include "platform/paths.h"
#include "store/file_set.h"

namespace {

namespace fs = std::filesystem;

constexpr long kHistoryBytes = 40L << 20;

struct DataSet {
  std::string dir;
  DataSet() {
    dir = (fs::temp_directory_path() / "tallimer-bench-backup").string();
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (int id = store::PortDirDat; id <= store::IndexDat; ++id) {
      long records = id == store::StkHisDat ? kHistoryBytes / store::RecordSizeOf(id) : 200;
      if (id == store::PortDirDat) records = 1;
      std::string bytes(static_cast<size_t>(records * store::RecordSizeOf(id)), '\0');
      unsigned seed = static_cast<unsigned>(id);
      for (char& c : bytes) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
      std::FILE* f = std::fopen((dir + "/" + store::BareFileName(id)).c_str(), "wb");
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
    store::DatabasePath = platform::DosFromHost(dir) + "\\";
    store::SetFileNames();
    store::PrefixFileNames();
    platform::headless::StartForTest();
  }
  ~DataSet() { fs::remove_all(dir); }
};

DataSet& Data() {
  static DataSet data;
  return data;
}

// One cp of the seven data files to their backups, as a user would type it.
std::string CpCommand() {
  std::string cmd = "cd '" + Data().dir + "'";
  for (int id = store::PortDirDat; id <= store::IndexDat; ++id) {
    std::string name = store::BareFileName(id);
    cmd += " && cp " + name + " " + name.substr(0, name.size() - 3) + "bak";
  }
  return cmd;
}

double Seconds(void (*run)()) {
  auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void RunCp() {
  if (std::system(CpCommand().c_str()) != 0) std::abort();
}

// The best of a few cp runs, the yardstick for vs_cp.
double CpSeconds() {
  static double best = [] {
    double t = 1e9;
    for (int i = 0; i < 5; ++i) t = std::min(t, Seconds(RunCp));
    return t;
  }();
  return best;
}

void BM_Cp(benchmark::State& state) {
  Data();
  for (auto _ : state) RunCp();
  state.SetBytesProcessed(state.iterations() * kHistoryBytes);
}
BENCHMARK(BM_Cp)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BackupFiles(benchmark::State& state) {
  Data();
  double cp = CpSeconds(), total = 0;
  for (auto _ : state) total += Seconds(maintenance::BackupFiles);
  state.counters["vs_cp"] = total / static_cast<double>(state.iterations()) / cp;
  state.SetBytesProcessed(state.iterations() * kHistoryBytes);
}
BENCHMARK(BM_BackupFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void RestoreAnswered() {
  platform::headless::QueueKeys("y");
  maintenance::RestoreBackups();
}

void BM_RestoreBackups(benchmark::State& state) {
  Data();
  maintenance::BackupFiles();
  double cp = CpSeconds(), total = 0;
  for (auto _ : state) total += Seconds(RestoreAnswered);
  state.counters["vs_cp"] = total / static_cast<double>(state.iterations()) / cp;
  state.SetBytesProcessed(state.iterations() * kHistoryBytes);
}
BENCHMARK(BM_RestoreBackups)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
