// The X-dividend adjustment: which weeks it scales, by how much, and the
// dates, weeks and dividends it refuses.
#include "fixture.h"
#include "history/history.h"
#include "platform/screen.h"
#include "store/real6.h"

using history_test::WeekKeys;
using testing_support::ReadFile;
using testing_support::TextAt;

namespace {

struct XDividend : history_test::HistoryTest {};

// One case: a label, the record's lastWeek, the X-dividend date typed, and the inclusive slot
// ranges expected to be scaled; every slot outside those ranges must come back unchanged.
struct ScaleCase {
  const char* what;
  int lastWeek;
  const char* date;
  std::vector<std::pair<int, int>> scaled;
};

TEST_F(XDividend, ScalesThePricesOnAndBeforeTheWeek) {
  // Slot w holds week w: the newest year fills slots 1 up to its week, the year before the rest.
  // For 3/10/89 (week 10) with lastWeek 8920, slots 1..10 of 1989 and all of 1988's slots 21..52
  // are on or before the date, while 11..20 are after it. In a year with a week 53 the same date
  // reaches one slot fewer, 21..29 for week 30.
  const ScaleCase cases[] = {
      {"the newest week: every slot", 8920, "5/19/89", {{1, 52}}},
      {"week 30 of the year before", 9020, "7/28/89", {{21, 30}}},
      {"week 21 of the year before: 99 weeks back", 9020, "5/26/89", {{21, 21}}},
      {"week 30 of a year with a week 53", 8920, "7/22/88", {{21, 29}}},
      {"week 22 of a year with a week 53: 51 weeks back", 8920, "5/27/88", {{21, 21}}},
      {"week 10 of the newest year", 8920, "3/10/89", {{1, 10}, {21, 52}}},
      {"week 53 after the shift", 9353, "12/31/93", {{1, 52}}},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    int rec = set.History("IBM", c.lastWeek);
    store::HistoryRecord& h = set.stkhis.back();
    // Every close is 40, so the factor is the same for any date; lows keep what History put there.
    for (int w = 1; w <= 52; ++w) h.close[w] = 40, h.high[w] = 41;
    // Slot 25 is emptied to check that scaling leaves an empty week at zero.
    history::ClearWeek(h, 25);  // an empty week
    set.Holding("IBM", 1, rec);
    set.Write(dir.path);
    const store::HistoryRecord before = Histories()[1];
    // A dividend of 0.50 on the date's close of 40 gives the factor (40 - 0.5) / 40 = 0.9875,
    // confirmed with y.
    Run("<Enter>" + WeekKeys(c.date) + "0.50<Enter>y", history::AdjustForXDividend);
    store::HistoryRecord after = Histories()[1];
    for (int w = 1; w <= 52; ++w) {
      bool in = false;
      for (auto [from, to] : c.scaled) in = in || (w >= from && w <= to);
      double f = in ? (40 - 0.5) / 40 : 1;
      EXPECT_EQ(after.high[w], store::RoundToReal6(before.high[w] * f)) << w;
      EXPECT_EQ(after.close[w], store::RoundToReal6(before.close[w] * f)) << w;
      EXPECT_EQ(after.low[w], store::RoundToReal6(before.low[w] * f)) << w;
      // Volumes are never scaled, inside the ranges or out.
      EXPECT_EQ(after.volume[w], before.volume[w]) << w;
    }
    EXPECT_EQ(after.lastWeek, c.lastWeek);
    EXPECT_SOUND(dir.path);
  }
  // A high of 41 scaled by 0.9875 is 40.4875, and the expected values rely on RoundToReal6 giving
  // the product and the exact value the same result.
  EXPECT_EQ(store::RoundToReal6(41 * 0.9875), store::RoundToReal6(40.4875));
}

TEST_F(XDividend, RefusalsChangeNothing) {
  int rec = set.History("IBM", 8920);
  // Week 19 has no close, which drives the "no close" refusal below.
  set.stkhis.back().close[19] = 0;
  set.Holding("IBM", 1, rec);
  // KO is held without a history record, which drives the "does not exist" refusal.
  set.Holding("KO", 1);
  set.Write(dir.path);
  const std::string before = ReadFile(dir.File("stkhis.dat"));
  auto unchanged = [&] { EXPECT_EQ(ReadFile(dir.File("stkhis.dat")), before); };

  const std::vector<std::string> range = {
      "           Date specified is not within the range of your historical",
      "           data.  Update cannot be performed at this time!",
  };
  // Week 20 of 1988 is refused because the oldest slot held is week 21 of 1988.
  for (const char* date : {"5/26/89", "5/13/88"}) {  // after the newest week; week 20 of 1988
    SCOPED_TRACE(date);
    Run("<Enter>" + WeekKeys(date) + "x", history::AdjustForXDividend);
    EXPECT_EQ(TextAt(1, 10, static_cast<int>(range[0].size())), range[0]);
    EXPECT_EQ(TextAt(1, 11, static_cast<int>(range[1].size())), range[1]);
    EXPECT_EQ(TextAt(1, 13, 51), std::string(28, ' ') + "Press a key to continue");
    unchanged();
  }
  // A backslash typed at the date field shows the same out-of-range message instead of leaving
  // silently.
  Run("<Enter>\\<Enter>x", history::AdjustForXDividend);  // "\" at the date: the same message
  EXPECT_EQ(TextAt(1, 10, static_cast<int>(range[0].size())), range[0]);

  Run("<Enter>" + WeekKeys("5/12/89") + "x", history::AdjustForXDividend);  // week 19: no close
  EXPECT_EQ(TextAt(12, 10, 52), "Historic data has not been entered for the specified");
  EXPECT_EQ(TextAt(12, 11, 52), "date.  You must enter a  closing price for this date");
  EXPECT_EQ(TextAt(12, 12, 52), "before correction  for X-dividend  can be performed.");
  EXPECT_EQ(TextAt(29, 14, 23), "Press a key to continue");

  // Down moves the picker to the second holding, KO.
  Run("<Down><Enter>x", history::AdjustForXDividend);  // KO has no history
  EXPECT_EQ(TextAt(12, 16, 44), "History For Selected Security Does Not Exist");
  EXPECT_EQ(TextAt(14, 24, 25), "Press Any Key To Continue");

  // Declining the confirmation with n and then leaving with a backslash must also leave the file
  // byte for byte the same.
  Run("<Enter>" + WeekKeys("5/19/89") + "1<Enter>n\\<Enter>", history::AdjustForXDividend);
  unchanged();
  EXPECT_SOUND(dir.path);
}

// A dividend above the close would make the past prices negative: it is
// refused in place and asked again; one equal to the close clears them.
TEST_F(XDividend, ADividendAboveTheCloseIsAskedAgain) {
  int rec = set.History("IBM", 8920);  // close of week 20: 95
  set.Holding("IBM", 1, rec);
  set.Write(dir.path);
  // RunUntilOut stops while the program is still waiting for input, so the refusal and the cleared
  // field can be read from the screen.
  RunUntilOut("<Enter>" + WeekKeys("5/19/89") + "95.01<Enter>", history::AdjustForXDividend);
  EXPECT_EQ(TextAt(12, 10, 44), "Enter Dollar Amount of Dividend Per Share  $");
  EXPECT_EQ(TextAt(12, 12, 51), "The Dividend Is More Than The Week's Close Of 95.00");
  EXPECT_EQ(TextAt(56, 10, 12), std::string(12, ' '));  // the field is asked again
  // Nothing has been written yet.
  EXPECT_EQ(Histories()[1], set.stkhis[1]);

  // 100 is refused and 95 is accepted: the factor (95 - 95) / 95 is 0, so every price on or before
  // the week becomes zero.
  Run("<Enter>" + WeekKeys("5/19/89") + "100<Enter>95<Enter>y", history::AdjustForXDividend);
  store::HistoryRecord h = Histories()[1];
  for (int w = 1; w <= 52; ++w) {
    EXPECT_EQ(h.high[w], 0) << w;
    EXPECT_EQ(h.close[w], 0) << w;
    // Volumes, which History sets to the slot number, survive the zero factor.
    EXPECT_EQ(h.volume[w], w) << w;
  }
  EXPECT_SOUND(dir.path);
}

}  // namespace
