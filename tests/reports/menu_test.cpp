// The reports menu: its items, each running its report, and the way back.
#include <gtest/gtest.h>

#include "fixture.h"

namespace reports_test {
namespace {

struct ReportsMenuTest : ReportsTest {};

TEST_F(ReportsMenuTest, OffersTheFiveReportsAndReturns) {
  // With no keys, the menu is drawn and the call stops at the first key wait.
  RunUntilOut("", [] { reports::ReportsMenu(); });
  EXPECT_EQ(testing_support::TextAt(30, 1, 24), "R E P O R T S    M E N U");
  const char* items[] = {"Security Transactions", "Dividend Income      ", "Performance Rankings ",
                         "Portfolio Summary    ", "Net Worth            ", "Return To Main Menu  "};
  // The six items sit at column 30 on every other row, starting at row 4.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(testing_support::TextAt(30, 4 + 2 * i, 21), items[i]) << i;
  // Five Downs reach the sixth item, Return To Main Menu, and Enter takes it so the menu returns.
  HoldingsTest::Run("<Down><Down><Down><Down><Down><Enter>", [] { reports::ReportsMenu(); });
}

TEST_F(ReportsMenuTest, EachItemAsksItsReportsFirstQuestion) {
  struct Case { std::string keys; int x, y; std::string text; } cases[] = {
      {"<Enter>", 28, 1, "Security Transaction Summ   "},  // the period title holds 25 characters
      {"<Down><Enter>", 28, 1, "Dividend Income Summary"},
      {"<Down><Down><Enter>", 18, 5, "Over How Many Weeks (1 to 51)?"},
      {"<Down><Down><Down><Enter>", 22, 1, "Summary of Current Security Holdings"},
      {"<Down><Down><Down><Down><Enter>", 32, 1, "Net Worth Report"},
  };
  // Each case picks one item and stops at that report's first prompt.
  for (const Case& c : cases) {
    RunUntilOut(c.keys, [] { reports::ReportsMenu(); });
    EXPECT_EQ(testing_support::TextAt(c.x, c.y, static_cast<int>(c.text.size())), c.text) << c.keys;
  }
}

TEST_F(ReportsMenuTest, StoredControlBytesShowAsGlyphsOnTheScreen) {
  holdings_test::Book b;
  // The name holds a line feed, a carriage return and a bell byte.
  b.Lot(b.Holding("KO", 1, 0, "Line\nBreak\rBell\a"), "1/1/99", 10);
  b.Write(dir.path);
  HoldingsTest::Run(kScreen + kFirstPortfolio + "x", [&] { reports::HoldingsSummary(ctx); });
  // The symbol stays at its place on row 6, and the portfolio stays on row 7, so the control bytes
  // move no text to another row.
  EXPECT_EQ(testing_support::Row(6).substr(0, 11), "KO         ");
  EXPECT_EQ(testing_support::Row(7).substr(0, 4), Folio("MAIN").substr(0, 4));
}

}  // namespace
}  // namespace reports_test
