// The data-set check of what the reports rely on: no lot sells more shares
// than it bought.
#include <gtest/gtest.h>

#include "check/check.h"
#include "fixture.h"

namespace reports_test {
namespace {

struct LotSalesCheckTest : ReportsTest {};

TEST_F(LotSalesCheckTest, SalesBeyondTheSharesBoughtAreAFault) {
  struct Case { double bought, sold1, sold2; const char* fault; } cases[] = {
      {100, 60, 40, nullptr},
      {100, 60, 40.0005, nullptr},  // within the check's rounding allowance
      {100, 60, 50, "pursale.dat record 1: sales of 110.0000 shares exceed the 100.0000 shares bought"},
  };
  for (const Case& c : cases) {
    Fresh();
    holdings_test::Book b;
    int lot = b.Lot(b.Holding("KO", 1), "1/1/90", c.bought);
    b.Sale(lot, "2/1/90", c.sold1);
    b.Sale(lot, "3/1/90", c.sold2);
    b.Write(dir.path);
    check::CheckResult r = check::CheckDataSet(dir.Dos());
    if (c.fault) {
      EXPECT_EQ(r.faults, std::vector<std::string>{c.fault}) << c.sold2;
    } else {
      EXPECT_TRUE(r.Sound()) << c.sold2 << (r.faults.empty() ? "" : r.faults[0]);
    }
  }
}

}  // namespace
}  // namespace reports_test
