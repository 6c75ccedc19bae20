// Amounts beyond the largest a form takes are refused with the reason and
// asked again: a dividend received, an asset and a liability.
#include "fixture.h"
#include "income/income.h"
#include "platform/screen.h"

using holdings_test::DateKeys;
using income_test::Asset;
using income_test::IncomeTest;
using income_test::Item;
using testing_support::Row;

namespace {

TEST_F(IncomeTest, AmountsBeyondTheBoundAreAskedAgain) {
  struct Case {
    const char* what;
    std::function<void()> operation;
    std::string refused;  // keys up to the refused amount
    std::string rest;     // the amount again, confirmed
    bool holdings;        // the two-portfolio holdings (the assets have one portfolio: no question)
  };
  const Case cases[] = {
      {"a dividend received", income::RecordDividendIncome, "<Down><Enter>" + DateKeys("3/15/95") + "1.7e38<Enter>",
       "12.5<Enter>y", true},
      {"a liability", income::OtherAssetsMenu, Item(2) + "L-1<Enter>Car loan<Enter>1e13<Enter>",
       "1500<Enter>y" + Item(7), false},
      {"an asset", income::OtherAssetsMenu, Item(1) + "A-1<Enter>Cash<Enter>1.000001e12<Enter>",
       "1500<Enter>y" + Item(7), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    if (c.holdings) WriteHoldings();
    Interrupt(c.refused, c.operation);
    EXPECT_NE(Row(23).find("Too large"), std::string::npos) << Row(23);
    Run(c.refused + c.rest, c.operation);
    EXPECT_SOUND(dir.path);
  }
  EXPECT_EQ(Assets(), (std::vector{store::AssetHeader(1), Asset("A-1", "Cash", 1500, 1)}));
}

}  // namespace
