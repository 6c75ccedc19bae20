// The book's rules are the program's as far as the keys depend on them:
// symbol case, padding, holding order, the work-file order of lots and first
// in, first out.
#include "fuzz/book.h"

#include <algorithm>
#include <cctype>

#include "store/records.h"
#include "support/data_set.h"

namespace fuzz {
namespace {

// resize both pads and cuts, so a string longer than n comes back as its first n characters.
std::string Padded(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

// Follows lotLink from first and, for each lot, its saleLink chain. A link of 0, a link outside
// the records, or a chain longer than the record count ends the walk, so a looped chain cannot run
// forever.
std::vector<BookLot> ChainOf(const std::vector<store::LotRecord>& lots, int first) {
  std::vector<BookLot> chain;
  for (int link = first; link > 0 && link < static_cast<int>(lots.size()) && chain.size() < lots.size();
       link = lots[link].lotLink) {
    const store::LotRecord& l = lots[link];
    // Record 0 is the header, which is why a link must be above 0 to be followed.
    BookLot lot{DateKey(l.month, l.day, l.year), l.shares, l.balance, {}};
    for (int sale = l.saleLink; sale > 0 && sale < static_cast<int>(lots.size()) && lot.sales.size() < lots.size();
         sale = lots[sale].saleLink)
      lot.sales.push_back({DateKey(lots[sale].month, lots[sale].day, lots[sale].year), lots[sale].shares});
    chain.push_back(lot);
  }
  return chain;
}

}  // namespace

// One portfolio named MAIN, stored padded, and no holdings.
Book FreshBook() { return Book{{StoredFolio("MAIN")}, {}}; }

Book ReadBook(const std::string& hostDir) {
  Book b;
  auto dir = holdings_test::ReadAll<store::PortfolioDirectory>(hostDir + "/portdir.dat");
  // The count in the directory record limits how many names are read; an empty portdir.dat gives
  // no portfolios.
  for (int k = 1; !dir.empty() && k <= dir[0].count; ++k) b.folios.push_back(dir[0].names[k]);
  auto holdings = holdings_test::ReadAll<store::SecurityRecord>(hostDir + "/portmas.dat");
  auto lots = holdings_test::ReadAll<store::LotRecord>(hostDir + "/pursale.dat");
  // Starts at 1 to skip the header record; each holding keeps portmas.dat order.
  for (size_t i = 1; i < holdings.size(); ++i)
    b.holdings.push_back({holdings[i].symbol, holdings[i].portfolio, ChainOf(lots, holdings[i].firstLot)});
  return b;
}

// Cuts to SymbolLength and uppercases everything but an 'r' following " P". Since earlier letters
// are raised first, "xyz pr" becomes "XYZ Pr".
std::string StoredSymbol(const std::string& typed) {
  std::string s = typed.substr(0, store::SymbolLength);
  for (size_t i = 0; i < s.size(); ++i) {
    bool preferred = s[i] == 'r' && i >= 2 && s[i - 2] == ' ' && s[i - 1] == 'P';
    if (!preferred) s[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
  }
  return Padded(s, store::SymbolLength);
}

std::string StoredFolio(const std::string& typed) {
  return Padded(typed.substr(0, store::PortfolioNameLength), store::PortfolioNameLength);
}

// Gives yyyymmdd order, with years below 33 placed after all others. For example, 1/20/5 is 50120
// + 1000000 = 1050120, which is later than 6/1/90 at 900601.
long DateKey(int month, int day, int year) { return year * 10000L + month * 100 + day + (year < 33 ? 1000000 : 0); }

// Drops only repeats next to each other, so it relies on holdings of one symbol being adjacent.
std::vector<std::string> Symbols(const Book& b) {
  std::vector<std::string> out;
  for (const BookHolding& h : b.holdings)
    if (out.empty() || out.back() != h.symbol) out.push_back(h.symbol);
  return out;
}

std::vector<int> Group(const Book& b, const std::string& symbol) {
  std::vector<int> out;
  for (size_t i = 0; i < b.holdings.size(); ++i)
    if (b.holdings[i].symbol == symbol) out.push_back(static_cast<int>(i));
  return out;
}

// Adds to the symbol's holding in that portfolio if there is one. Otherwise a new holding goes in
// front of the symbol's group, or, for a new symbol, before the first holding with a greater
// symbol, which keeps the groups sorted and adjacent.
void AddLot(Book& b, const std::string& symbol, int portfolio, const BookLot& lot) {
  std::vector<int> group = Group(b, symbol);
  for (int h : group) {
    if (b.holdings[h].portfolio == portfolio) {
      b.holdings[h].lots.push_back(lot);
      return;
    }
  }
  size_t at = group.empty() ? 0 : static_cast<size_t>(group.front());
  if (group.empty())
    while (at < b.holdings.size() && b.holdings[at].symbol < symbol) ++at;
  b.holdings.insert(b.holdings.begin() + static_cast<long>(at), BookHolding{symbol, portfolio, {lot}});
}

void AddLotTo(Book& b, int h, const BookLot& lot) { b.holdings[h].lots.push_back(lot); }

// Lots with no balance, or a negative one, add nothing.
double Balance(const BookHolding& h) {
  double total = 0;
  for (const BookLot& l : h.lots)
    if (l.balance > 0) total += l.balance;
  return total;
}

int LotsWithBalance(const BookHolding& h) {
  return static_cast<int>(std::count_if(h.lots.begin(), h.lots.end(), [](const BookLot& l) { return l.balance > 0; }));
}

std::vector<int> SaleOrder(const BookHolding& h) {
  std::vector<int> order;
  for (size_t i = 0; i < h.lots.size(); ++i)
    if (h.lots[i].balance > 0) order.push_back(static_cast<int>(i));
  // A stable sort, so lots with the same date keep their order in the work file.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return h.lots[a].dateKey < h.lots[b].dateKey; });
  return order;
}

void SellFromLot(BookLot& lot, long dateKey, double shares) {
  lot.balance -= shares;
  lot.sales.push_back({dateKey, shares});
}

void SellFirstInFirstOut(BookHolding& h, long dateKey, double shares) {
  double remaining = shares;
  for (int i : SaleOrder(h)) {
    if (remaining < 0.001) break;
    BookLot& l = h.lots[i];
    if (l.balance <= 0.001) continue;
    // A lot whose balance falls short of what remains by more than 0.001 is sold out. For example,
    // balance 100 with 120 remaining sells 100 and carries 20 to the next lot. Whatever is left
    // after the last lot is not sold.
    double q = l.balance - remaining < -0.001 ? l.balance : remaining;
    SellFromLot(l, dateKey, q);
    remaining -= q;
  }
}

// Sales and lots dated before recordKey are scaled, then each balance is recomputed. For example,
// a lot of 100 with a sale of 40, both earlier, at ratio 2 becomes 200 shares, a sale of 80 and a
// balance of 120.
void Split(Book& b, const std::string& symbol, long recordKey, double ratio) {
  for (int h : Group(b, symbol)) {
    for (BookLot& l : b.holdings[h].lots) {
      double sold = 0;
      for (BookSale& s : l.sales) {
        if (s.dateKey < recordKey) s.shares *= ratio;
        sold += s.shares;
      }
      if (l.dateKey < recordKey) l.shares *= ratio;
      l.balance = l.shares - sold;
    }
  }
}

}  // namespace fuzz
