// The maximum data set: holdings drafted symbol by symbol with their lots in
// buying order, then every lot and sale laid out in shuffled record numbers,
// as years of purchases and sales of many holdings leave "pursale.dat".
#include "support/max_data_set.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <vector>

#include "store/records.h"
#include "support/record_files.h"

namespace bench_support {
namespace {

// kLotRecords counts every lot and sale record of "pursale.dat" after its header; kHistories
// counts history records after the header, the split symbol's included.
constexpr int kPortfolios = 30;
constexpr int kSymbols = 2000;
constexpr int kHoldings = 8000;
constexpr int kLotRecords = 32000;
constexpr int kSaleLots = 400;
constexpr int kSplitLotsPerHolding = 20;
constexpr int kHistories = 40;
constexpr int kIncomes = 20;

// A lot with its sales, kept together until LayOutLots gives each a record number.
struct LotDraft {
  store::LotRecord rec;
  std::vector<store::LotRecord> sales;
};

// A holding with its lots in buying order; firstLot and firstIncome in rec are filled in late.
struct HoldingDraft {
  store::SecurityRecord rec;
  std::vector<LotDraft> lots;
};

// Cuts or pads with spaces to exactly n characters: Pad("AA", 6) is "AA" and four spaces.
std::string Pad(const std::string& s, size_t n) {
  std::string r = s.substr(0, n);
  r.resize(n, ' ');
  return r;
}

// Rounds to the nearest cent: 1.006 becomes 1.01.
double Cents(double v) { return std::round(v * 100) / 100; }

// Years run 85..99 then 00..04; k is the index into that run.
void SetDate(store::LotRecord& r, int k, int month, int day) {
  // k 0 to 14 gives 85 to 99 and 15 to 19 gives 0 to 4, so k 16 is year 1.
  r.year = static_cast<int16_t>(k < 15 ? 85 + k : k - 15);
  r.month = static_cast<int16_t>(month);
  r.day = static_cast<int16_t>(day);
}

// Commission is 10 plus a twentieth of the shares and is added to the cost: 100 shares at 35 cost
// 3500 plus 15, 3515. The whole lot starts unsold.
store::LotRecord Lot(const std::string& symbol, double shares, double price, double dividend) {
  store::LotRecord r;
  r.symbol = symbol;
  r.shares = shares;
  r.commission = Cents(10 + shares / 20);
  r.amount = Cents(shares * price) + r.commission;
  r.dividend = Cents(dividend);
  r.balance = shares;
  return r;
}

// A sale of shares from lot, a year after it was bought (at most 04).
void AddSale(LotDraft& lot, int yearIndex, double shares, double price) {
  // Dated the same month and day one year index later, capped at 19; 25 shares at 50 give amount
  // 1250 and commission 5.50, and the lot's balance falls by 25.
  store::LotRecord s;
  s.symbol = lot.rec.symbol;
  SetDate(s, std::min(yearIndex + 1, 19), lot.rec.month, lot.rec.day);
  s.shares = shares;
  s.amount = Cents(shares * price);
  s.commission = Cents(5 + shares / 50);
  lot.rec.balance -= shares;
  lot.sales.push_back(s);
}

// Inverse of SetDate's mapping: 85 gives 0 and 4 gives 19.
int YearIndex(const store::LotRecord& r) { return r.year >= 85 ? r.year - 85 : r.year + 15; }

// Symbols that sort after "AA" and "AB": they start with B to Z.
std::vector<std::string> OtherSymbols(std::mt19937& rng) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // One letter from B to Z, one to four more letters, one symbol in twenty given " Pr"; the set
  // drops repeats and hands them back sorted.
  std::set<std::string> others;
  while (static_cast<int>(others.size()) < kSymbols - 2) {
    std::string s(1, static_cast<char>('B' + pick(0, 24)));
    for (int i = pick(1, 4); i > 0; --i) s += static_cast<char>('A' + pick(0, 25));
    if (pick(0, 19) == 0) s += " Pr";
    others.insert(Pad(s, store::SymbolLength));
  }
  return {others.begin(), others.end()};
}

// Each close is 40 moved up to 10 percent either way, drawn afresh from 40 every week, with high
// and low 5 percent around it and volume 100 plus 7 per week; weeks fill slots 1 to WeekSlots.
store::HistoryRecord History(std::mt19937& rng, const std::string& symbol) {
  std::uniform_real_distribution<double> move(0.9, 1.1);
  store::HistoryRecord h;
  h.symbol = symbol;
  h.lastWeek = 10452;  // week 52 of 2004
  double price = 40;
  for (int w = 1; w <= store::WeekSlots; ++w) {
    h.close[w] = Cents(price * move(rng));
    h.high[w] = Cents(h.close[w] * 1.05);
    h.low[w] = Cents(h.close[w] * 0.95);
    h.volume[w] = 100 + w * 7;
  }
  return h;
}

// Holdings of every symbol but the two special ones: counts per symbol, at
// least 1 and at most one per portfolio.
std::vector<int> GroupSizes(std::mt19937& rng, int symbols, int holdings) {
  // Every symbol starts with one holding; random symbols gain one more, never past kPortfolios,
  // until the sizes add up to holdings: here 7969 over 1998 symbols leave 5971 to place.
  std::vector<int> sizes(static_cast<size_t>(symbols), 1);
  std::uniform_int_distribution<int> any(0, symbols - 1);
  for (int left = holdings - symbols; left > 0;) {
    int& n = sizes[static_cast<size_t>(any(rng))];
    if (n < kPortfolios) ++n, --left;
  }
  return sizes;
}

// The holding a first-in, first-out sale empties: lots every few weeks.
HoldingDraft SaleHolding(MaxDataSet& set) {
  // 400 lots of 10 shares, 20 per year index, in buying order: lot 27 is year index 1 (86), month
  // 1 + 7*12/20 = 5, day 1 + 189 mod 28 = 22. No sales are added to it.
  HoldingDraft sale;
  sale.rec.symbol = set.saleSymbol;
  sale.rec.portfolio = 1;
  sale.rec.name = Pad("Steady Buying Co", store::NameLength);
  for (int i = 0; i < kSaleLots; ++i) {
    LotDraft lot{Lot(set.saleSymbol, 10, 20 + i % 30, 0.8), {}};
    SetDate(lot.rec, i / 20, 1 + i % 20 * 12 / 20, 1 + i * 7 % 28);
    sale.lots.push_back(lot);
  }
  set.saleLots = kSaleLots;
  set.saleShares = 10.0 * kSaleLots;
  return sale;
}

// The symbol a split restates: every portfolio, a sale from every fourth lot.
void AddSplitHoldings(MaxDataSet& set, int historyRec, std::vector<HoldingDraft>& holdings) {
  // One holding in each portfolio, 1 to 30, all on the history record passed in.
  for (int p = 1; p <= kPortfolios; ++p) {
    HoldingDraft h;
    h.rec.symbol = set.splitSymbol;
    h.rec.portfolio = static_cast<uint8_t>(p);
    h.rec.name = Pad("Split Often Inc", store::NameLength);
    h.rec.historyRec = static_cast<int16_t>(historyRec);
    for (int i = 0; i < kSplitLotsPerHolding; ++i) {
      LotDraft lot{Lot(set.splitSymbol, 100, 35 + i, 1.2), {}};
      // Year index i*19/20 climbs with i, so lot 10 is year index 9 (94). Lots 0, 4, 8, 12 and 16
      // get a 25-share sale: 5 per holding, 150 in all beside 600 lots.
      SetDate(lot.rec, i * 19 / kSplitLotsPerHolding, 1 + (i + p) % 12, 1 + p % 28);
      if (i % 4 == 0) AddSale(lot, YearIndex(lot.rec), 25, 50);
      set.splitSales += static_cast<int>(lot.sales.size());
      h.lots.push_back(lot);
    }
    set.splitLots += kSplitLotsPerHolding;
    holdings.push_back(h);
  }
  set.splitHoldings = kPortfolios;
}

// The other symbols' holdings, 1 to 5 lots each in buying order, some
// symbols tracked; returns the lots made.
int AddOtherHoldings(std::mt19937& rng, const std::vector<std::string>& symbols,
                     std::vector<store::HistoryRecord>& histories, std::vector<HoldingDraft>& holdings) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const int otherSymbols = static_cast<int>(symbols.size());
  std::vector<int> sizes = GroupSizes(rng, otherSymbols, kHoldings - static_cast<int>(holdings.size()));
  // With 1998 symbols, every 51st is a candidate; the size check stops after 39 more records
  // beyond the header and the split symbol's.
  const int trackEvery = otherSymbols / (kHistories - 1);
  std::vector<int> folios(kPortfolios);
  int lots = 0;
  for (int s = 0; s < otherSymbols; ++s) {
    const std::string& symbol = symbols[static_cast<size_t>(s)];
    int16_t historyRec = 0;
    if (s % trackEvery == 0 && static_cast<int>(histories.size()) <= kHistories) {
      histories.push_back(History(rng, symbol));
      historyRec = static_cast<int16_t>(histories.size() - 1);
    }
    // Shuffling 1 to 30 and sorting the first n gives this symbol's n holdings distinct portfolios
    // in ascending order.
    for (int k = 0; k < kPortfolios; ++k) folios[static_cast<size_t>(k)] = k + 1;
    std::shuffle(folios.begin(), folios.end(), rng);
    std::sort(folios.begin(), folios.begin() + sizes[static_cast<size_t>(s)]);
    for (int g = 0; g < sizes[static_cast<size_t>(s)]; ++g) {
      HoldingDraft h;
      h.rec.symbol = symbol;
      h.rec.portfolio = static_cast<uint8_t>(folios[static_cast<size_t>(g)]);
      h.rec.name = Pad("Co " + symbol.substr(0, symbol.find_last_not_of(' ') + 1), store::NameLength);
      h.rec.historyRec = historyRec;
      std::vector<int> years;
      // Sorted purchase years from index 0 to 18 keep lots in buying order; shares run 100 to 1000
      // by 25s, price 3.00 to 120.00, dividend 0 to 3.00.
      for (int i = pick(1, 5); i > 0; --i) years.push_back(pick(0, 18));
      std::sort(years.begin(), years.end());
      for (int y : years) {
        LotDraft lot{Lot(symbol, 25.0 * pick(4, 40), pick(300, 12000) / 100.0, pick(0, 300) / 100.0), {}};
        SetDate(lot.rec, y, pick(1, 12), pick(1, 28));
        h.lots.push_back(lot);
      }
      lots += static_cast<int>(years.size());
      holdings.push_back(h);
    }
  }
  return lots;
}

// Sales of 5 shares from lots of holdings from index first on.
void AddSales(std::mt19937& rng, int sales, size_t first, std::vector<HoldingDraft>& holdings) {
  // Draws only from index first on, so the sale and split holdings get no random sales.
  std::uniform_int_distribution<size_t> anyHolding(first, holdings.size() - 1);
  while (sales > 0) {
    HoldingDraft& h = holdings[anyHolding(rng)];
    LotDraft& lot = h.lots[std::uniform_int_distribution<size_t>(0, h.lots.size() - 1)(rng)];
    // Lots under 10 shares are passed over without counting, so each 5-share sale leaves at least
    // 5 and exactly sales sales are placed.
    if (lot.rec.balance < 10) continue;
    AddSale(lot, YearIndex(lot.rec), 5, std::uniform_int_distribution<int>(300, 15000)(rng) / 100.0);
    --sales;
  }
}

// "pursale.dat": one record per lot and sale in shuffled order, linked; the
// holdings get their first lots.
std::vector<store::LotRecord> LayOutLots(std::mt19937& rng, std::vector<HoldingDraft>& holdings) {
  // Each lot and each sale gets a slot; after the shuffle slot i is record i + 1, record 0 being
  // the header.
  struct Slot {
    size_t holding, lot;
    int sale;  // -1: the lot itself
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
  // A lot links by lotLink to its holding's next lot and by saleLink to its first sale; a sale
  // links back to its lot and on to its next sale; 0 ends a chain.
  std::vector<store::LotRecord> pursale(slots.size() + 1);
  pursale[0] = store::LotHeader(static_cast<int>(slots.size()));
  for (size_t h = 0; h < holdings.size(); ++h) {
    HoldingDraft& hd = holdings[h];
    // Every holding here has at least one lot, so lotAt[h][0] exists.
    hd.rec.firstLot = static_cast<int16_t>(lotAt[h][0]);
    for (size_t l = 0; l < hd.lots.size(); ++l) {
      store::LotRecord lot = hd.lots[l].rec;
      const std::vector<int>& at = saleAt[h][l];
      lot.lotLink = static_cast<int16_t>(l + 1 < hd.lots.size() ? lotAt[h][l + 1] : 0);
      lot.saleLink = static_cast<int16_t>(at.empty() ? 0 : at[0]);
      pursale[static_cast<size_t>(lotAt[h][l])] = lot;
      for (size_t s = 0; s < at.size(); ++s) {
        store::LotRecord sale = hd.lots[l].sales[s];
        sale.lotLink = static_cast<int16_t>(lotAt[h][l]);
        sale.saleLink = static_cast<int16_t>(s + 1 < at.size() ? at[s + 1] : 0);
        pursale[static_cast<size_t>(at[s])] = sale;
      }
    }
  }
  return pursale;
}

// A few dividends received, one record each, spread over the holdings.
std::vector<store::IncomeRecord> Incomes(std::vector<HoldingDraft>& holdings) {
  std::vector<store::IncomeRecord> stkinc{store::IncomeHeader(kIncomes)};
  for (int i = 1; i <= kIncomes; ++i) {
    // Holdings at evenly spaced indexes size*i/21 (with 8000 holdings, i 1 gives 380) get
    // firstIncome i and 12.50 times i on the 15th of month 1 + i mod 12, year 3.
    HoldingDraft& h = holdings[holdings.size() * static_cast<size_t>(i) / (kIncomes + 1)];
    store::IncomeRecord in;
    in.symbol = h.rec.symbol;
    in.month = static_cast<int16_t>(1 + i % 12);
    in.day = 15;
    in.year = 3;
    in.amount = Cents(12.5 * i);
    h.rec.firstIncome = static_cast<int16_t>(i);
    stkinc.push_back(in);
  }
  return stkinc;
}

void WriteOtherFiles(const std::string& hostDir) {
  // Portfolio 1 keeps the initial directory's name; 2 to 30 are named FOLIO k.
  store::PortfolioDirectory dir = store::InitialDirectory();
  dir.count = kPortfolios;
  for (int k = 2; k <= kPortfolios; ++k) dir.names[k] = Pad("FOLIO " + std::to_string(k), store::PortfolioNameLength);
  std::vector<store::AssetRecord> assets{store::AssetHeader(3)};
  for (int i = 1; i <= 3; ++i) {
    store::AssetRecord a;
    a.account = "ACCT-" + std::to_string(i);
    a.description = Pad("Savings " + std::to_string(i), store::DescriptionLength);
    a.amount = i == 3 ? -2500 : 1000.0 * i;
    a.portfolio = static_cast<int16_t>(i);
    assets.push_back(a);
  }
  std::vector<store::IndexRecord> indexes(2);
  indexes[0].symbol = "DJIA";
  indexes[0].name = Pad("Dow Jones Industrial", store::NameLength);
  indexes[1].symbol = "SP5 ";
  indexes[1].name = Pad("S&P 500", store::NameLength);
  WriteRecordFile(hostDir + "/portdir.dat", std::vector{dir});
  WriteRecordFile(hostDir + "/assets.dat", assets);
  WriteRecordFile(hostDir + "/index.dat", indexes);
}

}  // namespace

MaxDataSet WriteMaxDataSet(const std::string& hostDir) {
  // A fixed seed gives the same set every run; reordering any draw from rng changes the whole set.
  std::mt19937 rng(20250101);
  MaxDataSet set;
  set.portfolios = kPortfolios;
  set.symbols = kSymbols;
  set.holdings = kHoldings;
  set.lotRecords = kLotRecords;
  set.saleSymbol = Pad("AA", store::SymbolLength);
  set.splitSymbol = Pad("AB", store::SymbolLength);

  std::vector<store::HistoryRecord> histories{store::HistoryHeader(0)};
  // The sale holding comes first, then the split holdings on history record 1; the other symbols
  // sort after "AB", so holdings run in symbol order, portfolios ascending within a symbol.
  std::vector<HoldingDraft> holdings{SaleHolding(set)};
  histories.push_back(History(rng, set.splitSymbol));
  AddSplitHoldings(set, 1, holdings);
  const size_t firstOther = holdings.size();
  int otherLots = AddOtherHoldings(rng, OtherSymbols(rng), histories, holdings);
  // Sales fill "pursale.dat" up to its size.
  int sales = kLotRecords - set.saleLots - set.splitLots - set.splitSales - otherLots;
  // Sales fill the rest: 32000 less 400, 600, 150 and the other lots; aborts if the lots alone
  // overflow it or the holdings are not 8000.
  if (sales < 0 || static_cast<int>(holdings.size()) != kHoldings) std::abort();
  AddSales(rng, sales, firstOther, holdings);

  // LayOutLots and Incomes both write into the holdings' rec, so portmas is copied only after
  // them.
  std::vector<store::LotRecord> pursale = LayOutLots(rng, holdings);
  std::vector<store::IncomeRecord> stkinc = Incomes(holdings);
  std::vector<store::SecurityRecord> portmas{store::SecurityHeader(kHoldings)};
  for (const HoldingDraft& hd : holdings) portmas.push_back(hd.rec);
  // The header is rewritten with the final count, 40 records.
  histories[0] = store::HistoryHeader(static_cast<int>(histories.size() - 1));
  WriteRecordFile(hostDir + "/portmas.dat", portmas);
  WriteRecordFile(hostDir + "/pursale.dat", pursale);
  WriteRecordFile(hostDir + "/stkhis.dat", histories);
  WriteRecordFile(hostDir + "/stkinc.dat", stkinc);
  WriteOtherFiles(hostDir);
  set.histories = static_cast<int>(histories.size() - 1);
  set.incomes = kIncomes;
  return set;
}

}  // namespace bench_support
