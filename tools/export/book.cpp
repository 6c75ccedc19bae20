/*
 * MakeBook turns a DataSet into a Book of dated ledger entries, with names supplying each
 * portfolio, commodity and asset account. Each lot with shares becomes a purchase that books the
 * shares at a per-share cost against the portfolio's cash account. Each of its sales books those
 * shares out at the same cost, takes the proceeds into cash and balances the rest to a gains
 * account. Each payment becomes a dividend entry. Amounts are worked on decimal text, so sums
 * follow the written figures. The three lists are joined, stable-sorted by day, and headed by an
 * opening entry for other assets; notes and unmatched collect what the tools should know.
 */
#include "tools/export/book.h"

#include <algorithm>

#include "check/checker.h"
#include "store/real6.h"
#include "tools/export/calendar.h"
#include "tools/export/decimal.h"

namespace exporter {

namespace {

using store::PlainDecimal;
using store::RoundToReal6;

// Dollars pads to cents, so 12.5 is shown as "12.50 USD".
std::string Usd(double v) { return Dollars(PlainDecimal(v)) + " USD"; }

// a - b worked out on the decimals as written, so 73.55 less 5.1 is 68.45.
std::string Difference(double a, double b) {
  // When the decimal subtraction overflows, the text of the binary difference is used instead.
  Decimal d = Subtract(ParseDecimal(PlainDecimal(a)), ParseDecimal(PlainDecimal(b)));
  return d.ok ? DecimalText(d) : PlainDecimal(a - b);
}

// Whether the tools' lot booking can follow a lot as recorded: no sale
// before the purchase, and the sales together no more than the shares,
// counted exactly, as a lot-matching tool refuses a hair too many.
bool Matchable(const Lot& lot, const Day& bought) {
  // Example: 100 shares sold as 60 and then 40.5 leaves -0.5, so the lot is not matchable; an
  // overflowing subtraction (ok false) also counts as not matchable.
  Decimal left = ParseDecimal(PlainDecimal(lot.r.shares));
  for (const Sale& s : lot.sales) {
    if (CalendarDay(s.r.month, s.r.day, s.r.year).Key() < bought.Key()) return false;
    left = Subtract(left, ParseDecimal(PlainDecimal(s.r.shares)));
  }
  return left.ok && left.mantissa >= 0;
}

// The posting that balances shares at cost and cash, worked out exactly:
// shares x cost less cash, in dollars; left to the tools when the digits
// overflow.
Posting Balancing(std::string account, const std::string& shares, const std::string& cost, const std::string& cash) {
  Posting p;
  p.account = std::move(account);
  Decimal d = Subtract(Multiply(ParseDecimal(shares), ParseDecimal(cost)), ParseDecimal(cash));
  if (d.ok) {
    p.units = Dollars(DecimalText(d));
    p.commodity = "USD";
  }
  return p;
}

// Adds a note only when CalendarDay reports that it moved the recorded date.
void NoteMoved(Book& book, const char* what, int rec, int month, int day, int year) {
  if (CalendarDay(month, day, year).moved)
    book.notes.push_back(std::string(what) + " record " + std::to_string(rec) + " is dated " + std::to_string(month) +
                         "/" + std::to_string(day) + "/" + std::to_string(year) +
                         "; written as the month's last day.");
}

// key orders entries in the sort; date is the ISO text that gets written.
Entry Dated(const Day& d, std::string narration) {
  Entry e;
  e.key = d.Key();
  e.date = d.Iso();
  e.narration = std::move(narration);
  return e;
}

// A posting with no amount, for the tools to balance.
Posting Rest(std::string account) {
  Posting p;
  p.account = std::move(account);
  return p;
}

Posting Money(std::string account, const std::string& plain) {
  Posting p = Rest(std::move(account));
  p.units = Dollars(plain);
  p.commodity = "USD";
  return p;
}

// The same label on a purchase, its sales and its held posting ties each sale to its lot.
std::string Label(int lotRec) { return "lot " + std::to_string(lotRec); }

}  // namespace

// Pads to two decimals: "12" becomes "12.00" and "-3.5" becomes "-3.50"; a value with three or
// more places is left as it is.
std::string Dollars(const std::string& plain) {
  size_t point = plain.find('.');
  if (point == std::string::npos) return plain + ".00";
  return plain.size() - point == 2 ? plain + "0" : plain;
}

Book MakeBook(const DataSet& set, const Names& names, int longTermMonths) {
  Book book;
  std::vector<Entry> purchases, sales, payments;
  for (const Holding& h : set.holdings) {
    // map::at throws std::out_of_range, so names must cover every portfolio and symbol found in
    // the holdings.
    const std::string folio = names.portfolio.at(h.r.portfolio);
    const std::string commodity = names.commodity.at(h.r.symbol);
    const std::string shares = "Assets:" + folio + ":" + commodity, cash = "Assets:" + folio + ":Cash";
    const std::string name = Utf8(h.r.name);
    for (const Lot& lot : h.lots) {
      const Day bought = CalendarDay(lot.r.month, lot.r.day, lot.r.year);
      NoteMoved(book, "Lot", lot.rec, lot.r.month, lot.r.day, lot.r.year);
      // Lots whose share count rounds to zero or below are skipped, which also keeps the cost
      // division below away from zero.
      if (RoundToReal6(lot.r.shares) <= 0) {
        book.notes.push_back("Lot record " + std::to_string(lot.rec) + " of " + Utf8(h.r.symbol) +
                             " holds no shares; it and its sales are left out.");
        continue;
      }
      if (!Matchable(lot, bought)) book.unmatched.insert(shares);
      // Example: 1250 paid for 100 shares gives 12.5, written as "12.50".
      const std::string cost = Dollars(PlainDecimal(lot.r.amount / lot.r.shares));
      Posting held = Rest(shares);
      held.units = PlainDecimal(lot.r.shares);
      held.commodity = commodity;
      held.cost = cost;
      held.lotDate = bought.Iso();
      held.lotLabel = Label(lot.rec);
      Entry buy = Dated(bought, "Bought " + name);
      buy.meta = {{"lot", Label(lot.rec), true}, {"total-cost", Usd(lot.r.amount), false},
                  {"commission", Usd(lot.r.commission), false}, {"dividend-rate", Usd(lot.r.dividend), false}};
      // Cash is worked out as -shares × cost, so the entry balances exactly at the written cost;
      // the recorded amount is kept only as total-cost meta.
      buy.postings = {held, Balancing(cash, PlainDecimal(-lot.r.shares), cost, "0")};
      purchases.push_back(std::move(buy));
      book.accounts.insert(shares);
      book.accounts.insert(cash);

      for (const Sale& s : lot.sales) {
        NoteMoved(book, "Sale", s.rec, s.r.month, s.r.day, s.r.year);
        // net is used only to choose and work out the sale price.
        const double net = s.r.amount - s.r.commission;
        std::string gains = "Income:" + folio + ":Gains";
        // Example with longTermMonths 12: a sale 13 months after the purchase goes to Gains:Long;
        // 0 or less keeps a single Gains account.
        if (longTermMonths > 0) gains += MonthsHeld(lot.r, s.r) >= longTermMonths ? ":Long" : ":Short";
        // Copying held keeps the cost, lot date and label, so the sale names the same lot; only
        // the share count is negated.
        Posting sold = held;
        sold.units = PlainDecimal(-s.r.shares);
        Entry sell = Dated(CalendarDay(s.r.month, s.r.day, s.r.year), "Sold " + name);
        sell.meta = {{"lot", Label(lot.rec), true}, {"proceeds", Usd(s.r.amount), false},
                     {"commission", Usd(s.r.commission), false}};
        const std::string proceeds = Difference(s.r.amount, s.r.commission);
        // Set only when shares and net are both positive, so there is no division by zero and
        // never a negative price.
        if (RoundToReal6(s.r.shares) > 0 && net > 0) sold.salePrice = Dollars(PlainDecimal(net / s.r.shares));
        sell.postings = {sold, Money(cash, proceeds), Balancing(gains, PlainDecimal(s.r.shares), cost, proceeds)};
        sales.push_back(std::move(sell));
        book.accounts.insert(gains);
      }
    }
    // Each payment moves its amount into cash and the same amount out of a per-symbol dividend
    // income account.
    for (const Payment& p : h.payments) {
      const Day paid = CalendarDay(p.r.month, p.r.day, p.r.year);
      NoteMoved(book, "Dividend", p.rec, p.r.month, p.r.day, p.r.year);
      const std::string income = "Income:" + folio + ":Dividends:" + commodity;
      Entry e = Dated(paid, "Dividend " + name);
      e.postings = {Money(cash, PlainDecimal(p.r.amount)), Money(income, PlainDecimal(-p.r.amount))};
      payments.push_back(std::move(e));
      book.accounts.insert(cash);
      book.accounts.insert(income);
    }
  }

  // Same-day purchases come before sales, so a lot exists when it is sold from.
  std::vector<Entry> all;
  for (auto* list : {&purchases, &sales, &payments})
    for (Entry& e : *list) all.push_back(std::move(e));
  // The stable sort keeps the joined order among entries with the same key, and the order of
  // holdings within each list.
  std::stable_sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  // The earliest entry's date, or a fixed date when there are no entries.
  book.openDate = all.empty() ? "2000-01-01" : all.front().date;

  if (!set.assets.empty()) {
    Entry opening;
    // Key 0, and inserted after the sort, so the opening balances come before every other entry.
    opening.key = 0;
    opening.date = book.openDate;
    opening.narration = "Other assets and liabilities";
    // Collects the negated amounts, so equity takes the opposite of their sum: assets of 500 and
    // -200 give -300.
    Decimal total;
    for (const Asset& a : set.assets) {
      const std::string& account = names.asset.at(a.rec);
      total = Subtract(total, ParseDecimal(PlainDecimal(a.r.amount)));
      Posting p = Money(account, PlainDecimal(a.r.amount));
      // The account id is kept as meta only when it is not blank once trimmed.
      if (!check::Trimmed(a.r.account).empty()) p.meta.push_back({"account-id", Utf8(a.r.account), true});
      opening.postings.push_back(std::move(p));
      book.accounts.insert(account);
    }
    // If the sum overflowed, the equity posting is left without an amount for the tools to
    // balance.
    opening.postings.push_back(total.ok ? Money("Equity:Opening-Balances", DecimalText(total))
                                        : Rest("Equity:Opening-Balances"));
    book.accounts.insert("Equity:Opening-Balances");
    all.insert(all.begin(), std::move(opening));
  }
  book.entries = std::move(all);
  return book;
}

}  // namespace exporter
