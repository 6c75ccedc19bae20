// The largest data set the program is meant to carry, for the benchmarks:
// a full "pursale.dat", thousands of holdings in 30 portfolios, one holding
// of 400 open lots and one symbol held in every portfolio. What it holds is
// returned alongside, so a benchmark can work out what an operation must move.
#pragma once
#include <string>

namespace bench_support {

struct MaxDataSet {
  int portfolios = 0;
  int symbols = 0;
  int holdings = 0;
  int lotRecords = 0;     // data records of "pursale.dat": lots and sales
  int histories = 0;
  int incomes = 0;
  // Sorts first, one holding (record 1), lots without sales, 10 shares each.
  std::string saleSymbol;
  int saleLots = 0;
  double saleShares = 0;  // the holding's whole balance
  // Sorts second, held in every portfolio, tracked.
  std::string splitSymbol;
  int splitHoldings = 0;
  int splitLots = 0;
  int splitSales = 0;
};

// Writes the seven files into hostDir; the same set every time.
MaxDataSet WriteMaxDataSet(const std::string& hostDir);

// A symbol that sorts before every symbol of the set.
inline constexpr char FirstNewSymbol[] = "A";
// Every lot and sale of the set is dated before this day of year 05.
inline constexpr int SplitMonth = 6, SplitDay = 15, SplitYear = 5;

}  // namespace bench_support
