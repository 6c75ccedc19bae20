// Backup and restore of a data set with a 41 MB price history (the most
// records a file can number), against cp of the same seven files. The counter
// vs_cp is the time of one backup (or restore) over the time of one cp run;
// near 1 means disk speed. vs_cp_sync measures against cp and a flush of the
// copies, which the program's copies also get.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "maintenance/maintenance.h"
#include "platform/headless/headless.h"
#include "store/file_set.h"
#include "store/record_io.h"
#include "support/cp_yardstick.h"
#include "support/workspace.h"
#include "support/record_files.h"

namespace {

constexpr int kHistories = static_cast<int>(store::MaxRecords) - 1;
constexpr int kOtherRecords = 199;  // data records of the other headed files

std::string Symbol(int i) {
  std::string s = "S" + std::to_string(i);
  s.resize(store::SymbolLength, ' ');
  return s;
}

// Sound in shape, as a restore demands: header counts that match the files,
// one portfolio. No holdings, so the lots are in no chain and there is no income.
void WriteSet(const std::string& dir) {
  std::vector<store::HistoryRecord> histories{store::HistoryHeader(kHistories)};
  for (int i = 1; i <= kHistories; ++i) {
    store::HistoryRecord h;
    h.symbol = Symbol(i);
    h.lastWeek = 10452;
    for (int w = 1; w <= store::WeekSlots; ++w) {
      h.close[w] = 10 + (i * 7 + w) % 90;
      h.high[w] = h.close[w] + 1;
      h.low[w] = h.close[w] - 1;
      h.volume[w] = 100 + w;
    }
    histories.push_back(h);
  }
  std::vector<store::LotRecord> lots{store::LotHeader(kOtherRecords)};
  // A payment must stand in a holding's chain, and there are no holdings.
  std::vector<store::IncomeRecord> incomes{store::IncomeHeader(0)};
  std::vector<store::AssetRecord> assets{store::AssetHeader(kOtherRecords)};
  std::vector<store::IndexRecord> indexes;
  for (int i = 1; i <= kOtherRecords + 1; ++i) {
    store::LotRecord lot;
    lot.symbol = Symbol(i);
    lot.month = 1;
    lot.day = 2;
    lot.year = 95;
    lot.shares = 100;
    lot.balance = 100;
    lot.amount = 1000 + i;
    store::AssetRecord a;
    a.account = "ACCT-" + std::to_string(i);
    a.description = std::string(store::DescriptionLength, ' ');
    a.amount = 100.0 * i;
    a.portfolio = 1;
    store::IndexRecord x;
    char code[8];
    std::snprintf(code, sizeof code, "S%03d", i);  // indexes stay in symbol order
    x.symbol = code;
    x.name = Symbol(i) + std::string(store::NameLength - store::SymbolLength, ' ');
    indexes.push_back(x);
    if (i > kOtherRecords) break;
    lots.push_back(lot);
    assets.push_back(a);
  }
  bench_support::WriteRecordFile(dir + "/portdir.dat", std::vector{store::InitialDirectory()});
  bench_support::WriteRecordFile(dir + "/portmas.dat", std::vector{store::SecurityHeader(0)});
  bench_support::WriteRecordFile(dir + "/pursale.dat", lots);
  bench_support::WriteRecordFile(dir + "/stkhis.dat", histories);
  bench_support::WriteRecordFile(dir + "/stkinc.dat", incomes);
  bench_support::WriteRecordFile(dir + "/assets.dat", assets);
  bench_support::WriteRecordFile(dir + "/index.dat", indexes);
}

bench_support::Workspace& Data() {
  static bench_support::Workspace data("tallimer-bench-backup");
  static bool made = false;
  if (!made) {
    WriteSet(data.dir);
    bench_support::UseWorkspace(data);
    made = true;
  }
  return data;
}

// The yardsticks, measured once: the best of a few runs.
double CpSeconds(bool flushed) {
  static double plain = bench_support::BestCpSeconds(Data().dir, false);
  static double synced = bench_support::BestCpSeconds(Data().dir, true);
  return flushed ? synced : plain;
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Report(benchmark::State& state, double total) {
  double each = total / static_cast<double>(state.iterations());
  state.counters["vs_cp"] = each / CpSeconds(false);
  state.counters["vs_cp_sync"] = each / CpSeconds(true);
  state.SetBytesProcessed(state.iterations() * bench_support::DataFileBytes(Data().dir));
}

void BM_Cp(benchmark::State& state) {
  for (auto _ : state) bench_support::CopyWithCp(Data().dir);
  state.SetBytesProcessed(state.iterations() * bench_support::DataFileBytes(Data().dir));
}
BENCHMARK(BM_Cp)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BackupFiles(benchmark::State& state) {
  Data();
  CpSeconds(false);
  double total = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    maintenance::BackupFiles();
    total += Since(start);
  }
  Report(state, total);
}
BENCHMARK(BM_BackupFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RestoreBackups(benchmark::State& state) {
  Data();
  maintenance::BackupFiles();
  CpSeconds(false);
  double total = 0;
  for (auto _ : state) {
    platform::headless::QueueKeys("y");
    auto start = std::chrono::steady_clock::now();
    try {
      maintenance::RestoreBackups();
    } catch (const platform::headless::OutOfKeys&) {
      // A refused restore waits for a key after the "y".
      state.SkipWithError("the restore was refused");
      break;
    }
    total += Since(start);
  }
  Report(state, total);
}
BENCHMARK(BM_RestoreBackups)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
