// The generated data set: built as holdings with their lots, sales and
// income, then laid out with shuffled record numbers and linked.
#include "support/data_set.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "platform/paths.h"
#include "store/file_set.h"
#include "support/support.h"

namespace holdings_test {
namespace {

// Truncates, then pads with blanks to exactly n characters; with n = 10, "ABCDEFGHIJK" becomes
// "ABCDEFGHIJ" and "GM" becomes "GM" followed by eight blanks.
std::string Pad(const std::string& s, size_t n) {
  std::string r = s.substr(0, n);
  r.resize(n, ' ');
  return r;
}

// Rounds to the given number of decimals, with halves going away from zero as std::round does;
// Round(12.3456, 2) gives 1234.56, then 1235, then 12.35.
double Round(double v, int decimals) {
  double f = std::pow(10.0, decimals);
  return std::round(v * f) / f;
}

// The drafts hold records before record numbers exist; every link field is filled in later, when
// the records are laid out.
struct SaleDraft {
  store::LotRecord rec;
};

struct LotDraft {
  store::LotRecord rec;
  std::vector<SaleDraft> sales;
};

struct HoldingDraft {
  store::SecurityRecord rec;
  std::vector<LotDraft> lots;
  std::vector<store::IncomeRecord> income;
};

}  // namespace

std::string Symbol(const std::string& s) { return Pad(s, store::SymbolLength); }
std::string Name(const std::string& s) { return Pad(s, store::NameLength); }
std::string Folio(const std::string& s) { return Pad(s, store::PortfolioNameLength); }

// Each file holds only its header record, except index.dat, which is written with no records at
// all.
void WriteFreshSet(const std::string& hostDir) {
  WriteAll(hostDir + "/portdir.dat", std::vector{store::InitialDirectory()});
  WriteAll(hostDir + "/portmas.dat", std::vector{store::SecurityHeader(0)});
  WriteAll(hostDir + "/pursale.dat", std::vector{store::LotHeader(0)});
  WriteAll(hostDir + "/stkhis.dat", std::vector{store::HistoryHeader(0)});
  WriteAll(hostDir + "/stkinc.dat", std::vector{store::IncomeHeader(0)});
  WriteAll(hostDir + "/assets.dat", std::vector{store::AssetHeader(0)});
  WriteAll(hostDir + "/index.dat", std::vector<store::IndexRecord>{});
}

// Every random choice comes from rng, so a given seed always produces the same set.
GeneratedSet GenerateDataSet(const std::string& hostDir, unsigned seed, int symbols, int portfolios) {
  std::mt19937 rng(seed);
  // Each call builds a fresh distribution over the inclusive range [lo, hi] and draws once from
  // the shared engine.
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  GeneratedSet g;

  store::PortfolioDirectory dir = store::InitialDirectory();
  // Names 1 to portfolios are filled in; any later names keep what InitialDirectory gave them.
  dir.count = static_cast<uint8_t>(portfolios);
  for (int k = 1; k <= portfolios; ++k) dir.names[k] = Folio(k == 1 ? "MAIN" : "FOLIO " + std::to_string(k));
  g.portfolios = portfolios;

  std::set<std::string> symbolSet;
  // The set drops repeated padded symbols, so the loop runs until there are enough distinct ones;
  // iterating the set later visits symbols in sorted order. About one symbol in 20 gets the " Pr"
  // suffix.
  while (static_cast<int>(symbolSet.size()) < symbols) {
    std::string s;
    int len = pick(1, 5);
    for (int i = 0; i < len; ++i) s += static_cast<char>('A' + pick(0, 25));
    if (pick(0, 19) == 0) s += " Pr";
    symbolSet.insert(Symbol(s));
  }

  std::vector<store::HistoryRecord> histories{store::HistoryHeader(0)};
  std::vector<HoldingDraft> holdings;
  auto randomDate = [&](store::LotRecord& r, int fromYear) {
    // Years run 85..99 then 00..05; fromYear is an index into that run.
    int k = pick(fromYear, 20);
    // k values 0 to 14 map to years 85 to 99, and 15 to 20 map to 0 to 5; for example k = 17 gives
    // year 2. k is returned so a sale can start from a later index.
    r.year = static_cast<int16_t>(k < 15 ? 85 + k : k - 15);
    r.month = static_cast<int16_t>(pick(1, 12));
    r.day = static_cast<int16_t>(pick(1, 28));
    return k;
  };
  for (const std::string& sym : symbolSet) {
    int16_t historyRec = 0;
    // About half the symbols get a history record; all holdings of that symbol share its record
    // number, and 0 means none.
    if (pick(0, 1) == 0) {
      store::HistoryRecord h;
      h.symbol = sym;
      int year = pick(88, 104), week = pick(1, 52);
      // year runs from 88 to 104, so for example year 104 and week 7 give 10407.
      h.lastWeek = static_cast<int16_t>(year * 100 + week);
      double price = real(5, 150);
      for (int w = 1; w <= store::WeekSlots; ++w) {
        h.close[w] = Round(price * real(0.9, 1.1), 3);
        h.high[w] = Round(h.close[w] * 1.05, 3);
        h.low[w] = Round(h.close[w] * 0.95, 3);
        h.volume[w] = pick(10, 9000);
      }
      histories.push_back(h);
      historyRec = static_cast<int16_t>(histories.size() - 1);
    }
    std::vector<int> folios;
    for (int k = 1; k <= portfolios; ++k) folios.push_back(k);
    std::shuffle(folios.begin(), folios.end(), rng);
    // About 6 in 10 symbols go into one portfolio, the rest into 2 or 3, capped at the number of
    // portfolios; taking them from the shuffled list keeps the portfolios distinct.
    int held = std::min(portfolios, pick(1, 10) <= 6 ? 1 : pick(2, 3));
    for (int i = 0; i < held; ++i) {
      HoldingDraft hd;
      hd.rec.symbol = sym;
      hd.rec.portfolio = static_cast<uint8_t>(folios[i]);
      hd.rec.name = Name("Co " + sym.substr(0, sym.find_last_not_of(' ') + 1));
      hd.rec.historyRec = historyRec;
      int lots = pick(1, 4);
      for (int l = 0; l < lots; ++l) {
        LotDraft ld;
        store::LotRecord& r = ld.rec;
        r.symbol = sym;
        int when = randomDate(r, 0);
        // About one lot in five has a share count in eighths, such as 37 + 3/8 = 37.375; the rest
        // are multiples of 25 up to 500.
        r.shares = pick(0, 4) == 0 ? pick(1, 400) + pick(1, 7) / 8.0 : pick(1, 20) * 25;
        r.commission = Round(real(5, 60), 2);
        r.amount = Round(r.shares * real(3, 120), 2) + r.commission;
        r.dividend = Round(real(0, 3), 2);
        r.balance = r.shares;
        int sales = pick(0, 3) == 0 ? pick(1, 3) : 0;
        // About one lot in four gets 1 to 3 sales, and the loop stops early once the remaining
        // balance is 1 or less.
        for (int s = 0; s < sales && r.balance > 1; ++s) {
          SaleDraft sd;
          store::LotRecord& q = sd.rec;
          q.symbol = sym;
          // The sale's year index is at least one past the lot's, except when the lot is already
          // in the last year (index 20), where both share that year.
          randomDate(q, std::min(when + 1, 20));
          // The last sale sells the whole remaining balance one time in three; other sales sell 10
          // to 60 percent of it, rounded to 3 decimals.
          q.shares = s == sales - 1 && pick(0, 2) == 0 ? r.balance : Round(r.balance * real(0.1, 0.6), 3);
          q.amount = Round(q.shares * real(3, 150), 2);
          q.commission = Round(real(5, 40), 2);
          r.balance -= q.shares;
          ld.sales.push_back(sd);
        }
        hd.lots.push_back(ld);
      }
      int incomes = pick(0, 3) == 0 ? pick(1, 3) : 0;
      for (int k = 0; k < incomes; ++k) {
        store::IncomeRecord in;
        in.symbol = sym;
        in.month = static_cast<int16_t>(pick(1, 12));
        in.day = static_cast<int16_t>(pick(1, 28));
        in.year = static_cast<int16_t>(pick(0, 1) ? pick(86, 99) : pick(0, 5));
        in.amount = Round(real(1, 400), 2);
        hd.income.push_back(in);
      }
      holdings.push_back(hd);
    }
  }

  // Lay out pursale.dat: one slot per lot and sale, in shuffled order.
  struct Slot {
    // Each slot is one lot or one sale; after shuffling, slot i becomes record number i + 1,
    // because record 0 is the header.
    size_t holding, lot;
    int sale;  // -1 for the lot itself
  };
  std::vector<Slot> slots;
  for (size_t h = 0; h < holdings.size(); ++h)
    for (size_t l = 0; l < holdings[h].lots.size(); ++l) {
      slots.push_back({h, l, -1});
      for (size_t s = 0; s < holdings[h].lots[l].sales.size(); ++s) slots.push_back({h, l, static_cast<int>(s)});
    }
  std::shuffle(slots.begin(), slots.end(), rng);
  std::vector<std::vector<int>> lotAt(holdings.size());
  std::vector<std::vector<std::vector<int>>> saleAt(holdings.size());
  for (size_t h = 0; h < holdings.size(); ++h) {
    lotAt[h].resize(holdings[h].lots.size());
    saleAt[h].resize(holdings[h].lots.size());
    for (size_t l = 0; l < holdings[h].lots.size(); ++l) saleAt[h][l].resize(holdings[h].lots[l].sales.size());
  }
  for (size_t i = 0; i < slots.size(); ++i) {
    const Slot& s = slots[i];
    (s.sale < 0 ? lotAt[s.holding][s.lot] : saleAt[s.holding][s.lot][static_cast<size_t>(s.sale)]) =
        static_cast<int>(i + 1);
  }
  // Every slot fills exactly one record, and the header's count is the number of lots and sales
  // together.
  std::vector<store::LotRecord> pursale(slots.size() + 1);
  pursale[0] = store::LotHeader(static_cast<int>(slots.size()));
  for (size_t h = 0; h < holdings.size(); ++h) {
    HoldingDraft& hd = holdings[h];
    // lotAt[h][0] always exists, because each holding gets at least one lot from pick(1, 4).
    hd.rec.firstLot = static_cast<int16_t>(lotAt[h][0]);
    for (size_t l = 0; l < hd.lots.size(); ++l) {
      store::LotRecord lot = hd.lots[l].rec;
      // Lots are chained in draft order through their shuffled record numbers, and 0 ends the
      // chain.
      lot.lotLink = static_cast<int16_t>(l + 1 < hd.lots.size() ? lotAt[h][l + 1] : 0);
      const std::vector<int>& sales = saleAt[h][l];
      lot.saleLink = static_cast<int16_t>(sales.empty() ? 0 : sales[0]);
      pursale[static_cast<size_t>(lotAt[h][l])] = lot;
      for (size_t s = 0; s < sales.size(); ++s) {
        store::LotRecord sale = hd.lots[l].sales[s].rec;
        // Each sale links back to its lot through lotLink and to the next sale through saleLink,
        // with 0 ending the sale chain.
        sale.lotLink = static_cast<int16_t>(lotAt[h][l]);
        sale.saleLink = static_cast<int16_t>(s + 1 < sales.size() ? sales[s + 1] : 0);
        pursale[static_cast<size_t>(sales[s])] = sale;
      }
      ++g.lots;
      g.sales += static_cast<int>(sales.size());
    }
  }

  // Lay out stkinc.dat the same way.
  std::vector<std::pair<size_t, size_t>> incomeSlots;
  // Income records get shuffled record numbers the same way, chained through next, and firstIncome
  // is 0 for a holding with none.
  for (size_t h = 0; h < holdings.size(); ++h)
    for (size_t k = 0; k < holdings[h].income.size(); ++k) incomeSlots.push_back({h, k});
  std::shuffle(incomeSlots.begin(), incomeSlots.end(), rng);
  std::vector<std::vector<int>> incomeAt(holdings.size());
  for (size_t h = 0; h < holdings.size(); ++h) incomeAt[h].resize(holdings[h].income.size());
  for (size_t i = 0; i < incomeSlots.size(); ++i)
    incomeAt[incomeSlots[i].first][incomeSlots[i].second] = static_cast<int>(i + 1);
  std::vector<store::IncomeRecord> stkinc(incomeSlots.size() + 1);
  stkinc[0] = store::IncomeHeader(static_cast<int>(incomeSlots.size()));
  for (size_t h = 0; h < holdings.size(); ++h) {
    HoldingDraft& hd = holdings[h];
    hd.rec.firstIncome = static_cast<int16_t>(hd.income.empty() ? 0 : incomeAt[h][0]);
    for (size_t k = 0; k < hd.income.size(); ++k) {
      store::IncomeRecord in = hd.income[k];
      in.next = static_cast<int16_t>(k + 1 < hd.income.size() ? incomeAt[h][k + 1] : 0);
      stkinc[static_cast<size_t>(incomeAt[h][k])] = in;
    }
  }

  // A holding's record number is its position in holdings plus 1, and holdings follow symbol
  // order, then portfolio draw order.
  std::vector<store::SecurityRecord> portmas{store::SecurityHeader(static_cast<int>(holdings.size()))};
  for (const HoldingDraft& hd : holdings) portmas.push_back(hd.rec);
  // The history header replaces the placeholder from the start, now counting the records pushed
  // after it.
  histories[0] = store::HistoryHeader(static_cast<int>(histories.size() - 1));

  std::vector<store::AssetRecord> assets{store::AssetHeader(3)};
  for (int i = 1; i <= 3; ++i) {
    store::AssetRecord a;
    a.account = "ACCT-" + std::to_string(i);
    a.description = Pad("Savings " + std::to_string(i), store::DescriptionLength);
    // Asset amounts are 1000 and 2000, and the third is -2500, so the set includes one negative
    // asset.
    a.amount = i == 3 ? -2500 : 1000.0 * i;
    a.portfolio = static_cast<int16_t>(pick(1, portfolios));
    assets.push_back(a);
  }
  // index.dat gets two records and no header; their week closes stay at their defaults. "SP5 " is
  // padded to the four characters that "DJIA" uses.
  std::vector<store::IndexRecord> indexes(2);
  indexes[0].symbol = "DJIA";
  indexes[0].name = Name("Dow Jones Industrial");
  indexes[1].symbol = "SP5 ";
  indexes[1].name = Name("S&P 500");

  WriteAll(hostDir + "/portdir.dat", std::vector{dir});
  WriteAll(hostDir + "/portmas.dat", portmas);
  WriteAll(hostDir + "/pursale.dat", pursale);
  WriteAll(hostDir + "/stkhis.dat", histories);
  WriteAll(hostDir + "/stkinc.dat", stkinc);
  WriteAll(hostDir + "/assets.dat", assets);
  WriteAll(hostDir + "/index.dat", indexes);
  g.holdings = static_cast<int>(holdings.size());
  g.histories = static_cast<int>(histories.size() - 1);
  g.incomes = static_cast<int>(incomeSlots.size());
  return g;
}

void UseDataSet(const std::string& hostDir) {
  // The host directory is turned into a DOS path ending in a backslash before it becomes the
  // database path.
  std::string dos = platform::DosFromHost(hostDir);
  if (dos.back() != '\\') dos += '\\';
  testing_support::UseDatabasePath(dos);
  std::vector<store::PortfolioDirectory> dir = ReadAll<store::PortfolioDirectory>(hostDir + "/portdir.dat");
  // The first directory record is loaded into store::Directory; if the file has no records, a
  // default directory is used.
  store::Directory = dir.empty() ? store::PortfolioDirectory{} : dir[0];
}

}  // namespace holdings_test
