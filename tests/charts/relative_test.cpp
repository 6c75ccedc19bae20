// The relative performance charts: matched weeks, the shared window, the
// weekly relative gain and the band the running total wraps round.
#include "charts/charts.h"
#include "charts/series.h"
#include "fixture.h"

using charts::MapX;
using charts::MapY;
using charts_test::Drawn;
using testing_support::TextAt;

namespace {

// Closes 100 in every slot but those listed as 0.
store::WeekArray Full(std::initializer_list<int> empty = {}) {
  store::WeekArray c{};
  for (int i = 1; i <= 52; ++i) c[i] = 100;
  for (int i : empty) c[i] = 0;
  return c;
}

TEST(MatchWeeks, RingFromStartToEnd) {
  struct Case {
    int start, end;
    std::vector<int> emptyA, emptyB;  // slots without a close
    std::vector<int> slots;           // matched, in order
  };
  const Case cases[] = {
      {50, 3, {}, {}, {50, 51, 52, 1, 2, 3}},
      {50, 3, {51}, {1, 2}, {50, 52, 3}},
      {5, 5, {}, {}, {5}},
      {1, 52, {}, {}, {}},  // filled below: the whole ring
      {1, 0, {}, {}, {}},   // an end the ring never reaches
      {20, 0, {}, {}, {}},
  };
  for (const Case& c : cases) {
    store::WeekArray a = Full(), b = Full();
    for (int i : c.emptyA) a[i] = 0;
    for (int i : c.emptyB) b[i] = -1;  // negatives count as missing too
    charts::WeekList slots{};
    int n = charts::MatchWeeks(c.start, c.end, a, b, slots);
    std::vector<int> expected = c.slots;
    if (c.end == 52) for (int i = 1; i <= 52; ++i) expected.push_back(i);
    EXPECT_EQ(std::vector<int>(slots.begin() + 1, slots.begin() + 1 + n), expected) << c.start << " " << c.end;
  }
}

TEST(RelativeGain, GainsAndLossesCountAlike) {
  struct Case {
    double aFrom, aTo, bFrom, bTo;
    double gain;
  };
  const Case cases[] = {
      {10, 11, 50, 50, 0.1},
      {10, 9, 50, 50, -(1 / 0.9 - 1)},
      {10, 12, 50, 60, 0},     // in step
      {10, 10, 50, 55, -0.1},  // b ahead by 1.1
      {10, 20, 50, 50, 1},
  };
  for (const Case& c : cases) EXPECT_NEAR(charts::RelativeGain(c.aFrom, c.aTo, c.bFrom, c.bTo), c.gain, 1e-12);
}

struct Relative : charts_test::ChartTest {
  void TwoSeries(int lastA, const store::WeekArray& a, int lastB, const store::WeekArray& b) {
    set.Holding("ACME", set.History("ACME", lastA, a), "Acme Anvils");
    set.Index("DJIA", "Dow Jones", lastB, b);
    set.Write(dir.path);
  }
};

TEST_F(Relative, SharedWindow) {
  struct Case {
    int lastA, lastB;
    int start, end, year;
  };
  const Case cases[] = {
      {8945, 8940, 46, 40, 1989}, {8940, 8945, 46, 40, 1989}, {8852, 8901, 2, 52, 1988},
      {8953, 8953, 1, 52, 1989},  {8900, 8900, 1, 0, 1989},
  };
  for (const Case& c : cases) {
    charts::Window w;
    ASSERT_TRUE(charts::CommonWindow(c.lastA, c.lastB, w));
    EXPECT_EQ(w.start, c.start) << c.lastA << " " << c.lastB;
    EXPECT_EQ(w.end, c.end) << c.lastA << " " << c.lastB;
    EXPECT_EQ(w.yearText, std::to_string(c.year));
    EXPECT_EQ(w.prevYearText, std::to_string(c.year - 1));
  }
}

TEST_F(Relative, WindowEndsAtTheLastCommonWeek) {
  store::WeekArray a = Full(), b = Full();
  a[46] = 110;  // a falls behind in the window's first week
  TwoSeries(8945, a, 8940, b);
  Run("<Enter><Enter>x", [] { charts::RelativePerformanceChart(1); });
  EXPECT_EQ(Drawn("Acme Anvils          vs Dow Jones           ").x, 319);
  Drawn("1988");
  Drawn("1989");
  // Slot 46 at x = 6 and slot 47 at x = 7: 110 down to 100 counts -0.1.
  double g = -0.1;
  EXPECT_NE(platform::GetPixel(MapX(7), MapY(g)), 0);
  EXPECT_NE(platform::GetPixel(MapX(52), MapY(g)), 0);  // the end slot 40
  EXPECT_EQ(platform::GetPixel(MapX(5), MapY(g)), 0);
  EXPECT_FALSE(platform::InGraphicsMode());

  // The newest common week in the older year: one year label.
  set = charts_test::Set();
  TwoSeries(8852, Full(), 8901, Full());
  Run("<Enter><Enter>x", [] { charts::RelativePerformanceChart(1); });
  std::vector<std::string> texts = charts_test::Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "1988"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "1987"), 0);
  EXPECT_EQ(Drawn("1988").x, MapX(25));
}

TEST_F(Relative, RunningTotalWrapsRoundTheBand) {
  store::WeekArray a = Full(), b = Full();
  a[2] = 190;        // +0.9
  a[3] = 190 * 1.3;  // +0.3: past +1
  for (int i = 4; i <= 52; ++i) a[i] = a[3];
  TwoSeries(8952, a, 8952, b);
  Run("<Enter><Enter>x", [] { charts::RelativePerformanceChart(1); });
  EXPECT_NE(platform::GetPixel(MapX(2 + 1.0 / 3), MapY(1)), 0);  // reaches the top a third of the way
  EXPECT_NE(platform::GetPixel(MapX(2 + 1.0 / 3), MapY(-1)), 0);  // comes in at the bottom
  EXPECT_NE(platform::GetPixel(MapX(3), MapY(-0.8)), 0);
  EXPECT_NE(platform::GetPixel(MapX(40), MapY(-0.8)), 0);  // and stays there
  EXPECT_EQ(platform::GetPixel(MapX(40), MapY(0.6)), 0);
}

TEST_F(Relative, InStepStaysOnTheZeroLine) {
  store::WeekArray a = Full(), b = Full();
  for (int i = 1; i <= 52; ++i) a[i] = 10 + i, b[i] = 2 * (10 + i);
  set.Holding("ACME", set.History("ACME", 8930, a), "Acme Anvils");
  set.Holding("BETA", set.History("BETA", 8930, b), "Beta Brakes");
  set.Write(dir.path);
  Run("<Enter><Down><Enter>x", [] { charts::RelativePerformanceChart(2); });
  Drawn("Acme Anvils          vs Beta Brakes         ");
  int row = MapY(0), off = 0;
  for (int x = MapX(1); x <= MapX(52); ++x) off += platform::GetPixel(x, row) == 0;
  EXPECT_EQ(off, 0);  // the solid line covers the dashes' gaps
}

TEST_F(Relative, MessagesThatStopTheChart) {
  struct Case {
    int lastA, lastB;
    std::vector<int> emptyA;  // slots without a close in a
    std::string message;
  };
  const std::string noMatch = "No mathing Data.  Press any key to Continue";
  const std::string tooFew = "Insufficient matching data.  Press any key to Continue";
  const Case cases[] = {
      {8945, 9045, {}, noMatch},
      {9045, 8945, {}, noMatch},
      {8900, 8900, {}, tooFew},  // never updated: the end week never comes
      {8910, 8910, {}, ""},      // the window 11 .. 10 holds the whole ring
  };
  for (const Case& c : cases) {
    set = charts_test::Set();
    TwoSeries(c.lastA, Full(), c.lastB, Full());
    Run("<Enter><Enter>x", [] { charts::RelativePerformanceChart(1); });
    if (c.message.empty()) EXPECT_EQ(TextAt(10, 12, 11), std::string(11, ' '));
    else EXPECT_EQ(TextAt(10, 12, static_cast<int>(c.message.size())), c.message) << c.lastA;
  }
  // One matched week is not enough.
  set = charts_test::Set();
  store::WeekArray one{};
  one[7] = 5;
  TwoSeries(8910, one, 8910, Full());
  Run("<Enter><Enter>x", [] { charts::RelativePerformanceChart(1); });
  EXPECT_EQ(TextAt(10, 12, static_cast<int>(tooFew.size())), tooFew);
  // No index at all.
  set = charts_test::Set();
  set.Holding("ACME", set.History("ACME", 8910, Full()), "Acme Anvils");
  set.Write(dir.path);
  Run("<Enter>xx", [] { charts::RelativePerformanceChart(1); });  // the picker's key, then ours
  EXPECT_EQ(TextAt(1, 10, 37), "          No market indexes available");
  EXPECT_EQ(TextAt(1, 11, 35), "          Press any key to continue");
}

}  // namespace
