// Reading the data set for the export. The files are read whole; the
// checker has already walked every chain, and the walks here stay bounded
// all the same.
#include "tools/export/data_set.h"

#include <cstdio>

#include "platform/paths.h"
#include "store/counted_string.h"
#include "store/real6.h"

namespace exporter {

namespace {

bool ReadWhole(const std::string& dosName, std::string& bytes, std::string& problem) {
  std::string host = platform::HostPath(dosName);
  std::FILE* f = host.empty() ? nullptr : std::fopen(host.c_str(), "rb");
  if (!f) {
    problem = dosName + ": cannot be opened";
    return false;
  }
  bytes.clear();
  // Sized once: the largest history file is 41 MB.
  if (std::fseek(f, 0, SEEK_END) == 0) {
    long size = std::ftell(f);
    if (size > 0) bytes.resize(static_cast<size_t>(size));
    std::rewind(f);
  }
  size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
  bytes.resize(got);
  char buf[1 << 16];
  for (size_t more; (more = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, more);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) problem = dosName + ": read error";
  return !failed;
}

template <class R> bool ReadRecords(const std::string& dir, const char* name, std::vector<R>& out,
                                    std::string& problem) {
  std::string bytes;
  if (!ReadWhole(dir + name, bytes, problem)) return false;
  const size_t size = store::RecordSize<R>;
  out.resize(bytes.size() / size);
  store::RecordBytes<R> one;
  for (size_t i = 0; i < out.size(); ++i) {
    std::copy(bytes.begin() + static_cast<long>(i * size), bytes.begin() + static_cast<long>((i + 1) * size),
              one.begin());
    store::DecodeRecord(one, out[i]);
  }
  return true;
}

// A history record decodes only the arrays it needs: of the largest file's
// 41 MB the journals want the closes alone.
void DecodeHistory(const uint8_t* in, bool allWeeks, History& h) {
  constexpr int Arrays = 1 + store::SymbolLength, Span = store::WeekSlots * store::Real6Size;
  h.symbol = store::DecodeCountedString(in, store::SymbolLength);
  auto decode = [&](int which, store::WeekArray& a) {
    const uint8_t* at = in + Arrays + which * Span;
    for (int w = 1; w <= store::WeekSlots; ++w) a[w] = store::DecodeReal6(at + (w - 1) * store::Real6Size);
  };
  if (allWeeks) {
    decode(0, h.high);
    decode(1, h.low);
    decode(3, h.volume);
  }
  decode(2, h.close);
  const uint8_t* last = in + Arrays + 4 * Span;
  h.lastWeek = static_cast<int16_t>(last[0] | last[1] << 8);
}

// The valid record numbers of a headed file: 1 to this.
template <class R> int Count(const std::vector<R>& records) {
  if (records.empty()) return 0;
  int count = store::HeaderCount(records[0]);
  int present = static_cast<int>(records.size()) - 1;
  return count < 0 ? 0 : count < present ? count : present;
}

}  // namespace

std::string Trimmed(const std::string& s) {
  size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

bool ReadDataSet(const std::string& dosPath, const std::vector<int>& wanted, bool allWeeks, DataSet& out,
                 std::string& problem) {
  out = DataSet{};
  out.path = dosPath;
  std::vector<store::PortfolioDirectory> dir;
  std::vector<store::SecurityRecord> portmas;
  std::vector<store::LotRecord> pursale;
  std::vector<store::IncomeRecord> stkinc;
  std::vector<store::AssetRecord> assets;
  if (!ReadRecords(dosPath, "portdir.dat", dir, problem) || !ReadRecords(dosPath, "portmas.dat", portmas, problem) ||
      !ReadRecords(dosPath, "pursale.dat", pursale, problem) || !ReadRecords(dosPath, "stkinc.dat", stkinc, problem) ||
      !ReadRecords(dosPath, "assets.dat", assets, problem) || !ReadRecords(dosPath, "index.dat", out.indexes, problem))
    return false;
  if (dir.empty()) {
    problem = dosPath + "portdir.dat: empty";
    return false;
  }
  out.names = dir[0].names;
  out.portfolioCount = dir[0].count;
  for (int p = 1; p <= out.portfolioCount && p <= store::MaxPortfolios; ++p) out.chosen[p] = wanted.empty();
  for (int p : wanted) out.chosen[p] = true;

  const int lots = Count(pursale), incomes = Count(stkinc);
  for (int h = 1; h <= Count(portmas); ++h) {
    const store::SecurityRecord& s = portmas[h];
    if (out.symbols.empty() || out.symbols.back() != s.symbol) out.symbols.push_back(s.symbol);
    if (s.portfolio < 1 || s.portfolio > store::MaxPortfolios || !out.chosen[s.portfolio]) continue;
    Holding holding{h, s, {}, {}};
    int steps = 0;
    for (int l = s.firstLot; l >= 1 && l <= lots && steps++ <= lots; l = pursale[l].lotLink) {
      Lot lot{l, pursale[l], {}};
      for (int k = lot.r.saleLink; k >= 1 && k <= lots && steps++ <= lots; k = pursale[k].saleLink)
        lot.sales.push_back({k, pursale[k]});
      holding.lots.push_back(std::move(lot));
    }
    steps = 0;
    for (int i = s.firstIncome; i >= 1 && i <= incomes && steps++ <= incomes; i = stkinc[i].next)
      holding.payments.push_back({i, stkinc[i]});
    out.holdings.push_back(std::move(holding));
  }
  for (int a = 1; a <= Count(assets); ++a) {
    int p = assets[a].portfolio;
    if (p >= 1 && p <= store::MaxPortfolios && out.chosen[p]) out.assets.push_back({a, assets[a]});
  }

  // The histories stream in, a few hundred records at a time: the largest
  // file is 41 MB and only its closes are wanted for a journal.
  constexpr size_t Size = store::RecordSize<store::HistoryRecord>;
  std::string host = platform::HostPath(dosPath + "stkhis.dat");
  std::FILE* f = host.empty() ? nullptr : std::fopen(host.c_str(), "rb");
  if (!f) {
    problem = dosPath + "stkhis.dat: cannot be opened";
    return false;
  }
  std::vector<uint8_t> chunk(Size * 512);
  for (size_t got, index = 0; (got = std::fread(chunk.data(), 1, chunk.size(), f)) >= Size;) {
    for (size_t at = 0; at + Size <= got; at += Size, ++index) {
      out.histories.emplace_back();
      if (index > 0) DecodeHistory(chunk.data() + at, allWeeks, out.histories.back());
    }
  }
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) problem = dosPath + "stkhis.dat: read error";
  return !failed;
  return true;
}

}  // namespace exporter
