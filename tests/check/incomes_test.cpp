// The check of "stkinc.dat" beyond the chain walk and of "assets.dat": every
// income record in at most one holding's chain of its symbol (one in none is
// waste, noted), every asset in a portfolio of the directory, and the asset
// count matching the file.
#include <gtest/gtest.h>

#include <functional>

#include "check/check.h"
#include "platform/paths.h"
#include "support/data_set.h"
#include "support/support.h"

using holdings_test::Folio;
using holdings_test::Name;
using holdings_test::Symbol;
using holdings_test::WriteAll;

namespace {

// Two portfolios; IBM (record 1) and KO (record 2) in MAIN, each with one
// lot; IBM's income chain 1 -> 2, KO's 3; two assets, one in each portfolio.
struct IncomeSet {
  store::PortfolioDirectory directory = store::InitialDirectory();
  std::vector<store::SecurityRecord> portmas{store::SecurityHeader(2),
                                             {Symbol("IBM"), 1, Name("Intl Business Mach"), 1, 0, 1},
                                             {Symbol("KO"), 1, Name("Coca Cola"), 2, 0, 3}};
  std::vector<store::LotRecord> pursale{store::LotHeader(2),
                                        {Symbol("IBM"), 1, 1, 90, 100, 1, 10, 1, 10, 0, 0},
                                        {Symbol("KO"), 1, 1, 90, 100, 1, 10, 1, 10, 0, 0}};
  std::vector<store::IncomeRecord> stkinc{store::IncomeHeader(3), {Symbol("IBM"), 3, 15, 95, 10, 2},
                                          {Symbol("IBM"), 6, 15, 95, 10, 0}, {Symbol("KO"), 4, 1, 95, 5, 0}};
  std::vector<store::AssetRecord> assets{store::AssetHeader(2),
                                         {"A-1            ", "Cash" + std::string(21, ' '), 100, 1},
                                         {"L-1            ", "Loan" + std::string(21, ' '), -50, 2}};
  IncomeSet() {
    directory.count = 2;
    directory.names[2] = Folio("P2");
  }
  void Write(const std::string& dir) const {
    holdings_test::WriteFreshSet(dir);
    WriteAll(dir + "/portdir.dat", std::vector{directory});
    WriteAll(dir + "/portmas.dat", portmas);
    WriteAll(dir + "/pursale.dat", pursale);
    WriteAll(dir + "/stkinc.dat", stkinc);
    WriteAll(dir + "/assets.dat", assets);
  }
};

std::string Faults(const check::CheckResult& r) {
  std::string s;
  for (const std::string& f : r.faults) s += f + "\n";
  return s;
}

TEST(CheckIncomes, ASoundSetIsCounted) {
  testing_support::TempDir dir;
  IncomeSet().Write(dir.path);
  check::CheckResult r = check::CheckDataSet(platform::DosFromHost(dir.path));
  EXPECT_TRUE(r.Sound()) << Faults(r);
  EXPECT_EQ(r.incomes, 3);
  EXPECT_EQ(r.assets, 2);
}

TEST(CheckIncomes, EveryFaultIsReported) {
  const struct {
    const char* what;
    std::function<void(IncomeSet&)> damage;
    const char* fault;  // the whole line
  } cases[] = {
      {"a record in two chains", [](IncomeSet& s) { s.stkinc[3].next = 2; },
       "stkinc.dat record 3: next link 2 reaches a record of another chain"},
      {"a record of another symbol", [](IncomeSet& s) { s.stkinc[2].symbol = Symbol("KO"); },
       "stkinc.dat record 2: income of KO in the chain of IBM (portmas.dat record 1)"},
      {"a looped chain", [](IncomeSet& s) { s.stkinc[2].next = 1; }, "stkinc.dat record 2: next link 1 closes a loop"},
      {"a chain leaving the file", [](IncomeSet& s) { s.portmas[2].firstIncome = 4; },
       "portmas.dat record 2: first income link 4 is outside stkinc.dat (1 to 3)"},
      {"an asset of portfolio 0", [](IncomeSet& s) { s.assets[1].portfolio = 0; },
       "assets.dat record 1: portfolio 0 is not in the directory (1 to 2)"},
      {"an asset of an undefined portfolio", [](IncomeSet& s) { s.assets[2].portfolio = 3; },
       "assets.dat record 2: portfolio 3 is not in the directory (1 to 2)"},
      {"an asset count past the file", [](IncomeSet& s) { s.assets[0] = store::AssetHeader(3); },
       "assets.dat: header count 3, but the file holds 2 data records"},
      {"an asset count short of the file", [](IncomeSet& s) { s.assets[0] = store::AssetHeader(-1); },
       "assets.dat: header count -1, but the file holds 2 data records"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir dir;
    IncomeSet s;
    c.damage(s);
    s.Write(dir.path);
    check::CheckResult r = check::CheckDataSet(platform::DosFromHost(dir.path));
    EXPECT_NE(Faults(r).find(std::string(c.fault) + "\n"), std::string::npos) << Faults(r);
  }
}

// A payment left out of every chain (an interrupted entry leaves one) is
// waste that a purge reclaims, not damage: the set stays sound, so it is
// still backed up, restored and exported.
TEST(CheckIncomes, ARecordInNoChainIsANoteNotAFault) {
  testing_support::TempDir dir;
  IncomeSet s;
  s.stkinc[1].next = 0;
  s.Write(dir.path);
  check::CheckResult r = check::CheckDataSet(platform::DosFromHost(dir.path));
  EXPECT_TRUE(r.Sound()) << Faults(r);
  EXPECT_EQ(r.level, check::Level::Waste);
  EXPECT_EQ(r.notes, std::vector<std::string>{"stkinc.dat record 2: income of IBM is in no holding's chain"});
}

}  // namespace
