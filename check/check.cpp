// The data-set invariant check. Files are read whole through plain host
// streams (not the checked record files, which would end the program on a
// short file), decoded record by record, and walked with a visit mark per
// record so that a looped or shared chain is a fault, not a hang.
#include "check/check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "store/counted_string.h"
#include "store/records.h"

namespace check {
namespace {

constexpr double kShareTolerance = 0.001;

// Of a price history the check needs only what links and counts: its symbol
// and, in the header, the record count.
struct HistoryHead {
  std::string symbol;
  int16_t lastWeek = 0;
};

int HeaderCount(const HistoryHead& h) { return h.lastWeek; }
size_t SizeOf(const HistoryHead&) { return store::RecordSize<store::HistoryRecord>; }
void Decode(const uint8_t* in, HistoryHead& h) {
  h.symbol = store::DecodeCountedString(in, store::SymbolLength);
  h.lastWeek = static_cast<int16_t>(in[1259] | in[1260] << 8);
}

template <class R> size_t SizeOf(const R&) { return store::RecordSize<R>; }
template <class R> void Decode(const uint8_t* in, R& r) {
  store::RecordBytes<R> bytes;
  std::copy(in, in + bytes.size(), bytes.begin());
  store::DecodeRecord(bytes, r);
}

struct Checker {
  std::string path;  // DOS directory ending in "\"
  CheckResult result;

  void Fault(const std::string& text) { result.faults.push_back(text); }

  // Reads file name whole, in one transfer, and decodes its records; false
  // (with a fault) when it cannot be read.
  template <class R> bool Load(const char* name, std::vector<R>& records) {
    records.clear();
    std::string host = platform::HostPath(path + name);
    std::FILE* f = host.empty() ? nullptr : std::fopen(host.c_str(), "rb");
    if (!f) {
      Fault(std::string(name) + ": missing or unreadable");
      return false;
    }
    // Decoded as it streams in, so the largest file never sits in memory twice.
    const size_t size = SizeOf(R{});
    std::vector<uint8_t> buffer(std::max<size_t>(size, 1 << 16) + size);
    size_t held = 0, total = 0;
    for (size_t got; (got = std::fread(buffer.data() + held, 1, buffer.size() - held, f)) > 0;) {
      held += got;
      total += got;
      size_t at = 0;
      for (; held - at >= size; at += size) {
        records.emplace_back();
        Decode(buffer.data() + at, records.back());
      }
      std::copy(buffer.begin() + static_cast<long>(at), buffer.begin() + static_cast<long>(held), buffer.begin());
      held -= at;
    }
    bool readError = std::ferror(f) != 0;
    std::fclose(f);
    if (readError) Fault(std::string(name) + ": read error");
    if (held != 0)
      Fault(std::string(name) + ": " + std::to_string(total) + " bytes is not a whole number of " +
            std::to_string(size) + "-byte records");
    return true;
  }

  // The data records of a headed file that are valid link targets: 1 to the
  // smaller of the header count and the records present.
  template <class R> int HeadedCount(const char* name, const std::vector<R>& records) {
    if (records.empty()) {
      Fault(std::string(name) + ": no header record");
      return 0;
    }
    int count = HeaderCount(records[0]);
    int present = static_cast<int>(records.size()) - 1;
    if (count != present)
      Fault(std::string(name) + ": header count " + std::to_string(count) + ", but the file holds " +
            std::to_string(present) + " data records");
    if (count < 0) return 0;
    return count < present ? count : present;
  }
};

std::string Trimmed(const std::string& s) {
  size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

std::string At(const char* file, int recNo) {
  return std::string(file) + " record " + std::to_string(recNo) + ": ";
}

// Visit marks for the records of "pursale.dat" and "stkinc.dat".
enum Mark { Unvisited, AsLot, AsSale, AsIncome };

struct Walk {
  Checker& c;
  const std::vector<store::LotRecord>& lots;
  int lotCount;
  std::vector<int> mark;      // per pursale record
  std::vector<int> walkId;    // the walk that visited it
  int currentWalk = 0;

  // True when link may be visited next; a fault otherwise. from names the
  // record holding the link.
  bool Enter(int link, Mark as, const std::string& from) {
    if (link < 1 || link > lotCount) {
      c.Fault(from + "link " + std::to_string(link) + " is outside pursale.dat (1 to " +
              std::to_string(lotCount) + ")");
      return false;
    }
    if (mark[link] != Unvisited) {
      c.Fault(from + "link " + std::to_string(link) +
              (walkId[link] == currentWalk ? " closes a loop" : " reaches a record of another chain"));
      return false;
    }
    mark[link] = as;
    walkId[link] = currentWalk;
    return true;
  }
};

void CheckDirectory(Checker& c, int& portfolioCount) {
  std::vector<store::PortfolioDirectory> dir;
  portfolioCount = store::MaxPortfolios;
  if (!c.Load("portdir.dat", dir)) return;
  if (dir.size() != 1) {
    c.Fault("portdir.dat: holds " + std::to_string(dir.size()) + " records instead of 1");
    if (dir.empty()) return;
  }
  int count = dir[0].count;
  c.result.portfolios = count;
  if (count < 1 || count > store::MaxPortfolios)
    c.Fault("portdir.dat: portfolio count " + std::to_string(count) + " is not 1 to 30");
  else
    portfolioCount = count;
}

// Sale chain of the lot at lotRec; returns the shares sold.
double CheckSales(Walk& w, int lotRec, const store::LotRecord& lot) {
  double sold = 0;
  int link = lot.saleLink;
  std::string from = At("pursale.dat", lotRec) + "sale ";
  while (link != 0) {
    if (!w.Enter(link, AsSale, from)) break;
    const store::LotRecord& sale = w.lots[link];
    ++w.c.result.sales;
    if (sale.symbol != lot.symbol)
      w.c.Fault(At("pursale.dat", link) + "sale of " + Trimmed(sale.symbol) + " in the sale chain of " +
                Trimmed(lot.symbol) + " lot " + std::to_string(lotRec));
    if (sale.lotLink != lotRec)
      w.c.Fault(At("pursale.dat", link) + "sale points back to record " + std::to_string(sale.lotLink) +
                " instead of lot " + std::to_string(lotRec));
    sold += sale.shares;
    from = At("pursale.dat", link) + "next sale ";
    link = sale.saleLink;
  }
  return sold;
}

void CheckLots(Walk& w, int holdingRec, const store::SecurityRecord& h) {
  ++w.currentWalk;
  int link = h.firstLot;
  std::string from = At("portmas.dat", holdingRec) + "first lot ";
  if (link == 0) {
    w.c.Fault(At("portmas.dat", holdingRec) + "holding without a purchase lot");
    return;
  }
  while (link != 0) {
    if (!w.Enter(link, AsLot, from)) return;
    const store::LotRecord& lot = w.lots[link];
    ++w.c.result.lots;
    if (lot.symbol != h.symbol)
      w.c.Fault(At("pursale.dat", link) + "lot of " + Trimmed(lot.symbol) + " in the chain of " +
                Trimmed(h.symbol) + " (portmas.dat record " + std::to_string(holdingRec) + ")");
    double sold = CheckSales(w, link, lot);
    if (std::fabs(lot.balance - (lot.shares - sold)) > kShareTolerance) {
      char buf[160];
      std::snprintf(buf, sizeof buf, "balance %.4f is not shares %.4f less sales %.4f", lot.balance,
                    lot.shares, sold);
      w.c.Fault(At("pursale.dat", link) + buf);
    }
    from = At("pursale.dat", link) + "next lot ";
    link = lot.lotLink;
  }
}

void CheckIncome(Checker& c, const std::vector<store::IncomeRecord>& incomes, int incomeCount,
                 std::vector<int>& incomeMark, int holdingRec, const store::SecurityRecord& h) {
  int link = h.firstIncome;
  std::string from = At("portmas.dat", holdingRec) + "first income ";
  while (link != 0) {
    if (link < 1 || link > incomeCount) {
      c.Fault(from + "link " + std::to_string(link) + " is outside stkinc.dat (1 to " +
              std::to_string(incomeCount) + ")");
      return;
    }
    if (incomeMark[link] != 0) {
      c.Fault(from + "link " + std::to_string(link) +
              (incomeMark[link] == holdingRec ? " closes a loop" : " reaches a record of another chain"));
      return;
    }
    incomeMark[link] = holdingRec;
    if (incomes[link].symbol != h.symbol)
      c.Fault(At("stkinc.dat", link) + "income of " + Trimmed(incomes[link].symbol) +
              " in the chain of " + Trimmed(h.symbol) + " (portmas.dat record " +
              std::to_string(holdingRec) + ")");
    from = At("stkinc.dat", link) + "next ";
    link = incomes[link].next;
  }
}

void CheckHoldings(Checker& c, int portfolioCount) {
  std::vector<store::SecurityRecord> holdings;
  std::vector<store::LotRecord> lots;
  std::vector<HistoryHead> histories;
  std::vector<store::IncomeRecord> incomes;
  bool haveHoldings = c.Load("portmas.dat", holdings);
  int holdingCount = haveHoldings ? c.HeadedCount("portmas.dat", holdings) : 0;
  bool haveLots = c.Load("pursale.dat", lots);
  int lotCount = haveLots ? c.HeadedCount("pursale.dat", lots) : 0;
  bool haveHistories = c.Load("stkhis.dat", histories);
  int historyCount = haveHistories ? c.HeadedCount("stkhis.dat", histories) : 0;
  bool haveIncomes = c.Load("stkinc.dat", incomes);
  int incomeCount = haveIncomes ? c.HeadedCount("stkinc.dat", incomes) : 0;
  c.result.holdings = holdingCount;
  c.result.histories = historyCount;
  c.result.incomes = incomeCount;
  if (!haveHoldings) return;

  Walk w{c, lots, haveLots ? lotCount : 0, std::vector<int>(lots.size() + 1, Unvisited),
         std::vector<int>(lots.size() + 1, 0)};
  std::vector<int> incomeMark(incomes.size() + 1, 0);
  int groupStart = 1;
  std::vector<bool> inGroup(store::MaxPortfolios + 1, false);
  for (int i = 1; i <= holdingCount; ++i) {
    const store::SecurityRecord& h = holdings[i];
    std::string at = At("portmas.dat", i);
    if (i > 1 && h.symbol < holdings[i - 1].symbol)
      c.Fault(at + Trimmed(h.symbol) + " sorts before " + Trimmed(holdings[i - 1].symbol) + " above it");
    if (i == 1 || h.symbol != holdings[i - 1].symbol) {
      groupStart = i;
      inGroup.assign(inGroup.size(), false);
    } else if (h.historyRec != holdings[groupStart].historyRec) {
      c.Fault(at + "history record " + std::to_string(h.historyRec) + " differs from " +
              std::to_string(holdings[groupStart].historyRec) + " of record " + std::to_string(groupStart));
    }
    if (h.portfolio < 1 || h.portfolio > portfolioCount) {
      c.Fault(at + "portfolio " + std::to_string(h.portfolio) + " is not in the directory (1 to " +
              std::to_string(portfolioCount) + ")");
    } else if (inGroup[h.portfolio]) {
      c.Fault(at + Trimmed(h.symbol) + " held a second time in portfolio " + std::to_string(h.portfolio));
    } else {
      inGroup[h.portfolio] = true;
    }
    if (h.historyRec != 0) {
      if (h.historyRec < 0 || h.historyRec > historyCount)
        c.Fault(at + "history record " + std::to_string(h.historyRec) + " is outside stkhis.dat (1 to " +
                std::to_string(historyCount) + ")");
      else if (histories[h.historyRec].symbol != h.symbol)
        c.Fault(at + "history record " + std::to_string(h.historyRec) + " is of " +
                Trimmed(histories[h.historyRec].symbol));
    }
    if (haveLots) CheckLots(w, i, h);
    if (haveIncomes) CheckIncome(c, incomes, incomeCount, incomeMark, i, h);
  }
  for (int r = 1; r <= w.lotCount; ++r)
    if (w.mark[r] == Unvisited) ++c.result.unreached;
}

void CheckAssets(Checker& c) {
  std::vector<store::AssetRecord> assets;
  if (c.Load("assets.dat", assets)) c.result.assets = c.HeadedCount("assets.dat", assets);
}

void CheckIndexes(Checker& c) {
  std::vector<store::IndexRecord> indexes;
  if (c.Load("index.dat", indexes)) c.result.indexes = static_cast<int>(indexes.size());
}

}  // namespace

std::string CheckResult::Totals() const {
  return "sound: " + std::to_string(portfolios) + " portfolios, " + std::to_string(holdings) +
         " holdings, " + std::to_string(lots) + " lots, " + std::to_string(sales) + " sales, " +
         std::to_string(histories) + " histories, " + std::to_string(incomes) + " income records, " +
         std::to_string(assets) + " assets, " + std::to_string(indexes) + " indexes";
}

CheckResult CheckDataSet(const std::string& dosPath) {
  Checker c;
  c.path = dosPath;
  if (!c.path.empty() && c.path.back() != '\\' && c.path.back() != ':') c.path += '\\';
  int portfolioCount = store::MaxPortfolios;
  CheckDirectory(c, portfolioCount);
  CheckHoldings(c, portfolioCount);
  CheckAssets(c);
  CheckIndexes(c);
  return c.result;
}

}  // namespace check
