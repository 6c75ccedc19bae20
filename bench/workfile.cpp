// Building a 10,000-record "work.dat" one insertion at a time, in the key
// orders the program produces: dates in the order they were recorded (mostly
// ascending), dates walked holding by holding (each holding ascending, the
// holdings spread over the whole period, as the reports walk their chains),
// fully random keys (the rankings), and the worst case of every key smaller
// than all before it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/files.h"
#include "store/records.h"
#include "ui/report_setup.h"

namespace {

// Runs in a scratch directory of its own: the work file is opened by its
// bare name, in the current directory.
struct ScratchDir {
  ScratchDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tallimer-bench-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back(0);
    path = mkdtemp(buf.data());
    saved = std::filesystem::current_path();
    std::filesystem::current_path(path);
  }
  ~ScratchDir() {
    std::filesystem::current_path(saved);
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
  std::filesystem::path saved;
};

// Date keys in the order they were recorded: ascending, with one in ten
// entered up to a few weeks late.
std::vector<double> Chronological(int n) {
  std::mt19937 rng(3);
  std::vector<double> keys;
  for (int i = 0; i < n; ++i) {
    int day = i / 2 - (i % 10 == 0 ? std::uniform_int_distribution<int>(1, 30)(rng) : 0);
    keys.push_back(850000.0 + day / 365 * 10000 + (1 + day % 365 / 31) * 100 + 1 + day % 31);
  }
  return keys;
}

// Date keys of lots read holding by holding: each holding's lots ascend in
// time, the holdings follow each other in symbol order.
std::vector<double> ByHolding(int n) {
  std::mt19937 rng(1);
  std::vector<double> keys;
  while (static_cast<int>(keys.size()) < n) {
    int year = std::uniform_int_distribution<int>(85, 98)(rng);
    int lots = std::uniform_int_distribution<int>(5, 200)(rng);
    for (int i = 0; i < lots && static_cast<int>(keys.size()) < n; ++i) {
      int month = 1 + i % 12;
      keys.push_back((year + i / 12) * 10000.0 + month * 100 + 1 + i % 28);
    }
  }
  return keys;
}

std::vector<double> Random(int n) {
  std::mt19937 rng(2);
  std::uniform_real_distribution<double> d(-50.0, 150.0);
  std::vector<double> keys(n);
  for (double& k : keys) k = d(rng);
  return keys;
}

std::vector<double> Descending(int n) {
  std::vector<double> keys(n);
  for (int i = 0; i < n; ++i) keys[i] = n - i;
  return keys;
}

void Build(benchmark::State& state, const std::vector<double>& keys) {
  ScratchDir scratch;
  for (auto _ : state) {
    platform::RecordFile work;
    ui::OpenWorkFile(work);
    int count = 0;
    for (size_t i = 0; i < keys.size(); ++i)
      ui::InsertWorkRecord(work, keys[i], static_cast<int>(i), 1, count, "SECURITY NAME", 1);
    platform::Close(work);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}

void BM_WorkFileChronological(benchmark::State& state) {
  Build(state, Chronological(static_cast<int>(state.range(0))));
}
void BM_WorkFileByHolding(benchmark::State& state) {
  Build(state, ByHolding(static_cast<int>(state.range(0))));
}
void BM_WorkFileRandom(benchmark::State& state) {
  Build(state, Random(static_cast<int>(state.range(0))));
}
void BM_WorkFileDescending(benchmark::State& state) {
  Build(state, Descending(static_cast<int>(state.range(0))));
}

BENCHMARK(BM_WorkFileChronological)->Arg(300)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkFileByHolding)->Arg(300)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkFileRandom)->Arg(300)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkFileDescending)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
