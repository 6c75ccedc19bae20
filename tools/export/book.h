// The ledger and Beancount journals share one book: every purchase lot,
// every sale record, every dividend payment and the opening balances as
// dated entries, which each dialect then writes in its own syntax.
#pragma once
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tools/export/data_set.h"
#include "tools/export/names.h"

namespace exporter {

struct Meta {
  std::string key;    // lower case, as Beancount keys must be
  std::string value;  // an amount such as "5.25 USD", or text
  bool text = false;
};

struct Posting {
  std::string account;
  std::string units;      // "" for the posting the tools work out (the balance of the others)
  std::string commodity;  // of units
  std::string cost;       // per share in USD, for shares held at cost; "" otherwise
  std::string lotDate;    // ISO date the lot was bought
  std::string lotLabel;   // names the lot (Beancount)
  std::string salePrice;  // net proceeds per share of a sale (Beancount shows it), "" none
  std::vector<Meta> meta;
};

struct Entry {
  int key = 0;  // yyyymmdd
  std::string date;
  std::string narration;  // UTF-8
  std::vector<Meta> meta;
  std::vector<Posting> postings;
};

struct Book {
  std::vector<std::string> notes;           // comment lines for the top of the journal
  std::string openDate;                     // every account is opened then
  std::set<std::string> accounts;           // every account used
  std::set<std::string> unmatched;          // share accounts whose records a lot-matching tool would refuse
  std::vector<Entry> entries;               // in date order
};

// A dollar amount as written in the journals: the plain decimal with at
// least the two places of cents, which is also what the tools show.
std::string Dollars(const std::string& plain);

// longTermMonths: gains of shares held at least this long go to :Long,
// others to :Short; 0 puts every gain in Income:PORTFOLIO:Gains.
Book MakeBook(const DataSet& set, const Names& names, int longTermMonths);

enum class Dialect { Ledger, Beancount };

// Writes to out; false when a write failed.
bool WriteJournal(const Book& book, const DataSet& set, const Names& names, Dialect dialect, std::FILE* out);

}  // namespace exporter
