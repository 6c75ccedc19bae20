// The fixture of the income and asset screen tests: the security screens'
// fixture (a data set in a temporary current directory) with a few holdings
// to pay dividends on and helpers for "stkinc.dat" and "assets.dat".
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "holdings/fixture.h"
#include "platform/journal.h"
#include "store/records.h"

namespace income_test {

using holdings_test::ReadAll;
using holdings_test::WriteAll;

struct IncomeTest : holdings_test::HoldingsTest {
  // Portfolios MAIN and P2; holdings 1 IBM in MAIN, 2 IBM in P2, 3 KO in
  // MAIN, each with one lot and no income yet.
  void WriteHoldings() {
    SetPortfolios(2);
    std::vector<store::SecurityRecord> portmas{store::SecurityHeader(3)};
    std::vector<store::LotRecord> pursale{store::LotHeader(3)};
    const struct { const char* symbol; const char* name; int portfolio; } held[] = {
        {"IBM", "Intl Business Mach", 1}, {"IBM", "Intl Business Mach", 2}, {"KO", "Coca Cola", 1}};
    for (const auto& h : held) {
      int16_t lot = static_cast<int16_t>(pursale.size());
      portmas.push_back({holdings_test::Symbol(h.symbol), static_cast<uint8_t>(h.portfolio),
                         holdings_test::Name(h.name), lot, 0, 0});
      pursale.push_back({holdings_test::Symbol(h.symbol), 1, 10, 89, 1000, 10, 100, 1, 100, 0, 0});
    }
    WriteAll(dir.File("portmas.dat"), portmas);
    WriteAll(dir.File("pursale.dat"), pursale);
  }

  // Runs an operation until the keys run out in the middle of it, and drops
  // the operation it had begun, as the end of the program would.
  void Interrupt(const std::string& keys, const std::function<void()>& operation) {
    RunUntilOut(keys, operation);
    platform::AbandonOperation();
  }

  std::vector<store::IncomeRecord> Incomes() { return ReadAll<store::IncomeRecord>(dir.File("stkinc.dat")); }
  std::vector<store::AssetRecord> Assets() { return ReadAll<store::AssetRecord>(dir.File("assets.dat")); }
  void WriteAssets(const std::vector<store::AssetRecord>& records) {
    std::vector<store::AssetRecord> file{store::AssetHeader(static_cast<int>(records.size()))};
    file.insert(file.end(), records.begin(), records.end());
    WriteAll(dir.File("assets.dat"), file);
  }
  // Every data file's bytes, to show that nothing was written.
  std::string AllFiles() {
    std::string s;
    for (const char* f : {"portdir.dat", "portmas.dat", "pursale.dat", "stkhis.dat", "stkinc.dat", "assets.dat",
                          "index.dat"})
      s += testing_support::ReadFile(dir.File(f)) + "|";
    return s;
  }
};

// An asset record as the form stores it: account and description padded.
inline store::AssetRecord Asset(const std::string& account, const std::string& description, double amount,
                                int portfolio) {
  std::string a = account, d = description;
  a.resize(store::AccountLength, ' ');
  d.resize(store::DescriptionLength, ' ');
  return {a, d, amount, static_cast<int16_t>(portfolio)};
}

// "<Down>" n - 1 times and Return: item n of a one-column menu.
inline std::string Item(int n) { return holdings_test::Downs(n - 1) + "<Enter>"; }

}  // namespace income_test
