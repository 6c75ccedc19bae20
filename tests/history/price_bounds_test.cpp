// Prices, volumes and X-dividends beyond the largest a form takes are
// refused with the reason and asked again, so that no history holds a figure
// the reports cannot work with.
#include "fixture.h"
#include "history/history.h"
#include "platform/screen.h"

using history_test::WeekKeys;
using testing_support::Row;

namespace {

struct PriceBounds : history_test::HistoryTest {};

TEST_F(PriceBounds, WeeklyFiguresBeyondTheirBoundsAreAskedAgain) {
  set.Holding("IBM", 1);
  set.Write(dir.path);
  struct Case {
    const char* what;
    std::string refused;  // the week's values up to the refused one
    std::string rest;
  };
  const Case cases[] = {
      {"a high of $100 million", "1e8<Enter>", "41<Enter>39<Enter>40.5<Enter>1200<Enter>y"},
      {"a close of 1.7e38", "41<Enter>39<Enter>1.7e38<Enter>", "40.5<Enter>1200<Enter>y"},
      {"a volume of 1e13 hundreds", "41<Enter>39<Enter>40.5<Enter>1e13<Enter>", "1200<Enter>y"},
  };
  std::string start = "<Enter>y" + WeekKeys("3/20/89"), overwrite;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunUntilOut(start + c.refused, history::UpdateOneStock);
    EXPECT_NE(Row(23).find("Too large: at most"), std::string::npos) << Row(23);
    start = "<Enter>" + WeekKeys("3/20/89");  // the first answer has started the history
    Run(start + c.refused + c.rest + overwrite, history::UpdateOneStock);
    overwrite = "y";  // the week holds data now
    std::vector<store::HistoryRecord> h = Histories();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[1].high[11], 41);
    EXPECT_EQ(h[1].close[11], 40.5);
    EXPECT_EQ(h[1].volume[11], 1200);
    EXPECT_SOUND(dir.path);
  }
}

}  // namespace
