// The data-set check: sound sets give one totals line, each kind of damage
// gives its own fault line, and no damage makes it loop or crash.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "support/data_set.h"
#include "check/check.h"
#include "platform/journal_log.h"
#include "platform/paths.h"
#include "support/support.h"

using holdings_test::ReadAll;
using holdings_test::WriteAll;
using testing_support::TempDir;

namespace {

// CheckDataSet takes the directory in the form platform::DosFromHost gives for the temporary host
// path, not the host path itself.
std::string DosOf(const TempDir& dir) { return platform::DosFromHost(dir.path); }

// True when any fault line contains part anywhere in it, so a test can match a fragment without
// the record numbers around it; an empty fault list gives false.
bool HasFault(const check::CheckResult& r, const std::string& part) {
  for (const std::string& f : r.faults)
    if (f.find(part) != std::string::npos) return true;
  return false;
}

// Joins every fault line, each ending in a newline, for use as a failure message that shows
// everything the check reported.
std::string AllFaults(const check::CheckResult& r) {
  std::string s;
  for (const std::string& f : r.faults) s += f + "\n";
  return s;
}

// The loaded files of a data set, changed in memory and written back.
struct Files {
  std::string dir;
  std::vector<store::SecurityRecord> portmas;
  std::vector<store::LotRecord> pursale;
  std::vector<store::IncomeRecord> stkinc;
  std::vector<store::HistoryRecord> stkhis;
  // Each file is read whole into a vector whose element 0 is the header record, so data records
  // sit at the same 1-based numbers the link fields use.
  explicit Files(const std::string& d) : dir(d) {
    portmas = ReadAll<store::SecurityRecord>(dir + "/portmas.dat");
    pursale = ReadAll<store::LotRecord>(dir + "/pursale.dat");
    stkinc = ReadAll<store::IncomeRecord>(dir + "/stkinc.dat");
    stkhis = ReadAll<store::HistoryRecord>(dir + "/stkhis.dat");
  }
  // All four files are written back even if unchanged; portdir.dat, assets.dat and index.dat stay
  // as generated.
  void Save() {
    WriteAll(dir + "/portmas.dat", portmas);
    WriteAll(dir + "/pursale.dat", pursale);
    WriteAll(dir + "/stkinc.dat", stkinc);
    WriteAll(dir + "/stkhis.dat", stkhis);
  }
  // Record number of the first holding matching want.
  size_t Holding(const std::function<bool(size_t)>& want) const {
    // Starts at 1 to skip the header record. If no holding matches, a non-fatal failure is
    // recorded and record 1 is returned, so the damage is still applied and the other cases still
    // run.
    for (size_t i = 1; i < portmas.size(); ++i)
      if (want(i)) return i;
    ADD_FAILURE() << "the generated set has no such holding";
    return 1;
  }
  // Follows lotLink from the holding's first lot until a record links to 0. The chain must still
  // be intact when this is called, so the looping cases call it before they change any link.
  size_t LastLot(size_t h) const {
    size_t r = static_cast<size_t>(portmas[h].firstLot);
    while (pursale[r].lotLink != 0) r = static_cast<size_t>(pursale[r].lotLink);
    return r;
  }
  // Picks the first record with a non-zero saleLink and positive shares and dividend fields; like
  // Holding, it records a failure and returns 1 when the set has none.
  size_t LotWithSale() const {
    for (size_t r = 1; r < pursale.size(); ++r)
      if (pursale[r].saleLink != 0 && pursale[r].shares > 0 && pursale[r].dividend > 0) return r;
    ADD_FAILURE() << "the generated set has no sold lot";
    return 1;
  }
};

// A fresh set holds only the one portfolio, yet the totals line still names all eight counts with
// their zeros.
TEST(CheckDataSet, FreshSetIsSound) {
  TempDir dir;
  holdings_test::WriteFreshSet(dir.path);
  check::CheckResult r = check::CheckDataSet(DosOf(dir));
  EXPECT_TRUE(r.Sound()) << AllFaults(r);
  EXPECT_EQ(r.Totals(),
            "sound: 1 portfolios, 0 holdings, 0 lots, 0 sales, 0 histories, 0 income records, 0 assets, "
            "0 indexes");
}

// The size guards make sure the generated set is large enough for the count comparisons to mean
// something; unreached 0 means the check walked to every record.
TEST(CheckDataSet, GeneratedSetIsSoundAndCounted) {
  TempDir dir;
  holdings_test::GeneratedSet g = holdings_test::GenerateDataSet(dir.path, 7, 180);
  ASSERT_GT(g.holdings, 250);
  ASSERT_GT(g.sales, 50);
  check::CheckResult r = check::CheckDataSet(DosOf(dir));
  EXPECT_TRUE(r.Sound()) << AllFaults(r);
  EXPECT_EQ(r.portfolios, g.portfolios);
  EXPECT_EQ(r.holdings, g.holdings);
  EXPECT_EQ(r.lots, g.lots);
  EXPECT_EQ(r.sales, g.sales);
  EXPECT_EQ(r.histories, g.histories);
  EXPECT_EQ(r.incomes, g.incomes);
  EXPECT_EQ(r.assets, 3);
  EXPECT_EQ(r.indexes, 2);
  EXPECT_EQ(r.unreached, 0);
}

// A 6-byte real keeps about 12 digits: on a lot of 74 trillion shares a
// sale leaves rounding of tens of shares, which is no fault; 1,000 is.
TEST(CheckDataSet, BalancesAreComparedToTheRealsPrecision) {
  // The balance is the bought shares less the sold ones plus off: 74228100000000 - 1577122620 =
  // 74226522877380. The check must let an error of 60 pass and report one of 1000.
  for (double off : {0.0, 60.0, 1000.0}) {
    TempDir dir;
    holdings_test::WriteFreshSet(dir.path);
    // One holding in portfolio 1 with its lot at record 1 and its sale at record 2; the headers
    // give counts of 1 and 2 to match.
    store::SecurityRecord h{holdings_test::Symbol("BIG"), 1, holdings_test::Name("Big"), 1, 0, 0};
    store::LotRecord lot{holdings_test::Symbol("BIG"), 1, 1, 90, 10, 1, 74228100000000.0, 0, 0, 0, 2};
    store::LotRecord sale{holdings_test::Symbol("BIG"), 1, 1, 91, 5, 1, 1577122620.0, 0, 0, 1, 0};
    lot.balance = 74228100000000.0 - 1577122620.0 + off;
    holdings_test::WriteAll(dir.File("portmas.dat"), std::vector{store::SecurityHeader(1), h});
    holdings_test::WriteAll(dir.File("pursale.dat"), std::vector{store::LotHeader(2), lot, sale});
    EXPECT_EQ(check::CheckDataSet(DosOf(dir)).Sound(), off < 1000) << off;
  }
}

// what names the case in the trace, apply changes the loaded files in memory, and fault must
// appear as part of some fault line.
struct Damage {
  const char* what;
  std::function<void(Files&)> apply;
  const char* fault;  // part of the expected fault line
};

TEST(CheckDataSet, EveryDamageIsReportedWithoutLooping) {
  // Finds a holding whose first lot links onward, so its chain has at least two lots and linking
  // the tail back to the head makes a real loop.
  auto multiLot = [](Files& f) {
    return f.Holding([&](size_t i) { return f.pursale[static_cast<size_t>(f.portmas[i].firstLot)].lotLink != 0; });
  };
  const Damage cases[] = {
      {"lot chain looped back to its head",
       [&](Files& f) {
         size_t h = multiLot(f);
         // The last lot now points at the chain's head, so walking the chain never reaches a 0
         // link.
         f.pursale[f.LastLot(h)].lotLink = f.portmas[h].firstLot;
       },
       "closes a loop"},
      {"sale chain pointing at itself",
       [](Files& f) {
         size_t l = f.LotWithSale();
         size_t s = static_cast<size_t>(f.pursale[l].saleLink);
         // The sale record links to itself, the shortest loop a sale chain can have.
         f.pursale[s].saleLink = static_cast<int16_t>(s);
       },
       "closes a loop"},
      {"two holdings sharing a lot chain",
       [](Files& f) { f.portmas[2].firstLot = f.portmas[1].firstLot; },
       "reaches a record of another chain"},
      {"first lot past the file", [](Files& f) { f.portmas[3].firstLot = 30000; }, "is outside pursale.dat"},
      {"negative next lot", [&](Files& f) { f.pursale[f.LastLot(4)].lotLink = -5; }, "is outside pursale.dat"},
      {"holding without a lot", [](Files& f) { f.portmas[5].firstLot = 0; }, "holding without a purchase lot"},
      {"lot of another symbol",
       [](Files& f) { f.pursale[static_cast<size_t>(f.portmas[6].firstLot)].symbol = "ZZZZZZZZZZ"; },
       "lot of ZZZZZZZZZZ in the chain of"},
      {"sale pointing back at the wrong lot",
       [](Files& f) {
         size_t l = f.LotWithSale();
         // The sale's back link is set to record 1, or to 2 when the lot itself is record 1, so it
         // always names a lot other than the one that owns the sale.
         f.pursale[static_cast<size_t>(f.pursale[l].saleLink)].lotLink = static_cast<int16_t>(l == 1 ? 2 : 1);
       },
       "sale points back to record"},
      {"balance off by a share",
       [](Files& f) { f.pursale[f.LotWithSale()].balance += 1; },
       "less sales"},
      {"holding header count one too many",
       [](Files& f) { f.portmas[0].firstLot = static_cast<int16_t>(f.portmas[0].firstLot + 1); },
       "portmas.dat: header count"},
      {"lot header count one too few",
       [](Files& f) { f.pursale[0].lotLink = static_cast<int16_t>(f.pursale[0].lotLink - 1); },
       "pursale.dat: header count"},
      {"holdings out of symbol order",
       [](Files& f) {
         // Finds two neighbouring holdings with different symbols; swapping them puts the file out
         // of symbol order.
         size_t i = f.Holding([&](size_t k) { return k + 1 < f.portmas.size() && f.portmas[k].symbol != f.portmas[k + 1].symbol; });
         std::swap(f.portmas[i], f.portmas[i + 1]);
       },
       "sorts before"},
      {"symbol twice in one portfolio",
       [](Files& f) {
         size_t i = f.Holding([&](size_t k) { return k + 1 < f.portmas.size() && f.portmas[k].symbol == f.portmas[k + 1].symbol; });
         // The pair already shares a symbol, so giving the second the first's portfolio holds that
         // symbol twice in one portfolio.
         f.portmas[i + 1].portfolio = f.portmas[i].portfolio;
       },
       "held a second time in portfolio"},
      {"group with two histories",
       [](Files& f) {
         size_t i = f.Holding([&](size_t k) { return k + 1 < f.portmas.size() && f.portmas[k].symbol == f.portmas[k + 1].symbol; });
         // The second of a same-symbol pair gets a history record that always differs from the
         // first's: 1 when the first has none, otherwise 0.
         f.portmas[i + 1].historyRec = static_cast<int16_t>(f.portmas[i].historyRec == 0 ? 1 : 0);
       },
       "differs from"},
      {"portfolio beyond the directory", [](Files& f) { f.portmas[7].portfolio = 9; }, "is not in the directory"},
      {"history of another symbol",
       [](Files& f) {
         size_t i = f.Holding([&](size_t k) { return f.portmas[k].historyRec != 0; });
         f.stkhis[static_cast<size_t>(f.portmas[i].historyRec)].symbol = "QQQQQQQQQQ";
       },
       "is of QQQQQQQQQQ"},
      {"income chain looped",
       [](Files& f) {
         size_t i = f.Holding([&](size_t k) { return f.portmas[k].firstIncome != 0; });
         // Walks to the last income record of the chain, then links it back to the chain's head.
         size_t r = static_cast<size_t>(f.portmas[i].firstIncome);
         while (f.stkinc[r].next != 0) r = static_cast<size_t>(f.stkinc[r].next);
         f.stkinc[r].next = f.portmas[i].firstIncome;
       },
       "closes a loop"},
      {"lot dated in month 13",
       [](Files& f) { f.pursale[static_cast<size_t>(f.portmas[2].firstLot)].month = 13; },
       "date 13/"},
      {"sale dated on day 0",
       [](Files& f) { f.pursale[static_cast<size_t>(f.pursale[f.LotWithSale()].saleLink)].day = 0; },
       " is not a date"},
      {"payment dated in year 100",
       [](Files& f) {
         size_t i = f.Holding([&](size_t k) { return f.portmas[k].firstIncome != 0; });
         f.stkinc[static_cast<size_t>(f.portmas[i].firstIncome)].year = 100;
       },
       "/100 is not a date"},
      {"income of another symbol",
       [](Files& f) {
         size_t i = f.Holding([&](size_t k) { return f.portmas[k].firstIncome != 0; });
         f.stkinc[static_cast<size_t>(f.portmas[i].firstIncome)].symbol = "WRONG     ";
       },
       "income of WRONG in the chain"},
  };
  // Each case starts from a freshly generated set, so one case's damage never carries into the
  // next.
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    TempDir dir;
    holdings_test::GenerateDataSet(dir.path, 11, 120);
    Files f(dir.path);
    d.apply(f);
    f.Save();
    check::CheckResult r = check::CheckDataSet(DosOf(dir));
    // The check must return as well as report, even on the looped chains.
    EXPECT_TRUE(HasFault(r, d.fault)) << AllFaults(r);
  }
}

TEST(CheckDataSet, DamagedFilesGiveFaultsNotCrashes) {
  TempDir dir;
  holdings_test::GenerateDataSet(dir.path, 3, 60);
  std::string pursale = testing_support::ReadFile(dir.File("pursale.dat"));
  // Cutting 10 bytes leaves pursale.dat with a partial record at its end.
  testing_support::WriteFile(dir.File("pursale.dat"), pursale.substr(0, pursale.size() - 10));
  std::remove(dir.File("index.dat").c_str());
  // These 100 bytes do not make up the one directory record the file should hold.
  testing_support::WriteFile(dir.File("portdir.dat"), std::string(100, '\x07'));
  check::CheckResult r = check::CheckDataSet(DosOf(dir));
  EXPECT_TRUE(HasFault(r, "pursale.dat: ")) << AllFaults(r);
  EXPECT_TRUE(HasFault(r, "is not a whole number of 51-byte records")) << AllFaults(r);
  EXPECT_TRUE(HasFault(r, "index.dat: missing or unreadable")) << AllFaults(r);
  EXPECT_TRUE(HasFault(r, "portdir.dat: holds 0 records instead of 1")) << AllFaults(r);

  // Random bytes in every file: whatever is reported, the check ends.
  std::mt19937 rng(5);
  for (int round = 0; round < 20; ++round) {
    for (const char* name : {"portdir.dat", "portmas.dat", "pursale.dat", "stkhis.dat", "stkinc.dat",
                             "assets.dat", "index.dat"}) {
      std::string bytes(static_cast<size_t>(std::uniform_int_distribution<int>(0, 3000)(rng)), '\0');
      // Odd rounds keep every byte in 0..3, which gives small counts and link numbers that point
      // inside the files and so send the check down chains. Even rounds use all 256 byte values.
      for (char& c : bytes) c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng) % (round % 2 ? 4 : 256));
      testing_support::WriteFile(dir.File(name), bytes);
    }
    check::CheckResult garbage = check::CheckDataSet(DosOf(dir));
    // No file of random bytes may pass as sound.
    EXPECT_FALSE(garbage.Sound());
  }
}

TEST(CheckCommand, PrintsTotalsOrFaultsWithItsStatus) {
  TempDir dir;
  holdings_test::WriteFreshSet(dir.path);
  // The program prints the totals line on its output and exits with status 0 when the set is
  // sound.
  testing_support::RunResult sound = testing_support::RunProgram("tallimer-check", dir.path, "", {dir.path});
  EXPECT_EQ(sound.status, 0);
  EXPECT_EQ(sound.out,
            "sound: 1 portfolios, 0 holdings, 0 lots, 0 sales, 0 histories, 0 income records, 0 assets, "
            "0 indexes\n");
  // Without an argument the current directory is checked.
  EXPECT_EQ(testing_support::RunProgram("tallimer-check", dir.path, "").status, 0);

  // The header claims 2 holdings but none follow. Removing stkinc.dat adds a second fault, and
  // each fault comes out as one line with status 1.
  std::vector<store::SecurityRecord> portmas{store::SecurityHeader(2)};
  WriteAll(dir.File("portmas.dat"), portmas);
  std::remove(dir.File("stkinc.dat").c_str());
  testing_support::RunResult faulty = testing_support::RunProgram("tallimer-check", dir.path, "", {dir.path});
  EXPECT_EQ(faulty.status, 1);
  EXPECT_EQ(faulty.out,
            "portmas.dat: header count 2, but the file holds 0 data records\n"
            "stkinc.dat: missing or unreadable\n");
}

}  // namespace

// A sealed journal means the files may be halfway through a change until the
// program rolls it back; one still being written (no seal) changed nothing.
TEST(CheckDataSet, APendingRollbackJournalIsAFault) {
  TempDir dir;
  holdings_test::WriteFreshSet(dir.path);
  // A journal that is started but not sealed leaves the set sound. Only after Seal does the check
  // report a change waiting to be undone.
  std::string journal = platform::journal::Start();
  testing_support::WriteFile(dir.File("tallimer.jnl"), journal);
  EXPECT_TRUE(check::CheckDataSet(DosOf(dir)).Sound());
  platform::journal::Seal(journal);
  testing_support::WriteFile(dir.File("tallimer.jnl"), journal);
  check::CheckResult r = check::CheckDataSet(DosOf(dir));
  EXPECT_TRUE(HasFault(r, "tallimer.jnl: an interrupted change waits to be undone")) << AllFaults(r);
}
