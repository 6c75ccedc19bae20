// The data set as the export reads it: the holdings of the chosen portfolios
// with their lots, each lot's sales and the holding's payments, the other
// assets and liabilities, and the weekly histories. Read once, after the
// checker has found the set sound, so every chain can be walked as linked.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "store/records.h"

namespace exporter {

struct Sale {
  int rec = 0;  // record in "pursale.dat"
  store::LotRecord r;
};

struct Lot {
  int rec = 0;
  store::LotRecord r;
  std::vector<Sale> sales;  // in the order they were written
};

struct Payment {
  int rec = 0;  // record in "stkinc.dat"
  store::IncomeRecord r;
};

struct Holding {
  int rec = 0;  // record in "portmas.dat"
  store::SecurityRecord r;
  std::vector<Lot> lots;          // chain order
  std::vector<Payment> payments;  // chain order
};

struct Asset {
  int rec = 0;  // record in "assets.dat"
  store::AssetRecord r;
};

// Of a history only what the export writes: the four weekly arrays (the
// high, low and volume only for CSV) and the newest week.
struct History {
  std::string symbol;
  store::WeekArray high{}, low{}, close{}, volume{};
  int lastWeek = 0;
};

struct DataSet {
  std::string path;                                       // DOS directory ending in "\"
  std::array<std::string, store::MaxPortfolios + 1> names; // portfolio names, blank-padded; [0] unused
  int portfolioCount = 0;
  std::array<bool, store::MaxPortfolios + 1> chosen{};    // portfolios exported
  std::vector<Holding> holdings;                          // of the chosen portfolios, file order
  std::vector<std::string> symbols;                       // of every holding, file (symbol) order
  std::vector<Asset> assets;                              // of the chosen portfolios, file order
  std::vector<History> histories;                         // by record number; [0] unused
  std::vector<store::IndexRecord> indexes;
};

// Reads the set under dosPath (ending in "\"). wanted: portfolio numbers, all
// when empty. allWeeks: the high, low and volume are read too. False with a
// line in problem when a file cannot be read whole.
bool ReadDataSet(const std::string& dosPath, const std::vector<int>& wanted, bool allWeeks, DataSet& out,
                 std::string& problem);

}  // namespace exporter
