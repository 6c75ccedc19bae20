#include "tools/export/book.h"

#include <algorithm>
#include <optional>

#include "store/real6.h"
#include "tools/export/calendar.h"

namespace exporter {

namespace {

using store::PlainDecimal;
using store::RoundToReal6;

std::string Usd(double v) { return PlainDecimal(v) + " USD"; }

// A plain decimal as an exact count of 10^-18 units; none when it has more
// decimals or digits than that holds. Exact, because a lot-matching tool
// refuses a sale that takes a hair more than its lot holds.
std::optional<__int128> Exact(const std::string& text) {
  constexpr int Decimals = 18;
  __int128 whole = 0, frac = 0;
  bool negative = false, point = false;
  int decimals = 0, digits = 0;
  for (char c : text) {
    if (c == '-') {
      negative = true;
    } else if (c == '.') {
      point = true;
    } else if (point) {
      if (++decimals > Decimals) return std::nullopt;
      frac = frac * 10 + (c - '0');
    } else {
      if (++digits > 19) return std::nullopt;
      whole = whole * 10 + (c - '0');
    }
  }
  for (; decimals < Decimals; ++decimals) frac *= 10;
  __int128 pow = 1;
  for (int i = 0; i < Decimals; ++i) pow *= 10;
  __int128 v = whole * pow + frac;
  return negative ? -v : v;
}

// An exact count of 10^-18 units as a plain decimal.
std::string Plain(__int128 v) {
  __int128 pow = 1;
  for (int i = 0; i < 18; ++i) pow *= 10;
  std::string sign = v < 0 ? "-" : "";
  if (v < 0) v = -v;
  __int128 whole = v / pow, frac = v % pow;
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(whole % 10)));
    whole /= 10;
  } while (whole > 0);
  std::string decimals;
  for (int i = 0; i < 18; ++i, frac /= 10) decimals.insert(decimals.begin(), static_cast<char>('0' + static_cast<int>(frac % 10)));
  decimals.erase(decimals.find_last_not_of('0') + 1);
  return sign + digits + (decimals.empty() ? "" : "." + decimals);
}

// a - b worked out on the decimals as written, so 73.55 less 5.1 is 68.45.
std::string Difference(double a, double b) {
  std::optional<__int128> x = Exact(PlainDecimal(a)), y = Exact(PlainDecimal(b));
  return x && y ? Plain(*x - *y) : PlainDecimal(a - b);
}

// Whether the tools' lot booking can follow a lot as recorded: no sale
// before the purchase, and the sales together no more than the shares.
bool Matchable(const Lot& lot, const Day& bought) {
  std::optional<__int128> left = Exact(PlainDecimal(lot.r.shares));
  for (const Sale& s : lot.sales) {
    std::optional<__int128> sold = Exact(PlainDecimal(s.r.shares));
    if (!left || !sold || CalendarDay(s.r.month, s.r.day, s.r.year).Key() < bought.Key()) return false;
    *left -= *sold;
  }
  return left && *left >= 0;
}

void NoteMoved(Book& book, const char* what, int rec, const store::LotRecord& r) {
  if (CalendarDay(r.month, r.day, r.year).moved)
    book.notes.push_back(std::string(what) + " record " + std::to_string(rec) + " is dated " +
                         std::to_string(r.month) + "/" + std::to_string(r.day) + "/" + std::to_string(r.year) +
                         "; written as the month's last day.");
}

Entry Dated(const Day& d, std::string narration) {
  Entry e;
  e.key = d.Key();
  e.date = d.Iso();
  e.narration = std::move(narration);
  return e;
}

Posting Rest(std::string account) {
  Posting p;
  p.account = std::move(account);
  return p;
}

Posting Dollars(std::string account, double v) {
  Posting p = Rest(std::move(account));
  p.units = PlainDecimal(v);
  p.commodity = "USD";
  return p;
}

std::string Label(int lotRec) { return "lot " + std::to_string(lotRec); }

}  // namespace

Book MakeBook(const DataSet& set, const Names& names, int longTermMonths) {
  Book book;
  std::vector<Entry> purchases, sales, payments;
  for (const Holding& h : set.holdings) {
    const std::string folio = names.portfolio.at(h.r.portfolio);
    const std::string commodity = names.commodity.at(h.r.symbol);
    const std::string shares = "Assets:" + folio + ":" + commodity, cash = "Assets:" + folio + ":Cash";
    const std::string name = Utf8(h.r.name);
    for (const Lot& lot : h.lots) {
      const Day bought = CalendarDay(lot.r.month, lot.r.day, lot.r.year);
      NoteMoved(book, "Lot", lot.rec, lot.r);
      if (RoundToReal6(lot.r.shares) <= 0) {
        book.notes.push_back("Lot record " + std::to_string(lot.rec) + " of " + Utf8(h.r.symbol) +
                             " holds no shares; it and its sales are left out.");
        continue;
      }
      if (!Matchable(lot, bought)) book.unmatched.insert(shares);
      const std::string cost = PlainDecimal(lot.r.amount / lot.r.shares);
      Posting held = Rest(shares);
      held.units = PlainDecimal(lot.r.shares);
      held.commodity = commodity;
      held.cost = cost;
      held.lotDate = bought.Iso();
      held.lotLabel = Label(lot.rec);
      Entry buy = Dated(bought, "Bought " + name);
      buy.meta = {{"lot", Label(lot.rec), true}, {"total-cost", Usd(lot.r.amount), false},
                  {"commission", Usd(lot.r.commission), false}, {"dividend-rate", Usd(lot.r.dividend), false}};
      buy.postings = {held, Rest(cash)};
      purchases.push_back(std::move(buy));
      book.accounts.insert(shares);
      book.accounts.insert(cash);

      for (const Sale& s : lot.sales) {
        NoteMoved(book, "Sale", s.rec, s.r);
        const double net = s.r.amount - s.r.commission;
        std::string gains = "Income:" + folio + ":Gains";
        if (longTermMonths > 0) gains += MonthsHeld(lot.r, s.r) >= longTermMonths ? ":Long" : ":Short";
        Posting sold = held;
        sold.units = PlainDecimal(-s.r.shares);
        if (RoundToReal6(s.r.shares) > 0) sold.salePrice = PlainDecimal(net / s.r.shares);
        Entry sell = Dated(CalendarDay(s.r.month, s.r.day, s.r.year), "Sold " + name);
        sell.meta = {{"lot", Label(lot.rec), true}, {"proceeds", Usd(s.r.amount), false},
                     {"commission", Usd(s.r.commission), false}};
        Posting proceeds = Rest(cash);
        proceeds.units = Difference(s.r.amount, s.r.commission);
        proceeds.commodity = "USD";
        sell.postings = {sold, proceeds, Rest(gains)};
        sales.push_back(std::move(sell));
        book.accounts.insert(gains);
      }
    }
    for (const Payment& p : h.payments) {
      const Day paid = CalendarDay(p.r.month, p.r.day, p.r.year);
      if (paid.moved)
        book.notes.push_back("Dividend record " + std::to_string(p.rec) + " is dated " + std::to_string(p.r.month) +
                             "/" + std::to_string(p.r.day) + "/" + std::to_string(p.r.year) +
                             "; written as the month's last day.");
      const std::string income = "Income:" + folio + ":Dividends:" + commodity;
      Entry e = Dated(paid, "Dividend " + name);
      e.postings = {Dollars(cash, p.r.amount), Rest(income)};
      payments.push_back(std::move(e));
      book.accounts.insert(cash);
      book.accounts.insert(income);
    }
  }

  // Same-day purchases come before sales, so a lot exists when it is sold from.
  std::vector<Entry> all;
  for (auto* list : {&purchases, &sales, &payments})
    for (Entry& e : *list) all.push_back(std::move(e));
  std::stable_sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  book.openDate = all.empty() ? "2000-01-01" : all.front().date;

  if (!set.assets.empty()) {
    Entry opening;
    opening.key = 0;
    opening.date = book.openDate;
    opening.narration = "Other assets and liabilities";
    for (const Asset& a : set.assets) {
      const std::string& account = names.asset.at(a.rec);
      Posting p = Dollars(account, a.r.amount);
      if (!Trimmed(a.r.account).empty()) p.meta.push_back({"account-id", Utf8(a.r.account), true});
      opening.postings.push_back(std::move(p));
      book.accounts.insert(account);
    }
    opening.postings.push_back(Rest("Equity:Opening-Balances"));
    book.accounts.insert("Equity:Opening-Balances");
    all.insert(all.begin(), std::move(opening));
  }
  book.entries = std::move(all);
  return book;
}

}  // namespace exporter
