// The purge: holdings retained or deleted one by one, the four files rebuilt
// with each lot followed by its sales, payments together, one history per
// retained symbol; the delete report line for line; the set sound after any
// mix of answers, and the purge's backup restoring it byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "check/check.h"
#include "maintenance/maintenance.h"
#include "platform/headless/headless.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "store/file_set.h"
#include "support/book.h"
#include "support/data_set.h"
#include "support/support.h"
#include "ui/menu.h"

using holdings_test::Book;
using holdings_test::ReadAll;
using holdings_test::Symbol;
using holdings_test::WriteAll;
using testing_support::ReadFile;
using testing_support::StartScreen;
using testing_support::TempDir;

namespace {

const std::string kRetain = "<Enter>";
const std::string kDelete = "<Right><Enter>n";

struct Purge : ::testing::Test {
  TempDir dir;
  void SetUp() override {
    holdings_test::WriteFreshSet(dir.path);
    holdings_test::UseDataSet(dir.path);
    ui::InitSchemes();
    store::FilesPresent = true;
    setenv("TALLIMER_PRINTER", dir.File("report.txt").c_str(), 1);
  }
  void TearDown() override { unsetenv("TALLIMER_PRINTER"); }
  // Answers the question, then each holding in turn.
  void Run(const std::vector<std::string>& answers) {
    std::string keys = "y";
    for (const std::string& a : answers) keys += a;
    StartScreen(keys);
    maintenance::PurgeObsoleteData();
    EXPECT_EQ(platform::headless::KeysLeft(), 0);
  }
  std::vector<store::SecurityRecord> Holdings() { return ReadAll<store::SecurityRecord>(dir.File("portmas.dat")); }
  std::vector<store::LotRecord> Lots() { return ReadAll<store::LotRecord>(dir.File("pursale.dat")); }
  std::vector<store::HistoryRecord> Histories() { return ReadAll<store::HistoryRecord>(dir.File("stkhis.dat")); }
  std::vector<store::IncomeRecord> Incomes() { return ReadAll<store::IncomeRecord>(dir.File("stkinc.dat")); }
  bool Sound() { return check::CheckDataSet(platform::DosFromHost(dir.path)).Sound(); }
};

store::IncomeRecord Payment(const std::string& symbol, int month, double amount, int next) {
  return store::IncomeRecord{Symbol(symbol), static_cast<int16_t>(month), 1, 95, amount, static_cast<int16_t>(next)};
}

// Two lots of 3 and 1 sales, stored apart and among another holding's
// records, come out as lot, sale, sale, sale, lot, sale.
TEST_F(Purge, EachLotIsFollowedByItsOwnSales) {
  Book book;
  int ibm = book.Holding("IBM", 1);
  int ko = book.Holding("KO", 1);
  int first = book.Lot(ibm, "1/1/90", 100);
  book.Lot(ko, "1/1/90", 10);
  int second = book.Lot(ibm, "1/1/91", 50);
  book.Sale(first, "1/1/92", 10);
  book.Sale(second, "1/1/92", 5);
  book.Sale(first, "2/1/92", 20);
  book.Sale(first, "3/1/92", 30);
  book.pursale.push_back(book.pursale[1]);  // a record no chain reaches
  book.pursale.back().lotLink = 0;
  book.pursale.back().saleLink = 0;
  book.Write(dir.path);
  Run({kRetain, kDelete});

  std::vector<store::LotRecord> lots = Lots();
  ASSERT_EQ(lots.size(), 7u);
  EXPECT_EQ(store::HeaderCount(lots[0]), 6);
  const double shares[] = {0, 100, 10, 20, 30, 50, 5};
  const int lotLink[] = {0, 5, 1, 1, 1, 0, 5};
  const int saleLink[] = {0, 2, 3, 4, 0, 6, 0};
  for (int r = 1; r <= 6; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(lots[r].shares, shares[r]);
    EXPECT_EQ(lots[r].lotLink, lotLink[r]);
    EXPECT_EQ(lots[r].saleLink, saleLink[r]);
  }
  std::vector<store::SecurityRecord> holdings = Holdings();
  ASSERT_EQ(holdings.size(), 2u);
  EXPECT_EQ(holdings[1].symbol, Symbol("IBM"));
  EXPECT_EQ(holdings[1].firstLot, 1);
  EXPECT_TRUE(Sound());
}

// The history goes with the last holding of its symbol, and comes once.
TEST_F(Purge, AHistoryIsCopiedOnceForItsFirstRetainedHolding) {
  struct Case {
    const char* what;
    std::vector<std::string> answers;  // IBM in 1, IBM in 2, KO in 1
    size_t histories;                  // records after the header
    int ibmHistory;                    // historyRec of the kept IBM holdings
  } const cases[] = {
      {"retain all", {kRetain, kRetain, kRetain}, 2, 1},
      {"delete the first of the group", {kDelete, kRetain, kRetain}, 2, 1},
      {"delete every IBM", {kDelete, kDelete, kRetain}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    holdings_test::WriteFreshSet(dir.path);
    store::Directory.count = 2;
    WriteAll(dir.File("portdir.dat"), std::vector{store::Directory});
    Book book;
    int ko = book.History("KO", 9001);
    int ibm = book.History("IBM", 9002);
    int h1 = book.Holding("IBM", 1, ibm);
    int h2 = book.Holding("IBM", 2, ibm);
    int h3 = book.Holding("KO", 1, ko);
    book.Lot(h1, "1/1/90", 1);
    book.Lot(h2, "1/1/90", 2);
    book.Lot(h3, "1/1/90", 3);
    book.Write(dir.path);
    Run(c.answers);
    std::vector<store::HistoryRecord> histories = Histories();
    ASSERT_EQ(histories.size(), c.histories + 1);
    EXPECT_EQ(store::HeaderCount(histories[0]), static_cast<int>(c.histories));
    for (const store::SecurityRecord& h : Holdings())
      if (h.symbol == Symbol("IBM")) {
        EXPECT_EQ(h.historyRec, c.ibmHistory);
      }
    EXPECT_EQ(histories.back().symbol, Symbol("KO"));
    EXPECT_TRUE(Sound());
  }
}

TEST_F(Purge, PaymentsComeTogetherInChainOrder) {
  Book book;
  int ibm = book.Holding("IBM", 1);
  int ko = book.Holding("KO", 1);
  book.Lot(ibm, "1/1/90", 1);
  book.Lot(ko, "1/1/90", 1);
  book.portmas[static_cast<size_t>(ibm)].firstIncome = 3;
  book.portmas[static_cast<size_t>(ko)].firstIncome = 2;
  book.Write(dir.path);
  WriteAll(dir.File("stkinc.dat"), std::vector{store::IncomeHeader(4), Payment("IBM", 5, 50, 0), Payment("KO", 1, 10, 0),
                                                Payment("IBM", 1, 30, 4), Payment("IBM", 3, 40, 1)});
  Run({kRetain, kRetain});
  std::vector<store::IncomeRecord> incomes = Incomes();
  ASSERT_EQ(incomes.size(), 5u);
  EXPECT_EQ(store::HeaderCount(incomes[0]), 4);
  const double amounts[] = {0, 30, 40, 50, 10};
  const int next[] = {0, 2, 3, 0, 0};
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(incomes[r].amount, amounts[r]);
    EXPECT_EQ(incomes[r].next, next[r]);
  }
  EXPECT_EQ(Holdings()[2].firstIncome, 4);
  EXPECT_TRUE(Sound());
}

// With no holdings the rebuilt files keep their headers, counting nothing
// (not the records of the backup they came from).
TEST_F(Purge, AnEmptySecurityFileLeavesTheHeadersAlone) {
  Book book;
  book.pursale.push_back(book.pursale[0]);  // a leftover record
  book.Write(dir.path);
  Run({});
  EXPECT_EQ(Lots().size(), 1u);
  EXPECT_EQ(store::HeaderCount(Lots()[0]), 0);
  EXPECT_EQ(Holdings().size(), 1u);
  EXPECT_TRUE(Sound());
}

TEST_F(Purge, TheRecordScreenAndItsKeys) {
  Book book;
  book.Lot(book.Holding("IBM", 1, 0, "Intl Business"), "1/1/90", 1);
  book.Write(dir.path);
  StartScreen("y<Screen><Left><Right><Right>x<Screen>");
  EXPECT_THROW(maintenance::PurgeObsoleteData(), platform::headless::OutOfKeys);
  EXPECT_EQ(testing_support::TextAt(29, 1, 22), "YOUR CURRENT RECORD IS");
  EXPECT_EQ(testing_support::TextAt(20, 5, 25), "Ticker Symbol: IBM       ");
  EXPECT_EQ(testing_support::TextAt(20, 6, 35), "Security Name: Intl Business       ");
  EXPECT_EQ(testing_support::TextAt(20, 7, 19), "In Portfolio : MAIN");
  EXPECT_EQ(testing_support::TextAt(25, 13, 30), "RETAIN RECORD    DELETE RECORD");
  EXPECT_EQ(platform::AttrAt(42, 13) >> 4, platform::AttrAt(25, 13) & 15);  // DELETE highlighted now
  // Left on RETAIN, the second Right on DELETE and x: the error tone each time.
  std::vector<std::pair<int, int>> tones = platform::headless::Tones();
  EXPECT_EQ(tones, (std::vector<std::pair<int, int>>{{500, 50}, {500, 50}, {500, 50}}));
}

TEST_F(Purge, TheDeleteReportLineForLine) {
  Book book;
  int ibm = book.Holding("IBM", 1, 0, "Intl Business");
  int lot = book.Lot(ibm, "3/5/90", 100, 5000);
  book.Sale(lot, "12/1/95", 40, 2500);
  book.portmas[static_cast<size_t>(ibm)].firstIncome = 1;
  book.Write(dir.path);
  WriteAll(dir.File("stkinc.dat"), std::vector{store::IncomeHeader(1), Payment("IBM", 6, 12.5, 0)});
  Run({"<Right><Enter>y"});
  const std::string expected =
      "Delete Report For IBM        Intl Business        In MAIN                     \r\n"
      "\r\n"
      " 3/ 5/90 Shares Purchased =        100.0000\r\n"
      "         Share Balance    =         60.0000\r\n"
      "         Total Cost       = $     5000.00\r\n"
      "         Commission Paid  = $       10.00\r\n"
      "\r\n"
      "12/ 1/95 Shares Sold      =         40.0000\r\n"
      "         Total Sale       = $     2500.00\r\n"
      "         Commission Paid  = $        5.00\r\n"
      "\r\n"
      " 6/ 1/95 Received Dividend = $       12.50\r\n"
      "\r\n";
  EXPECT_EQ(ReadFile(dir.File("report.txt")), expected);
  EXPECT_EQ(Holdings().size(), 1u);
  EXPECT_TRUE(Sound());
}

// Pages hold 56 lines: a lot's 5 lines start a new page when 4 more would
// not fit, with a form feed and a line end.
TEST_F(Purge, TheDeleteReportBreaksPagesAt56Lines) {
  Book book;
  int ibm = book.Holding("IBM", 1);
  for (int i = 0; i < 12; ++i) book.Lot(ibm, "1/1/90", 1);
  book.Write(dir.path);
  Run({"<Right><Enter>y"});
  std::string report = ReadFile(dir.File("report.txt"));
  size_t feed = report.find('\f');
  ASSERT_NE(feed, std::string::npos);
  int linesBefore = 0;
  for (size_t i = 0; i < feed; ++i) linesBefore += report[i] == '\n';
  EXPECT_EQ(linesBefore, 2 + 11 * 5);  // the heading and eleven lots: the twelfth would start at 57
  EXPECT_EQ(report.substr(feed, 3), "\f\r\n");
  EXPECT_EQ(report.find('\f', feed + 1), std::string::npos);
}

// Any mix of answers on a large set leaves it sound, with the retained
// holdings' records all there; the purge's backup restores it byte for byte.
TEST_F(Purge, AnyMixLeavesASoundSetAndRestoreUndoesIt) {
  holdings_test::GeneratedSet g = holdings_test::GenerateDataSet(dir.path, 11, 150);
  holdings_test::UseDataSet(dir.path);
  const std::string before = ReadFile(dir.File("portmas.dat")) + ReadFile(dir.File("pursale.dat")) +
                             ReadFile(dir.File("stkhis.dat")) + ReadFile(dir.File("stkinc.dat"));
  std::mt19937 rng(3);
  std::vector<std::string> answers;
  for (int i = 0; i < g.holdings; ++i) answers.push_back(rng() % 3 == 0 ? kDelete : kRetain);
  Run(answers);
  check::CheckResult r = check::CheckDataSet(platform::DosFromHost(dir.path));
  EXPECT_TRUE(r.Sound()) << (r.faults.empty() ? "" : r.faults[0]);
  int kept = 0;
  for (const std::string& a : answers) kept += a == kRetain;
  EXPECT_EQ(r.holdings, kept);
  EXPECT_EQ(r.unreached, 0);
  EXPECT_EQ(store::HeaderCount(Lots()[0]), r.lots + r.sales);
  EXPECT_EQ(store::HeaderCount(Incomes()[0]), r.incomes);

  StartScreen("y");
  maintenance::RestoreBackups();
  EXPECT_EQ(ReadFile(dir.File("portmas.dat")) + ReadFile(dir.File("pursale.dat")) + ReadFile(dir.File("stkhis.dat")) +
                ReadFile(dir.File("stkinc.dat")),
            before);
}

}  // namespace
