// The data set the accounting tools are checked against: hundreds of
// holdings in five portfolios, lots bought from 1988 to 2004, and on top of
// them the program's own screens driven in date order: sales first in first
// out and from chosen lots, stock splits that restate the lots and sales
// before them; dividend payments, other assets and liabilities and a year of
// weekly closes. The same seed gives the same files.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "holdings/corrections.h"
#include "holdings/keys.h"
#include "holdings/selling.h"
#include "holdings/session.h"
#include "platform/headless/headless.h"
#include "platform/journal.h"
#include "store/real6.h"
#include "store/records.h"
#include "support/book.h"
#include "support/data_set.h"
#include "support/support.h"
#include "ui/dates.h"
#include "ui/entry.h"
#include "ui/pickers.h"

namespace export_test {

// The portfolio names and the account components they become.
struct PortfolioName {
  const char* name;
  const char* component;
};
inline const std::vector<PortfolioName> kPortfolios = {
    {"Main", "Main"},
    {"Growth", "Growth"},
    {"Income Fund", "Income-Fund"},
    {"Retirement", "Retirement"},
    {"Kids & College", "Kids-College"},
};
// Every holding of this portfolio is a case of the long-term boundary below.
constexpr int kBoundaryPortfolio = 5;

struct AgreementSet {
  int holdings = 0;
  int lots = 0;
  int fifoSales = 0;      // sales placed first in first out
  int chosenSales = 0;    // sales from chosen lots, each from two or three
  int saleRecords = 0;    // one per lot a sale drew on
  int splits = 0;
  int salesRestated = 0;    // sale records a later split restated
  int salesAfterSplit = 0;  // sale records in new shares from lots bought before a split
  int payments = 0;
  int assets = 0;         // other assets and liabilities
  int histories = 0;
};

// A calendar date with the full year.
struct Date {
  int year = 0, month = 0, day = 0;
};

inline int Key(const Date& d) { return d.year * 10000 + d.month * 100 + d.day; }
inline int ShortYear(const Date& d) { return d.year % 100; }
// "m/d/y" as holdings_test::DateKeys and Book take it.
inline std::string Typed(const Date& d) {
  return std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(ShortYear(d));
}
inline double StoredKey(const Date& d) { return ui::DateKey(d.month, d.day, ShortYear(d)); }

// Dates as day numbers and back, so that they can be drawn at random over
// real calendars (29 February included).
inline long DayNumber(const Date& d) {
  int y = d.month <= 2 ? d.year - 1 : d.year;
  long era = y / 400, yoe = y - era * 400;
  long doy = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
  return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
}
inline Date FromDayNumber(long n) {
  long era = n / 146097, doe = n - era * 146097;
  long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
  Date d;
  d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
  return d;
}

// A number as a user types it: no trailing zeros.
inline std::string Decimal(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  if (s.find('.') != std::string::npos) {
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

// The value a number field stores for text.
inline double Entered(const std::string& text) {
  double v = 0;
  EXPECT_TRUE(ui::ParseReal(text, v)) << text;
  return v;
}

inline std::string Rights(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "<Right>";
  return s;
}

// Item i (1-based) of a menu bar of ten to a column.
inline std::string MenuItem(int i) { return Rights((i - 1) / 10) + holdings_test::Downs((i - 1) % 10) + "<Enter>"; }

// The keys that choose the index-th symbol (0-based, in file order) in the
// security picker: 29 on the first page, then pages that open with "First
// Page" and repeat the previous page's last symbol; item 30 is "Next Page".
inline std::string PickerKeys(int index) {
  if (index <= 28) return MenuItem(index + 1);
  int page = 2 + (index - 29) / 27;
  int first = 28 + 27 * (page - 2);
  std::string keys;
  for (int p = 1; p < page; ++p) keys += MenuItem(30);
  return keys + MenuItem(2 + index - first);
}

// The screen as it stands, for a failure message.
inline std::string ScreenText() {
  std::string s;
  for (int y = 1; y <= 25; ++y) s += testing_support::Row(y) + "\n";
  return s;
}

// Runs the sale or split screen on keys, which it must use up exactly.
inline bool Operate(const std::string& keys, bool split) {
  testing_support::StartScreen(keys);
  try {
    split ? holdings::RecordStockSplit() : holdings::SellShares();
  } catch (const platform::headless::OutOfKeys&) {
    holdings::CloseSessionFiles();
    platform::AbandonOperation();
    ADD_FAILURE() << "the keys ran out: " << keys << "\n" << ScreenText();
    return false;
  }
  holdings::CloseSessionFiles();
  if (platform::headless::KeysLeft() != 0) {
    ADD_FAILURE() << platform::headless::KeysLeft() << " keys left over from " << keys << "\n" << ScreenText();
    return false;
  }
  return true;
}

// The symbol the picker keys choose, as the picker itself finds it.
inline std::string PickedSymbol(const std::string& keys) {
  testing_support::StartScreen(keys);
  int firstLot = 0, historyRec = 0, firstIncome = 0, recNo = 0, groupSize = 0;
  std::string symbol, name;
  ui::PickSecurity(firstLot, historyRec, firstIncome, recNo, groupSize, symbol, name, "x");
  return symbol;
}

// One planned holding: its symbol's place in the picker and its lots' dates.
struct Plan {
  std::string symbol;
  int symbolIndex = 0;  // among the distinct symbols, in file order
  int portfolio = 0;
  int record = 0;       // in "portmas.dat"
  int groupPlace = 0;   // among the symbol's holdings, in file order
  int groupSize = 0;
  std::vector<Date> bought;
};

enum EventKind { kSplit = 0, kSale = 1 };

struct Event {
  Date when;
  EventKind kind = kSale;
  size_t plan = 0;      // the holding sold from, or any holding of the split symbol
  bool chosen = false;  // chosen lots wanted (when two lots qualify)
  int x = 0, y = 0;     // split "x for y"
  double price = 0;     // sale price per share
};

// A lot as the sale screens see it.
struct OpenLot {
  int record = 0;
  store::LotRecord lot;
};

// The holding's lots in chain order, from the file.
inline std::vector<OpenLot> LotsOf(const std::string& dir, const Plan& p) {
  std::vector<store::SecurityRecord> portmas = holdings_test::ReadAll<store::SecurityRecord>(dir + "/portmas.dat");
  std::vector<store::LotRecord> pursale = holdings_test::ReadAll<store::LotRecord>(dir + "/pursale.dat");
  std::vector<OpenLot> out;
  for (int at = portmas.at(static_cast<size_t>(p.record)).firstLot; at != 0 && out.size() < pursale.size();
       at = pursale.at(static_cast<size_t>(at)).lotLink)
    out.push_back({at, pursale.at(static_cast<size_t>(at))});
  return out;
}

inline std::string HoldingKeys(const Plan& p) {
  std::string keys = PickerKeys(p.symbolIndex);
  if (p.groupSize > 1) keys += holdings_test::Downs(p.groupPlace) + "<Enter>";
  return keys;
}

// The keys of one sale, or "" when the holding has nothing to sell then.
// Only lots bought before the sale date are drawn on: first in first out
// reaches them before any later lot, and chosen lots are picked among them.
inline std::string SaleKeys(const std::string& dir, const Plan& p, const Event& e, std::mt19937& rng,
                            bool& chosen, int& drawnOn) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::vector<OpenLot> lots = LotsOf(dir, p);
  // What the screen works out: the lots with a balance bought by the sale
  // date, oldest first, and their total as it adds it up.
  std::vector<OpenLot> listed;
  double total = 0;
  for (const OpenLot& o : lots)
    if (o.lot.balance > 0 && ui::DateKey(o.lot.month, o.lot.day, o.lot.year) <= StoredKey(e.when)) {
      listed.push_back(o);
      total = store::RoundToReal6(total + o.lot.balance);
    }
  std::stable_sort(listed.begin(), listed.end(), [](const OpenLot& a, const OpenLot& b) {
    return ui::DateKey(a.lot.month, a.lot.day, a.lot.year) < ui::DateKey(b.lot.month, b.lot.day, b.lot.year);
  });
  std::vector<size_t> eligible;  // places in listed
  double available = 0;
  for (size_t i = 0; i < listed.size(); ++i) {
    const store::LotRecord& l = listed[i].lot;
    if (l.balance > 0.001 && ui::DateKey(l.month, l.day, l.year) < StoredKey(e.when)) {
      eligible.push_back(i);
      available += l.balance;
    }
  }
  if (eligible.empty()) return "";

  // A small sale may cost more in commission than it brings.
  std::string commission = Decimal(pick(500, 6000) / 100.0, 2);
  std::vector<std::pair<size_t, int>> takes;  // place in listed, whole shares
  if (e.chosen && eligible.size() >= 2 && listed.size() <= 10) {
    // In no particular order: not the order first in first out would take.
    std::vector<size_t> order = eligible;
    std::shuffle(order.begin(), order.end(), rng);
    order.resize(std::min<size_t>(order.size(), static_cast<size_t>(pick(2, 3))));
    for (size_t place : order) {
      int whole = static_cast<int>(std::floor(listed[place].lot.balance));
      if (whole >= 1) takes.push_back({place, pick(0, 2) == 0 ? whole : pick(1, whole)});
    }
    int sold = 0;
    for (const auto& t : takes) sold += t.second;
    // Selling everything leaves no choice to make: the screen does not ask.
    if (takes.size() >= 2 && !(total - sold > 0)) {
      for (auto& t : takes)
        if (t.second > 1) {
          --t.second;
          break;
        }
      sold = 0;
      for (const auto& t : takes) sold += t.second;
    }
    if (takes.size() >= 2 && total - sold > 0) {
      chosen = true;
      drawnOn = static_cast<int>(takes.size());
      std::string keys = HoldingKeys(p) + holdings_test::SaleKeys(Typed(e.when), Decimal(sold * e.price, 2),
                                                                  commission, std::to_string(sold));
      keys += "yy";
      for (const auto& [place, shares] : takes)
        keys += MenuItem(static_cast<int>(place) + 1) + std::to_string(shares) + "<Enter>y";
      return keys;
    }
  }

  // First in first out: some of what is available, or all of it when it can
  // be typed exactly.
  chosen = false;
  std::string shares;
  std::string all = Decimal(available, 3);
  if (pick(0, 3) == 0 && std::fabs(Entered(all) - available) < 1e-9 && Entered(all) <= total) {
    shares = all;
  } else if (available >= 1) {
    int most = static_cast<int>(std::floor(available));
    shares = std::to_string(pick(1, std::max(1, std::min(most, static_cast<int>(available * pick(3, 9) / 10) + 1))));
  } else {
    return "";
  }
  double sold = Entered(shares);
  drawnOn = 0;
  double left = sold;
  for (size_t i = 0; i < listed.size() && left >= 0.001; ++i)
    if (listed[i].lot.balance > 0.001) {
      ++drawnOn;
      left -= std::min(left, listed[i].lot.balance);
    }
  std::string keys = HoldingKeys(p) +
                     holdings_test::SaleKeys(Typed(e.when), Decimal(sold * e.price, 2), commission, shares);
  if (listed.size() > 1 && total - sold > 0) keys += "n";
  return keys;
}

// Lot dates and sales that sit on either side of the long-term boundary
// (12 months, a month less when the sale's day is before the purchase's).
struct Boundary {
  Date bought, sold;
};
inline const std::vector<Boundary> kBoundaries = {
    {{1996, 2, 29}, {1997, 2, 28}},   // 365 days, 11 months: short
    {{1999, 3, 1}, {2000, 2, 29}},    // 365 days, 11 months: short
    {{1995, 1, 31}, {1996, 1, 31}},   // 12 months: long
    {{1995, 1, 31}, {1996, 1, 30}},   // short
    {{1998, 8, 31}, {1999, 9, 30}},   // 13 months less one: long
    {{1999, 12, 31}, {2000, 12, 31}}, // across 99 and 00: long
    {{1999, 12, 31}, {2000, 12, 30}}, // short
    {{2003, 6, 15}, {2004, 6, 14}},   // short
    {{2003, 6, 15}, {2004, 6, 15}},   // long
    {{2001, 3, 31}, {2002, 2, 28}},   // short
};

inline std::string RandomSymbol(std::mt19937& rng) {
  std::string s;
  int len = std::uniform_int_distribution<int>(2, 5)(rng);
  for (int i = 0; i < len; ++i) s += static_cast<char>('A' + std::uniform_int_distribution<int>(0, 25)(rng));
  return s;
}

// Builds the set under dir, the program's database and current directory.
inline AgreementSet BuildAgreementSet(const std::string& dir, unsigned seed) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  AgreementSet out;

  // Symbols: the boundary cases' own, then random ones, all in file order.
  std::map<std::string, int> boundaryOf;
  for (size_t i = 0; i < kBoundaries.size(); ++i)
    boundaryOf["EDG" + std::string(1, static_cast<char>('A' + i))] = static_cast<int>(i);
  std::set<std::string> symbols;
  for (const auto& b : boundaryOf) symbols.insert(b.first);
  // The money's own name would be renamed in the journals.
  while (symbols.size() < 150)
    if (std::string s = RandomSymbol(rng); s != "USD") symbols.insert(s);

  const int first = static_cast<int>(DayNumber({1988, 1, 4})), last = static_cast<int>(DayNumber({2004, 12, 24}));
  const int lastWeek = 104 * 100 + 52;
  holdings_test::Book book;
  std::vector<Plan> plans;
  std::vector<Event> events;
  int symbolIndex = 0;
  for (const std::string& symbol : symbols) {
    bool boundary = boundaryOf.count(symbol) > 0;
    int history = 0;
    double price = real(4, 120);
    if (!boundary && pick(0, 3) == 0) {
      history = book.History(symbol, lastWeek);
      store::HistoryRecord& h = book.stkhis[static_cast<size_t>(history)];
      double close = price;
      for (int w = 1; w <= store::WeekSlots; ++w) {
        close = std::max(0.5, close * real(0.93, 1.075));
        h.close[static_cast<size_t>(w)] = std::round(close * 1000) / 1000;
        h.high[static_cast<size_t>(w)] = std::round(close * 1040) / 1000;
        h.low[static_cast<size_t>(w)] = std::round(close * 960) / 1000;
        h.volume[static_cast<size_t>(w)] = pick(10, 9000);
      }
      ++out.histories;
    }
    std::vector<int> folios;
    if (boundary) {
      folios = {kBoundaryPortfolio};
    } else {
      for (int k = 1; k < kBoundaryPortfolio; ++k) folios.push_back(k);
      std::shuffle(folios.begin(), folios.end(), rng);
      folios.resize(static_cast<size_t>(pick(1, 10) <= 5 ? 1 : pick(2, 3)));
    }
    int groupPlace = 0;
    for (int folio : folios) {
      Plan p;
      p.symbol = symbol;
      p.symbolIndex = symbolIndex;
      p.portfolio = folio;
      p.groupPlace = groupPlace++;
      p.groupSize = static_cast<int>(folios.size());
      p.record = book.Holding(symbol, folio, history, "Co " + symbol);
      std::set<int> days;  // each lot its own day, so that the lots' order is their dates'
      if (boundary) {
        days.insert(DayNumber(kBoundaries[static_cast<size_t>(boundaryOf[symbol])].bought));
      } else {
        for (int n = pick(1, 4); static_cast<int>(days.size()) < n;) days.insert(pick(first, last - 30));
      }
      for (int day : days) {
        Date d = FromDayNumber(day);
        p.bought.push_back(d);
        int kind = pick(0, 9);
        double shares = boundary ? 100 : kind < 7 ? pick(1, 40) * 10 : kind < 9 ? pick(1, 300) + pick(1, 7) / 8.0
                                                                                  : pick(1000, 90000) / 1000.0;
        double commission = pick(500, 6000) / 100.0;
        double cost = std::round(shares * price * real(0.8, 1.25) * 100) / 100 + commission;
        int lot = book.Lot(p.record, Typed(d), shares, cost, pick(0, 300) / 100.0);
        book.pursale[static_cast<size_t>(lot)].commission = commission;
        ++out.lots;
      }
      if (boundary) {
        Event e;
        e.when = kBoundaries[static_cast<size_t>(boundaryOf[symbol])].sold;
        e.plan = plans.size();
        e.price = price * 1.2;
        events.push_back(e);
      } else {
        for (int n = pick(0, 9) < 3 ? 0 : pick(1, 3); n > 0; --n) {
          Event e;
          e.when = FromDayNumber(pick(static_cast<int>(DayNumber(p.bought.front())) + 1, last));
          e.plan = plans.size();
          e.chosen = pick(0, 1) == 0;
          e.price = price * real(0.5, 2.5);
          events.push_back(e);
        }
      }
      plans.push_back(p);
    }
    if (!boundary && pick(0, 9) == 0) {
      const int ratios[][2] = {{2, 1}, {3, 1}, {3, 2}, {5, 4}, {1, 2}};
      const int* r = ratios[pick(0, 4)];
      Event e;
      e.kind = kSplit;
      e.when = FromDayNumber(pick(static_cast<int>(DayNumber(plans.back().bought.front())), last));
      e.plan = plans.size() - 1;
      e.x = r[0];
      e.y = r[1];
      events.push_back(e);
    }
    ++symbolIndex;
  }
  book.Write(dir);

  store::PortfolioDirectory directory = store::InitialDirectory();
  directory.count = static_cast<uint8_t>(kPortfolios.size());
  for (size_t k = 0; k < kPortfolios.size(); ++k) directory.names[k + 1] = holdings_test::Folio(kPortfolios[k].name);
  holdings_test::WriteAll(dir + "/portdir.dat", std::vector{directory});

  // Dividend payments, chained per holding in the order received.
  std::vector<store::IncomeRecord> stkinc{store::IncomeHeader(0)};
  std::vector<store::SecurityRecord> portmas = book.portmas;
  for (const Plan& p : plans) {
    if (pick(0, 9) < 4) continue;
    size_t previous = 0;  // the last payment of the holding's chain; 0 = none yet
    for (int n = pick(1, 5); n > 0; --n) {
      Date d = FromDayNumber(pick(static_cast<int>(DayNumber(p.bought.front())), last));
      stkinc.push_back({holdings_test::Symbol(p.symbol), static_cast<int16_t>(d.month), static_cast<int16_t>(d.day),
                        static_cast<int16_t>(ShortYear(d)), pick(100, 90000) / 100.0, 0});
      int16_t at = static_cast<int16_t>(stkinc.size() - 1);
      (previous == 0 ? portmas[static_cast<size_t>(p.record)].firstIncome : stkinc[previous].next) = at;
      previous = static_cast<size_t>(at);
      ++out.payments;
    }
  }
  store::SetHeaderCount(stkinc[0], static_cast<int>(stkinc.size() - 1));
  holdings_test::WriteAll(dir + "/stkinc.dat", stkinc);
  store::SetHeaderCount(portmas[0], static_cast<int>(portmas.size() - 1));
  holdings_test::WriteAll(dir + "/portmas.dat", portmas);

  // Other assets and liabilities, a zero amount and a repeated description
  // among them.
  const struct {
    const char* account;
    const char* description;
    double amount;
    int portfolio;
  } others[] = {
      {"SAV-100", "Savings Account", 12500.5, 1},   {"MTG-7", "Home Mortgage", -182345.67, 1},
      {"HSE", "House", 310000, 1},                   {"SAV-200", "Savings Account", 800.25, 1},
      {"CAR-1", "Car Loan", -9400.1, 2},             {"BRK-3", "Brokerage Cash", 2200, 3},
      {"IRA-9", "Money Market", 15300.75, 4},        {"CD-4", "Certificate of Deposit", 0, 4},
      {"529-1", "Tuition Plan #1", 4100, 5},         {"STU-2", "Student Loan", -12000, 5},
  };
  std::vector<store::AssetRecord> assets{store::AssetHeader(static_cast<int>(std::size(others)))};
  for (const auto& a : others) {
    std::string account = a.account, description = a.description;
    account.resize(store::AccountLength, ' ');
    description.resize(store::DescriptionLength, ' ');
    assets.push_back({account, description, a.amount, static_cast<int16_t>(a.portfolio)});
    ++out.assets;
  }
  holdings_test::WriteAll(dir + "/assets.dat", assets);

  std::vector<store::IndexRecord> indexes(1);
  indexes[0].symbol = "DJIA";
  indexes[0].name = holdings_test::Name("Dow Jones Industrial");
  indexes[0].lastWeek = static_cast<int16_t>(lastWeek);
  for (int w = 1; w <= store::WeekSlots; ++w) indexes[0].close[static_cast<size_t>(w)] = 10000 + 37.5 * w;
  holdings_test::WriteAll(dir + "/index.dat", indexes);
  holdings_test::UseDataSet(dir);

  // The screens, in date order; on one day the split comes first, so that a
  // sale that day is in the new shares.
  std::vector<std::pair<std::string, double>> splitDone;  // symbol, record date's key
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return Key(a.when) != Key(b.when) ? Key(a.when) < Key(b.when) : a.kind < b.kind;
  });
  for (const Event& e : events) {
    const Plan& p = plans[e.plan];
    std::string keys;
    bool split = e.kind == kSplit;
    bool chosen = false;
    int drawnOn = 0;
    if (split) {
      keys = PickerKeys(p.symbolIndex) + std::to_string(e.when.month) + "<Enter>" + std::to_string(e.when.day) +
             "<Enter>" + std::to_string(ShortYear(e.when)) + "<Enter>" + std::to_string(e.x) + "<Enter>" +
             std::to_string(e.y) + "<Enter>y";
    } else {
      keys = SaleKeys(dir, p, e, rng, chosen, drawnOn);
      if (keys.empty()) continue;
    }
    std::string symbol = PickedSymbol(PickerKeys(p.symbolIndex));
    if (symbol != holdings_test::Symbol(p.symbol)) {
      ADD_FAILURE() << "the picker keys for " << p.symbol << " chose " << symbol;
      return out;
    }
    if (!Operate(keys, split)) return out;
    if (split) {
      ++out.splits;
      splitDone.push_back({holdings_test::Symbol(p.symbol), StoredKey(e.when)});
    } else {
      ++(chosen ? out.chosenSales : out.fifoSales);
      out.saleRecords += drawnOn;
    }
  }
  out.holdings = static_cast<int>(plans.size());

  std::vector<store::SecurityRecord> held = holdings_test::ReadAll<store::SecurityRecord>(dir + "/portmas.dat");
  std::vector<store::LotRecord> pursale = holdings_test::ReadAll<store::LotRecord>(dir + "/pursale.dat");
  auto at = [&](int rec) -> const store::LotRecord& { return pursale.at(static_cast<size_t>(rec)); };
  auto key = [](const store::LotRecord& r) { return ui::DateKey(r.month, r.day, r.year); };
  for (const auto& [symbol, when] : splitDone)
    for (size_t h = 1; h < held.size(); ++h) {
      if (held[h].symbol != symbol) continue;
      size_t steps = 0;
      for (int l = held[h].firstLot; l != 0 && ++steps < pursale.size(); l = at(l).lotLink) {
        if (!(key(at(l)) < when)) continue;
        for (int s = at(l).saleLink; s != 0 && ++steps < pursale.size(); s = at(s).saleLink)
          ++(key(at(s)) < when ? out.salesRestated : out.salesAfterSplit);
      }
    }
  return out;
}

}  // namespace export_test
