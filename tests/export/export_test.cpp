// tallimer-export as a user runs it: names the tools refuse made into names
// they take, prices on the Fridays of their weeks, sales drawn from their own
// lots, records a lot-matching tool cannot follow, CSV files, and what it
// does with a damaged set, bad arguments and an output it cannot write.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/journal_log.h"
#include "store/records.h"
#include "support/book.h"
#include "support/data_set.h"
#include "support/support.h"

namespace {

using holdings_test::Folio;
using holdings_test::Name;
using holdings_test::Symbol;
using holdings_test::WriteAll;
using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::RunShell;
using testing_support::TempDir;
using testing_support::WriteFile;

// True when part occurs anywhere in text, so the tests can look for single lines inside a whole
// journal; an empty part always matches.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The tools accept the journals: ledger balances them, hledger checks them,
// bean-check finds nothing wrong.
void ExpectToolsAccept(const TempDir& out, const std::string& ledger, const std::string& beancount) {
  // Both journals are written to files under out so that each tool reads them from disk; the
  // ledger file is what both ledger and hledger are pointed at.
  WriteFile(out.File("set.ledger"), ledger);
  WriteFile(out.File("set.beancount"), beancount);
  testing_support::RunResult l = RunShell("ledger -f " + testing_support::ShellQuote(out.File("set.ledger")) + " bal");
  // On a failure the tool's output and the whole journal are added to the message, so the line the
  // tool refused can be found.
  EXPECT_EQ(l.status, 0) << l.out << ledger;
  testing_support::RunResult h = RunShell("hledger -f " + testing_support::ShellQuote(out.File("set.ledger")) + " check");
  EXPECT_EQ(h.status, 0) << h.out << ledger;
  testing_support::RunResult b = RunShell("bean-check " + testing_support::ShellQuote(out.File("set.beancount")));
  EXPECT_EQ(b.status, 0) << b.out << beancount;
  // The empty output is required as well as status 0, so anything bean-check prints while still
  // exiting 0 fails the test too.
  EXPECT_EQ(b.out, "");
}

// Runs the export on dir with the given options and returns standard output. A nonzero exit is
// recorded as a failure, but the output is still returned so later checks can show it.
std::string Export(const std::string& dir, const std::vector<std::string>& args) {
  std::vector<std::string> all = args;
  // The data directory always goes last, after every option.
  all.push_back(dir);
  auto r = RunProgram("tallimer-export", dir, "", all);
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

// The fresh set is written first and the book second, so the book's files replace the fresh ones
// rather than the other way round.
void WriteBook(const holdings_test::Book& b, const std::string& dir) {
  holdings_test::WriteFreshSet(dir);
  b.Write(dir);
}

// Fills portfolio slots 1 to n from names, leaving slot 0 alone, and sets count to n; {"MAIN",
// "1990 IRA", third} gives count 3 with names in slots 1, 2 and 3.
void WriteDirectory(const std::string& dir, const std::vector<std::string>& names) {
  store::PortfolioDirectory d = store::InitialDirectory();
  d.count = static_cast<uint8_t>(names.size());
  // Slots start at 1 because portfolio numbers do; the mappings below print "1 \"MAIN\"" for slot
  // 1.
  for (size_t i = 0; i < names.size(); ++i) d.names[i + 1] = Folio(names[i]);
  WriteAll(dir + "/portdir.dat", std::vector{d});
}

TEST(Export, NamesTheToolsRefuseBecomeValidUniqueNames) {
  TempDir dir, out;
  holdings_test::Book b;
  // Symbols in the file's order; "USD" is the money's own commodity.
  const char* symbols[] = {"3M", "BRK B", "BRK.B", "F", "USD", "XYZ Pr", "brk b"};
  // The portfolio is 1 + the first character's code mod 3. For example '3' (51) and 'B' (66) go to
  // 1, 'F' (70), 'U' (85) and 'X' (88) go to 2, and 'b' (98) goes to 3. Each lot is 10 shares for
  // 100, which is the 10.00 USD cost checked below.
  for (const char* s : symbols) b.Lot(b.Holding(s, 1 + static_cast<int>(s[0]) % 3, 0, std::string("Co ") + s), "1/5/90", 10, 100);
  WriteBook(b, dir.path);
  WriteDirectory(dir.path, {"MAIN", "1990 IRA", "Caf\x82 fund"});
  // A snapshot of the two record files, so the test can show afterwards that exporting left them
  // byte for byte the same.
  const std::string before = ReadFile(dir.File("pursale.dat")) + ReadFile(dir.File("portmas.dat"));

  const std::string ledger = Export(dir.path, {});
  // Names that collide after conversion are numbered in file order: BRK-B, BRK-B-2, BRK-B-3. The
  // "\n" after BRK-B keeps the first check from matching inside the BRK-B-2 line. "USD" collides
  // with the money commodity and gets -2.
  for (const char* mapping : {"1 \"MAIN\" -> MAIN", "2 \"1990 IRA\" -> P1990-IRA", "3 \"Café fund\" -> Cafe-fund",
                              "\"3M\" -> X3M", "\"BRK B\" -> BRK-B\n", "\"BRK.B\" -> BRK-B-2", "\"F\" -> F-X",
                              "\"USD\" -> USD-2", "\"XYZ Pr\" -> XYZ-PR", "\"brk b\" -> BRK-B-3"})
    EXPECT_TRUE(Has(ledger, mapping)) << mapping << "\n" << ledger;
  // F went to portfolio 2, the "1990 IRA" slot, so its posting falls under the converted portfolio
  // name with the converted commodity.
  EXPECT_TRUE(Has(ledger, "Assets:P1990-IRA:F-X  10 \"F-X\" {10.00 USD} [1990-01-05] @ 10.00 USD")) << ledger;
  ExpectToolsAccept(out, ledger, Export(dir.path, {"--format", "beancount"}));
  // Only read: and the same names on the next run.
  EXPECT_EQ(ReadFile(dir.File("pursale.dat")) + ReadFile(dir.File("portmas.dat")), before);
  // A second run must print exactly the same journal, so the chosen names do not depend on
  // anything but the files.
  EXPECT_EQ(Export(dir.path, {}), ledger);
}

// A lot, a sale a year on (long term), a sale a day short of a year (short
// term), a dividend and a liability, worked out by hand.
TEST(Export, SalesDrawFromTheirLotAtItsCostWithTheGainAsIncome) {
  TempDir dir, out;
  holdings_test::Book b;
  int h = b.Holding("IBM", 1, 0, "Intl Business Mach");
  // 100 shares for 1010 gives the 10.10 per-share cost that every figure in this test uses.
  int lot = b.Lot(h, "3/15/88", 100, 1010);
  b.pursale[static_cast<size_t>(lot)].commission = 10;
  // Sold exactly one year after the 3/15/88 purchase, so it counts as long term.
  int longSale = b.Sale(lot, "3/15/89", 40, 600);
  b.pursale[static_cast<size_t>(longSale)].commission = 10;
  // A day short of a year, so it counts as short term; 10 shares for 95.5 less its 5 commission
  // against 101 of cost is a 10.50 loss.
  b.Sale(lot, "3/14/89", 10, 95.5);
  WriteBook(b, dir.path);
  // One income record after a header counting 1; hledger shows its amount as the 25.00 dividend
  // below.
  std::vector<store::IncomeRecord> stkinc{store::IncomeHeader(1), {Symbol("IBM"), 6, 1, 88, 25, 0}};
  WriteAll(dir.File("stkinc.dat"), stkinc);
  auto portmas = holdings_test::ReadAll<store::SecurityRecord>(dir.File("portmas.dat"));
  // Links the IBM holding to income record 1; the dividend is reached through this link.
  portmas[static_cast<size_t>(h)].firstIncome = 1;
  WriteAll(dir.File("portmas.dat"), portmas);
  // The negative amount is reported under Liabilities. The last field puts it in portfolio 1,
  // MAIN, and the padded description becomes Car-loan.
  std::vector<store::AssetRecord> assets{store::AssetHeader(1), {"CAR-9", "Car loan                 ", -3000, 1}};
  WriteAll(dir.File("assets.dat"), assets);

  const std::string ledger = Export(dir.path, {}), beancount = Export(dir.path, {"--format", "beancount"});
  ExpectToolsAccept(out, ledger, beancount);
  // Income is credited, so in hledger's balance a gain shows as negative and a loss as positive,
  // which is why the long gain reads -186.00 and the short loss 10.50.
  testing_support::RunResult h1 = RunShell("hledger -f " + testing_support::ShellQuote(out.File("set.ledger")) + " bal -N --flat Income Liabilities");
  // Cost 10.10 a share: 600 - 10 - 404 = 186 long, 95.5 - 5 - 101 = -10.5 short.
  EXPECT_TRUE(Has(h1.out, "-186.00 USD  Income:MAIN:Gains:Long")) << h1.out;
  EXPECT_TRUE(Has(h1.out, "10.50 USD  Income:MAIN:Gains:Short")) << h1.out;
  EXPECT_TRUE(Has(h1.out, "-25.00 USD  Income:MAIN:Dividends:IBM")) << h1.out;
  EXPECT_TRUE(Has(h1.out, "-3,000.00 USD  Liabilities:MAIN:Car-loan")) << h1.out;
  // What is left in the lot: 100 - 40 - 10 = 50 shares at 10.10, which is 505 of cost.
  testing_support::RunResult q = RunShell("bean-query -f csv " + testing_support::ShellQuote(out.File("set.beancount")) +
                " \"select sum(units(position)), sum(cost(position)) where account = 'Assets:MAIN:IBM'\"");
  // Three renderings of the same 505 are allowed, because bean-query's number format is not pinned
  // here.
  EXPECT_TRUE(Has(q.out, "50 IBM,505.0 USD") || Has(q.out, "50 IBM,505 USD") || Has(q.out, "50 IBM,505.00 USD"))
      << q.out;
  // The sale price is net of commission: (600 - 10) / 40 = 14.75. The sale is matched to the lot
  // by its cost, its date and the "lot 1" label.
  EXPECT_TRUE(Has(beancount, "-40 IBM {10.10 USD, 1988-03-15, \"lot 1\"} @ 14.75 USD")) << beancount;
}

TEST(Export, PricesFallOnTheFridaysOfTheirWeeks) {
  TempDir dir;
  holdings_test::Book b;
  // Each case names the line a history should produce. All cases for one symbol give the same
  // lastWeek, and the case comments say which week and year it stands for.
  struct Case {
    const char* symbol;
    int lastWeek;
    const char* line;  // closes are 30 + slot
  } cases[] = {
      {"AA", 9010, "1990-03-09 price AA 40.00 USD"},  // slot 10: week 10 of 1990
      {"AA", 9010, "1989-03-17 price AA 41.00 USD"},  // slot 11: the year before
      {"BB", 10001, "2000-01-07 price BB 31.00 USD"}, // a year that begins on a Saturday
      {"CC", 9353, "1993-12-31 price CC 82.00 USD"},  // week 53 in slot 52
      {"CC", 9353, "1993-01-08 price CC 31.00 USD"},  // and week 2 in slot 1
      {"DD", 8910, "1988-12-30 price DD 82.00 USD"},  // 1988 has a week 53, in slot 52,
      {"DD", 8910, "1988-03-18 price DD 41.00 USD"},  // so its week 12 is in slot 11
      {"DD", 8910, "1989-03-10 price DD 40.00 USD"},  // slot 10: week 10 of 1989
  };
  // Each symbol takes lastWeek from its last case; it does not matter which, since a symbol's
  // cases agree.
  for (const char* s : {"AA", "BB", "CC", "DD"}) {
    int lastWeek = 0;
    for (const Case& c : cases)
      if (std::string(c.symbol) == s) lastWeek = c.lastWeek;
    // One history per symbol, dated through lastWeek, plus a lot so that the holding is exported.
    b.Lot(b.Holding(s, 1, b.History(s, lastWeek)), "1/5/90", 10, 100);
  }
  WriteBook(b, dir.path);
  const std::string beancount = Export(dir.path, {"--format", "beancount"});
  for (const Case& c : cases) EXPECT_TRUE(Has(beancount, c.line)) << c.line;
  // The ledger format writes the same price as a P line.
  EXPECT_TRUE(Has(Export(dir.path, {}), "P 1990-03-09 AA 40.00 USD"));
}

// A sale dated before its lot, and a lot sold beyond its shares (a split
// recorded after the sales can leave one): a lot-matching tool would refuse
// them, so those accounts are opened without matching and said so.
TEST(Export, RecordsALotMatchingToolCannotFollowAreBookedWithoutMatching) {
  TempDir dir, out;
  holdings_test::Book b;
  // The sale on 1/2/90 comes before this 6/1/90 lot.
  int early = b.Lot(b.Holding("AB", 1), "6/1/90", 100, 1000);
  b.Sale(early, "1/2/90", 50);
  // Two sales of 60 take 120 shares from a lot of 100.
  int over = b.Lot(b.Holding("CD", 1), "6/1/90", 100, 1000);
  b.Sale(over, "7/1/90", 60);
  b.Sale(over, "8/1/90", 60);
  // Nothing wrong with this holding: its account must open without "NONE", which the "\n" straight
  // after the name checks.
  b.Lot(b.Holding("EF", 1), "6/1/90", 100, 1000);
  WriteBook(b, dir.path);
  const std::string beancount = Export(dir.path, {"--format", "beancount"});
  ExpectToolsAccept(out, Export(dir.path, {}), beancount);
  EXPECT_TRUE(Has(beancount, "open Assets:MAIN:AB \"NONE\"")) << beancount;
  EXPECT_TRUE(Has(beancount, "open Assets:MAIN:CD \"NONE\"")) << beancount;
  EXPECT_TRUE(Has(beancount, "open Assets:MAIN:EF\n")) << beancount;
  // The journal lists the accounts booked without matching in a comment, one per line, in holding
  // order.
  EXPECT_TRUE(Has(beancount, ";   Assets:MAIN:AB\n;   Assets:MAIN:CD\n")) << beancount;
}

TEST(Export, CsvFilesHaveHeadersIsoDatesAndSafeText) {
  TempDir dir, out;
  holdings_test::Book b;
  // The comma in the name makes the CSV field quoted.
  int h = b.Holding("AB", 2, 0, "Smith, Jones & Co");
  // The lot's 2/31/89 is written as 1989-02-28, and the sale's year 5 as 2005. The lot's balance
  // is 100 - 40 = 60. Lot and sale are records 1 and 2 of pursale.dat, which is why the sale's
  // number is 2.
  b.Sale(b.Lot(h, "2/31/89", 100, 1000.5), "1/20/5", 40, 612.25);
  // CD is in portfolio 1, so --portfolio 2 leaves it out of every CSV file.
  b.Lot(b.Holding("CD", 1), "6/1/90", 10, 100);
  WriteBook(b, dir.path);
  // A name starting with '=' is written with a leading quote in the CSV, and becomes HYPERLINK-1
  // as an account.
  WriteDirectory(dir.path, {"MAIN", "=HYPERLINK(1)"});
  // The first asset is in portfolio 2 and its text starts with '+', so it gets the same leading
  // quote. Savings is in portfolio 1 and is left out.
  std::vector<store::AssetRecord> assets{store::AssetHeader(2), {"1", "+cmd                     ", 5, 2},
                                         {"2", "Savings                  ", 7, 1}};
  WriteAll(dir.File("assets.dat"), assets);

  auto r = RunProgram("tallimer-export", dir.path, "", {"--format", "csv", "--portfolio", "2", "--output-dir", out.File("csv"), dir.path});
  ASSERT_EQ(r.status, 0) << r.err;
  // With CSV output everything goes to files and nothing to standard output.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(ReadFile(out.File("csv/portfolios.csv")), "portfolio,name,account\n2,'=HYPERLINK(1),HYPERLINK-1\n");
  EXPECT_EQ(ReadFile(out.File("csv/holdings.csv")),
            "holding,symbol,commodity,portfolio,name,history\n1,AB,AB,2,\"Smith, Jones & Co\",\n");
  EXPECT_EQ(ReadFile(out.File("csv/lots.csv")),
            "lot,holding,symbol,portfolio,date,shares,total_cost,commission,dividend_rate,balance\n"
            "1,1,AB,2,1989-02-28,100,1000.5,10,1,60\n");
  EXPECT_EQ(ReadFile(out.File("csv/sales.csv")),
            "sale,lot,holding,symbol,portfolio,date,shares,proceeds,commission\n2,1,1,AB,2,2005-01-20,40,612.25,5\n");
  EXPECT_EQ(ReadFile(out.File("csv/assets.csv")), "entry,portfolio,account_id,description,amount\n1,2,1,'+cmd,5\n");
  // The ledger journal notes the date it had to correct.
  EXPECT_TRUE(Has(Export(dir.path, {}), "; Lot record 1 is dated 2/31/89; written as the month's last day.\n"));
  // These three have nothing to report, so each file is only its header: its first newline is its
  // last character.
  for (const char* f : {"dividends.csv", "prices.csv", "indexes.csv"})
    EXPECT_EQ(ReadFile(out.File(std::string("csv/") + f)).find('\n') + 1, ReadFile(out.File(std::string("csv/") + f)).size()) << f;
}

TEST(Export, ADamagedSetOrAPendingChangeExportsNothing) {
  TempDir dir;
  holdings_test::Book b;
  b.Lot(b.Holding("AB", 1), "6/1/90", 100, 1000);
  WriteBook(b, dir.path);
  auto portmas = holdings_test::ReadAll<store::SecurityRecord>(dir.File("portmas.dat"));
  // Points the holding at lot record 9, past the end of pursale.dat; the check must refuse the set
  // before anything is printed.
  portmas[1].firstLot = 9;
  WriteAll(dir.File("portmas.dat"), portmas);
  auto r = RunProgram("tallimer-export", dir.path, "", {dir.path});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(Has(r.err, "portmas.dat record 1: first lot link 9 is outside pursale.dat")) << r.err;

  TempDir pending;
  WriteBook(b, pending.path);
  // A journal that was started and sealed but never finished stands for an interrupted change, and
  // the export refuses to read past it.
  std::string journal = platform::journal::Start();
  platform::journal::Seal(journal);
  WriteFile(pending.File("tallimer.jnl"), journal);
  r = RunProgram("tallimer-export", pending.path, "", {"--format", "beancount", pending.path});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(Has(r.err, "tallimer.jnl: an interrupted change waits to be undone")) << r.err;
}

TEST(Export, BadArgumentsAndUnwritableOutputs) {
  TempDir dir;
  holdings_test::WriteFreshSet(dir.path);
  // Each list must be refused with status 2. Among them: CSV without an output directory, an
  // output directory without CSV, --portfolio with no value, and two data directories.
  const std::vector<std::vector<std::string>> usage = {
      {"--format", "xml"}, {"--portfolio", "0"}, {"--portfolio", "2"}, {"--portfolio"}, {"--long-term", "-1"},
      {"--format", "csv"}, {"--output-dir", "x"},  {"--bogus"},          {"a", "b"}};
  for (const auto& args : usage) {
    std::vector<std::string> all = args;
    // "a b" already supplies two directories, so the data path is not added to it.
    if (args[0] != "a") all.push_back(dir.path);
    auto r = RunProgram("tallimer-export", dir.path, "", all);
    EXPECT_EQ(r.status, 2) << args[0] << " " << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(Has(r.err, "usage: tallimer-export")) << r.err;
  }
  const std::string cmd = testing_support::ShellQuote(std::string(TALLIMER_BINARY_DIR) + "/tallimer-export");
  // Run through a shell so standard output can be sent to /dev/full, where every write fails; the
  // export must notice and exit 3.
  testing_support::RunResult full = RunShell(cmd + " " + testing_support::ShellQuote(dir.path) + " >/dev/full");
  EXPECT_EQ(full.status, 3);
  EXPECT_TRUE(Has(full.out, "tallimer-export: cannot write standard output")) << full.out;
  // "plain" is an ordinary file, so a CSV directory under it cannot be made, which must also give
  // status 3.
  WriteFile(dir.File("plain"), "");
  testing_support::RunResult under = RunShell(cmd + " --format csv --output-dir " + testing_support::ShellQuote(dir.File("plain/csv")) + " " + testing_support::ShellQuote(dir.path));
  EXPECT_EQ(under.status, 3) << under.out;
}

}  // namespace
