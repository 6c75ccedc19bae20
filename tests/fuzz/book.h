// The generator's picture of the data set: portfolio names, holdings in file
// order and each lot's date and unsold balance. It follows what the keys
// typed should do, so that the next keys answer the screens that then come;
// when a run strays from it, the keys are simply random for a while.
#pragma once
#include <string>
#include <vector>

namespace fuzz {

struct BookSale {
  long dateKey = 0;
  double shares = 0;
};

struct BookLot {
  long dateKey = 0;  // purchase date, ordered as the program orders it
  double shares = 0;
  double balance = 0;  // shares less the sales
  std::vector<BookSale> sales;
};

struct BookHolding {
  std::string symbol;  // as stored: upper case, padded to 10
  int portfolio = 1;
  std::vector<BookLot> lots;  // chain order
};

struct Book {
  std::vector<std::string> folios;  // portfolio k is folios[k - 1], padded to 25
  std::vector<BookHolding> holdings;
};

Book FreshBook();
// The book of the data files under hostDir.
Book ReadBook(const std::string& hostDir);

std::string StoredSymbol(const std::string& typed);
std::string StoredFolio(const std::string& typed);
long DateKey(int month, int day, int year);

// Symbols in file order, once each, as the security picker lists them.
std::vector<std::string> Symbols(const Book& b);
// Indexes of the holdings of symbol, in file order.
std::vector<int> Group(const Book& b, const std::string& symbol);

// A purchase into the holding of symbol in portfolio: a new holding goes
// before the symbol's others, or into symbol order when the symbol is new.
void AddLot(Book& b, const std::string& symbol, int portfolio, const BookLot& lot);
// A purchase into holding h itself (one portfolio: the symbol's first holding).
void AddLotTo(Book& b, int h, const BookLot& lot);

double Balance(const BookHolding& h);
int LotsWithBalance(const BookHolding& h);
// The lots with a balance, oldest purchase first: the work-file order.
std::vector<int> SaleOrder(const BookHolding& h);
void SellFromLot(BookLot& lot, long dateKey, double shares);
void SellFirstInFirstOut(BookHolding& h, long dateKey, double shares);
void Split(Book& b, const std::string& symbol, long recordKey, double ratio);

}  // namespace fuzz
