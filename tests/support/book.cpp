// The hand-made data set.
#include "support/book.h"

#include "support/data_set.h"

namespace holdings_test {
namespace {

// Splits "m/d/y" at its two slashes with no range checks; for "6/30/91", a = 1 and b = 4, giving
// month 6, day 30 and year 91. std::stoi throws if a part is not a number.
void SetDate(store::LotRecord& r, const std::string& date) {
  size_t a = date.find('/'), b = date.find('/', a + 1);
  r.month = static_cast<int16_t>(std::stoi(date.substr(0, a)));
  r.day = static_cast<int16_t>(std::stoi(date.substr(a + 1, b - a - 1)));
  r.year = static_cast<int16_t>(std::stoi(date.substr(b + 1)));
}

}  // namespace

// The returned record number is the index in portmas; index 0 holds the header, so the first
// holding is record 1.
int Book::Holding(const std::string& symbol, int portfolio, int historyRec, const std::string& name) {
  store::SecurityRecord h;
  h.symbol = Symbol(symbol);
  h.portfolio = static_cast<uint8_t>(portfolio);
  h.name = Name(name);
  h.historyRec = static_cast<int16_t>(historyRec);
  portmas.push_back(h);
  return static_cast<int>(portmas.size() - 1);
}

int Book::Lot(int holding, const std::string& date, double shares, double cost, double dividend) {
  store::SecurityRecord& h = portmas[static_cast<size_t>(holding)];
  store::LotRecord lot;
  lot.symbol = h.symbol;
  SetDate(lot, date);
  // Commission is always 10, and the balance starts at the full share count until Sale reduces it.
  lot.amount = cost;
  lot.commission = 10;
  lot.shares = shares;
  lot.dividend = dividend;
  lot.balance = shares;
  pursale.push_back(lot);
  int rec = static_cast<int>(pursale.size() - 1);
  // A firstLot of 0 marks an empty chain; this works because record 0 is the header, so no lot can
  // be there.
  if (h.firstLot == 0) {
    h.firstLot = static_cast<int16_t>(rec);
  } else {
    // Walks lotLink to the tail of the chain, so lots stay linked in the order they were added.
    size_t at = static_cast<size_t>(h.firstLot);
    while (pursale[at].lotLink != 0) at = static_cast<size_t>(pursale[at].lotLink);
    pursale[at].lotLink = static_cast<int16_t>(rec);
  }
  return rec;
}

int Book::Sale(int lotRec, const std::string& date, double shares, double amount) {
  store::LotRecord sale;
  sale.symbol = pursale[static_cast<size_t>(lotRec)].symbol;
  SetDate(sale, date);
  sale.amount = amount;
  sale.commission = 5;
  sale.shares = shares;
  // A sale's lotLink points back to the lot it came from, not to a next lot.
  sale.lotLink = static_cast<int16_t>(lotRec);
  pursale.push_back(sale);
  int rec = static_cast<int>(pursale.size() - 1);
  store::LotRecord& lot = pursale[static_cast<size_t>(lotRec)];
  lot.balance -= shares;
  // The sale chain is built like the lot chain, through saleLink: the lot holds the first sale,
  // and each sale holds the next.
  if (lot.saleLink == 0) {
    lot.saleLink = static_cast<int16_t>(rec);
  } else {
    size_t at = static_cast<size_t>(lot.saleLink);
    while (pursale[at].saleLink != 0) at = static_cast<size_t>(pursale[at].saleLink);
    pursale[at].saleLink = static_cast<int16_t>(rec);
  }
  return rec;
}

int Book::History(const std::string& symbol, int lastWeek) {
  store::HistoryRecord h;
  h.symbol = Symbol(symbol);
  h.lastWeek = static_cast<int16_t>(lastWeek);
  // Week w gets fixed prices (high 40 + w, low 20 + w, close 30 + w), so tests can predict every
  // slot.
  for (int w = 1; w <= store::WeekSlots; ++w) {
    h.high[w] = 40 + w;
    h.low[w] = 20 + w;
    h.close[w] = 30 + w;
    h.volume[w] = 1000 + w;
  }
  stkhis.push_back(h);
  return static_cast<int>(stkhis.size() - 1);
}

// Works on copies so the method can stay const; each header's count is the number of records after
// it. Only these three files are written here.
void Book::Write(const std::string& hostDir) const {
  std::vector<store::SecurityRecord> m = portmas;
  std::vector<store::LotRecord> p = pursale;
  std::vector<store::HistoryRecord> s = stkhis;
  store::SetHeaderCount(m[0], static_cast<int>(m.size() - 1));
  store::SetHeaderCount(p[0], static_cast<int>(p.size() - 1));
  store::SetHeaderCount(s[0], static_cast<int>(s.size() - 1));
  WriteAll(hostDir + "/portmas.dat", m);
  WriteAll(hostDir + "/pursale.dat", p);
  WriteAll(hostDir + "/stkhis.dat", s);
}

}  // namespace holdings_test
