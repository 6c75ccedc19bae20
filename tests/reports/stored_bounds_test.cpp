// A stored figure beyond the largest any form takes (an old version's entry
// or a damaged file) is reported as damage to its file; no report ends the
// run on it. Each case runs in a child process so that a report that ends
// the run fails its case instead of the whole test program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "fixture.h"
#include "platform/headless/headless.h"
#include "platform/screen.h"
#include "reports/rankings.h"

namespace reports_test {
namespace {

struct StoredBoundsDeathTest : ReportsTest {
  holdings_test::Book b;
  int lot = 0;

  // IBM with a history and a lot; KO with an asset-free lot.
  void Build() {
    int history = b.History("IBM", 9910);
    b.stkhis[static_cast<size_t>(history)].close[6] = 20;
    b.stkhis[static_cast<size_t>(history)].close[10] = 21;
    int h = b.Holding("IBM", 1, history);
    lot = b.Lot(h, "1/1/99", 10, 1000, 1);
  }
  // Runs the report on keys in a child; exit 0 when the screen shows the
  // damaged-file message for file and every key was used.
  static void Expect(const std::function<void()>& report, const std::string& keys, const std::string& file) {
    testing_support::StartScreen(keys);
    bool used = false;
    try {
      report();
      used = platform::headless::KeysLeft() == 0;
    } catch (const platform::headless::OutOfKeys&) {
    }
    std::string screen;
    for (int y = 1; y <= 25; ++y) screen += testing_support::Row(y) + "\n";
    bool shown = screen.find("ERROR ON FILE " + file) != std::string::npos;
    std::_Exit(used && shown ? 0 : 1);
  }
};

TEST_F(StoredBoundsDeathTest, RankingsWithAStoredRateOf1_7e38) {
  Build();
  b.pursale[static_cast<size_t>(lot)].dividend = 1.7e38;
  b.Write(dir.path);
  EXPECT_EXIT(Expect([&] { reports::PerformanceRankings(ctx); }, "4<Enter>y" + kPrinter + "x", "pursale.dat"),
              testing::ExitedWithCode(0), "");
}

TEST_F(StoredBoundsDeathTest, EveryReportTakesAFigureBeyondItsBoundAsDamage) {
  struct Case {
    const char* what;
    std::function<void(holdings_test::Book&, int)> patch;
    std::function<void(reports::ReportContext&)> report;
    std::string keys;
    const char* file;
  };
  const Case cases[] = {
      {"rankings, a weekly close", [](holdings_test::Book& b, int) { b.stkhis[1].close[10] = 1.7e38; },
       reports::PerformanceRankings, "4<Enter>y" + kPrinter + "x", "stkhis.dat"},
      {"holdings summary, a lot's shares",
       [](holdings_test::Book& b, int lot) { b.pursale[static_cast<size_t>(lot)].balance = 1e38; },
       reports::HoldingsSummary, kPrinter + kFirstPortfolio + "x", "pursale.dat"},
      {"net worth, a lot's cost", [](holdings_test::Book& b, int lot) { b.pursale[static_cast<size_t>(lot)].amount = 1e38; },
       reports::NetWorthReport, kPrinter + kFirstPortfolio + "x", "pursale.dat"},
      {"transactions, a lot's commission",
       [](holdings_test::Book& b, int lot) { b.pursale[static_cast<size_t>(lot)].commission = 1e30; },
       reports::TransactionSummary, kAllYears + kPrinter + "12<Enter>" + kFirstPortfolio + "x", "pursale.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    b = holdings_test::Book();
    Build();
    c.patch(b, lot);
    b.Write(dir.path);
    EXPECT_EXIT(Expect([&] { c.report(ctx); }, c.keys, c.file), testing::ExitedWithCode(0), "");
  }
}

}  // namespace
}  // namespace reports_test
