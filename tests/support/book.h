// A hand-made data set for tests that need exact lots and sales: holdings
// are added in symbol order, lots and sales are appended and linked as the
// program would link them.
#pragma once
#include <string>
#include <vector>

#include "store/records.h"

namespace holdings_test {

struct Book {
  std::vector<store::SecurityRecord> portmas{store::SecurityHeader(0)};
  std::vector<store::LotRecord> pursale{store::LotHeader(0)};
  std::vector<store::HistoryRecord> stkhis{store::HistoryHeader(0)};

  // Returns the holding's record number.
  int Holding(const std::string& symbol, int portfolio, int historyRec = 0, const std::string& name = "Test Co");
  // A lot bought on date ("m/d/y"), appended to the holding's chain; returns its record number.
  int Lot(int holding, const std::string& date, double shares, double cost = 1000, double dividend = 1);
  // A sale from lot, appended to its sale chain; the lot's balance drops by shares.
  int Sale(int lot, const std::string& date, double shares, double amount = 500);
  // A history record for symbol; returns its record number.
  int History(const std::string& symbol, int lastWeek);
  // All the files of the set under hostDir (directory and the rest fresh).
  void Write(const std::string& hostDir) const;
};

}  // namespace holdings_test
