// Reading the data set for the export, with the checker's reader: the
// checker has already walked every chain, and the walks here stay bounded
// all the same.
#include "tools/export/data_set.h"

#include <cstdio>

#include "check/checker.h"
#include "platform/paths.h"
#include "store/counted_string.h"
#include "store/real6.h"

namespace exporter {

namespace {

// A history record decodes only the arrays it needs: of the largest file's
// 41 MB the journals want the closes alone.
void DecodeHistory(const uint8_t* in, bool allWeeks, History& h) {
  // A record holds the counted symbol, then four arrays of WeekSlots Real6 values, and then two
  // bytes of newest week. Arrays is the symbol's size with its length byte. Array 0 is the high, 1
  // the low, 2 the close and 3 the volume.
  constexpr int Arrays = 1 + store::SymbolLength, Span = store::WeekSlots * store::Real6Size;
  h.symbol = store::DecodeCountedString(in, store::SymbolLength);
  auto decode = [&](int which, store::WeekArray& a) {
    const uint8_t* at = in + Arrays + which * Span;
    // Slots count from 1, so slot w starts (w-1) values into its array.
    for (int w = 1; w <= store::WeekSlots; ++w) a[w] = store::DecodeReal6(at + (w - 1) * store::Real6Size);
  };
  if (allWeeks) {
    decode(0, h.high);
    decode(1, h.low);
    decode(3, h.volume);
  }
  decode(2, h.close);
  const uint8_t* last = in + Arrays + 4 * Span;
  // Read little-endian as signed, so a value with its top bit set comes out negative, and
  // WeekInSlot refuses it as a ring without weeks.
  h.lastWeek = static_cast<int16_t>(last[0] | last[1] << 8);
}

}  // namespace

bool ReadDataSet(const std::string& dosPath, const std::vector<int>& wanted, bool allWeeks, DataSet& out,
                 std::string& problem) {
  // The reset means a reused DataSet keeps nothing from an earlier read.
  out = DataSet{};
  out.path = dosPath;
  check::Checker reader;
  reader.path = dosPath;
  std::vector<store::PortfolioDirectory> dir;
  std::vector<store::SecurityRecord> portmas;
  std::vector<store::LotRecord> pursale;
  std::vector<store::IncomeRecord> stkinc;
  std::vector<store::AssetRecord> assets;
  reader.Load("portdir.dat", dir);
  reader.Load("portmas.dat", portmas);
  reader.Load("pursale.dat", pursale);
  reader.Load("stkinc.dat", stkinc);
  reader.Load("assets.dat", assets);
  reader.Load("index.dat", out.indexes);
  if (dir.empty()) reader.Fault("portdir.dat: empty");
  if (!reader.result.Sound()) {
    // Load records its failures in reader.result, and only the first is passed back.
    problem = reader.result.faults.front();
    return false;
  }
  // Directory record 0 carries the portfolio names and count.
  out.names = dir[0].names;
  out.portfolioCount = dir[0].count;
  for (int p = 1; p <= out.portfolioCount && p <= store::MaxPortfolios; ++p) out.chosen[p] = wanted.empty();
  for (int p : wanted) out.chosen[p] = true;

  // The headed counts bound every link followed below, so an index past the file's records ends a
  // walk.
  const int lots = reader.HeadedCount("pursale.dat", pursale), incomes = reader.HeadedCount("stkinc.dat", stkinc);
  for (int h = 1, n = reader.HeadedCount("portmas.dat", portmas); h <= n; ++h) {
    const store::SecurityRecord& s = portmas[h];
    // Consecutive duplicates are dropped, which yields each symbol once only if the file is in
    // symbol order. Holdings of unchosen portfolios are listed too.
    if (out.symbols.empty() || out.symbols.back() != s.symbol) out.symbols.push_back(s.symbol);
    if (s.portfolio < 1 || s.portfolio > store::MaxPortfolios || !out.chosen[s.portfolio]) continue;
    Holding holding{h, s, {}, {}};
    int steps = 0;
    // One step counter covers the lot chain and every sale chain of the holding, so a looping
    // chain ends after about lots links.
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
  for (int a = 1, n = reader.HeadedCount("assets.dat", assets); a <= n; ++a) {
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
  // Each read takes up to 512 records.
  std::vector<uint8_t> chunk(Size * 512);
  // The loop ends once a read returns less than one whole record. index runs on across chunks, so
  // histories[r] is record r.
  for (size_t got, index = 0; (got = std::fread(chunk.data(), 1, chunk.size(), f)) >= Size;) {
    for (size_t at = 0; at + Size <= got; at += Size, ++index) {
      out.histories.emplace_back();
      // Record 0 is appended but left default, which keeps the numbering.
      if (index > 0) DecodeHistory(chunk.data() + at, allWeeks, out.histories.back());
    }
  }
  // ferror tells a read error apart from reaching the end of the file.
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) problem = dosPath + "stkhis.dat: read error";
  return !failed;
  return true;
}

}  // namespace exporter
