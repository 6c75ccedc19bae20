// The price/volume chart: its ranges, the ring of weeks, the screens that
// stop it early, the moving average entry and the cursors.
#include <cmath>
#include <cstdlib>

#include "charts/charts.h"
#include "fixture.h"
#include "platform/screen.h"

using charts::MapX;
using charts::MapY;
using charts_test::Beeps;
using charts_test::Drawn;
using testing_support::TextAt;

namespace {

struct PriceVolume : charts_test::ChartTest {
  // One holding "ACME" with the history h.
  void WithHistory(const store::HistoryRecord& h) {
    set.stkhis.push_back(h);
    set.Holding("ACME", static_cast<int>(set.stkhis.size() - 1), "Acme Anvils");
    set.Write(dir.path);
  }
  // Closes 30 + week position (x = 1 oldest .. 52 newest) ending with week 45 of 1989.
  store::HistoryRecord Year() {
    store::HistoryRecord h;
    h.symbol = charts_test::Symbol("ACME");
    h.lastWeek = 8945;
    for (int x = 1; x <= 52; ++x) {
      int slot = (45 + x - 1) % 52 + 1;
      h.close[slot] = 30 + x;
      h.high[slot] = 31 + x;
      h.low[slot] = 29 + x;
      h.volume[slot] = x;
    }
    return h;
  }
  // The picture above the prompt line.
  std::vector<std::uint8_t> Picture() {
    const std::vector<std::uint8_t>& fb = platform::FrameBuffer();
    return std::vector<std::uint8_t>(fb.begin(), fb.begin() + (platform::GetMaxX() + 1) * (platform::GetMaxY() - 8));
  }
  // Texts drawn in the background colour, which hides them.
  std::vector<std::string> Erased() {
    std::vector<std::string> out;
    for (const platform::DrawnText& t : platform::DrawnTexts())
      if (t.colour == platform::GetBkColor()) out.push_back(t.text);
    return out;
  }
};

TEST(PriceRanges, FromLowsHighsAndVolumes) {
  struct Case {
    double minLow, maxHigh;   // scanned extremes
    double bottom, top, pad;  // axis
  };
  const Case cases[] = {
      {23.5, 47.25, 20, 51, 16.9},
      {5, 9.5, 0, 11, -1.1},     // highs below 10
      {11.9, 30, 0, 41, -4.1},   // a low below 12
      {12, 30, 10, 41, 6.9},
      {100, 100, 90, 111, 87.9},
  };
  for (const Case& c : cases) {
    charts::PriceRange r = charts::PriceRangeOf(c.minLow, c.maxHigh);
    EXPECT_EQ(r.bottom, c.bottom) << c.minLow;
    EXPECT_EQ(r.top, c.top) << c.maxHigh;
    EXPECT_NEAR(r.pad, c.pad, 1e-9) << c.minLow;
  }
  EXPECT_EQ(charts::VolumeTop(0.5), 1);
  EXPECT_EQ(charts::VolumeTop(0), 1);
  EXPECT_EQ(charts::VolumeTop(100), 120);
}

TEST_F(PriceVolume, WeeksRunFromTheSlotAfterTheNewest) {
  store::HistoryRecord h;
  h.symbol = charts_test::Symbol("ACME");
  h.lastWeek = 8945;
  h.close[46] = 30, h.high[46] = 31, h.low[46] = 29, h.volume[46] = 5;   // oldest, x = 1
  h.close[45] = 40, h.high[45] = 41, h.low[45] = 39, h.volume[45] = 10;  // newest, x = 52
  h.high[10] = 45, h.low[10] = 35, h.volume[10] = 7;                     // no close: no bar
  WithHistory(h);
  Run("<Enter><F4>", charts::PriceVolumeChart);
  EXPECT_EQ(Drawn("ACME       Acme Anvils         ").y, 5);
  charts::SelectPanel(1);
  charts::SelectScale(1);
  EXPECT_EQ(Drawn("1988").x, MapX(3.5));  // the older year's 7 weeks
  EXPECT_EQ(Drawn("1989").x, MapX(29.5));
  EXPECT_EQ(charts::Scales[1].ymax, 51);
  EXPECT_NEAR(charts::Scales[1].ymin, 20 - 3.1, 1e-9);
  EXPECT_NE(platform::GetPixel(MapX(1), MapY(30)), 0);
  EXPECT_NE(platform::GetPixel(MapX(52), MapY(40)), 0);
  EXPECT_EQ(platform::GetPixel(MapX(52), MapY(30)), 0);
  int week10 = 52 - 45 + 10;  // slot 10's position
  EXPECT_EQ(platform::GetPixel(MapX(week10), MapY(40)), 0);
  charts::SelectPanel(2);
  charts::SelectScale(2);
  EXPECT_EQ(charts::Scales[2].ymax, 12);
  EXPECT_NE(platform::GetPixel(MapX(week10), MapY(3)), 0);  // its volume bar stands
  EXPECT_NE(platform::GetPixel(MapX(52), MapY(9)), 0);
  EXPECT_FALSE(platform::InGraphicsMode());
}

TEST_F(PriceVolume, ScreensThatStopTheChart) {
  store::HistoryRecord noLow;
  noLow.symbol = charts_test::Symbol("ACME");
  noLow.lastWeek = 8945;
  noLow.high[3] = 20;
  WithHistory(noLow);
  Run("<Enter>x", charts::PriceVolumeChart);
  EXPECT_EQ(TextAt(15, 10, 50), "History record is empty.  Press a key to continue.");

  store::HistoryRecord huge = Year();
  huge.high[7] = 999999990;  // its whole part and 10 pass the largest chartable price
  set = charts_test::Set();
  WithHistory(huge);
  Run("<Enter>x", charts::PriceVolumeChart);
  EXPECT_EQ(TextAt(10, 12, 53), "Prices too large to chart.  Press any key to Continue");
  huge.high[7] = 32758;  // beyond 16 bits, charted since
  set = charts_test::Set();
  WithHistory(huge);
  Run("<Enter><F4>", charts::PriceVolumeChart);
  Drawn(" 33K");  // the top label, 32760, rounded to thousands

  set = charts_test::Set();
  set.Holding("ACME", 0, "Acme Anvils");
  set.Write(dir.path);
  Run("<Enter>x", charts::PriceVolumeChart);
  EXPECT_EQ(TextAt(19, 10, 33), "No data available for Acme Anvils");
  EXPECT_FALSE(platform::InGraphicsMode());

  // A newest week that is no week, and a link past the file's end.
  for (int lastWeek : {8954, -5}) {
    set = charts_test::Set();
    store::HistoryRecord h = Year();
    h.lastWeek = static_cast<int16_t>(lastWeek);
    WithHistory(h);
    Run("<Enter>x", charts::PriceVolumeChart);
    EXPECT_NE(platform::ScreenText().find("ERROR ON FILE stkhis.dat"), std::string::npos) << lastWeek;
  }
  set = charts_test::Set();
  set.Holding("ACME", 9, "Acme Anvils");
  set.Write(dir.path);
  Run("<Enter>x", charts::PriceVolumeChart);
  EXPECT_NE(platform::ScreenText().find("ERROR ON FILE stkhis.dat"), std::string::npos);
  EXPECT_FALSE(platform::InGraphicsMode());
}

TEST_F(PriceVolume, MovingAverageEntry) {
  WithHistory(Year());
  const std::string prompt = "Enter Number of Weeks for Moving Average";
  struct Case {
    std::string keys;                 // typed after F1
    std::vector<std::string> erased;  // entries refused, then the prompt line erased
  };
  const Case cases[] = {
      {"1<Enter>", {prompt + " 1"}},
      {"12", {prompt + " 12"}},
      {"x<Enter>1<Enter>", {"x", prompt + " 1"}},  // a letter is refused
      {"0<Enter>-34<Enter>", {"0", "-3", prompt + " 4"}},  // so are 0 and below
  };
  for (const Case& c : cases) {
    Run("<Enter><F1>" + c.keys + "<F4>", charts::PriceVolumeChart);
    std::vector<std::string> erased = Erased();
    // The four labels are erased after each command.
    ASSERT_EQ(erased.size(), c.erased.size() + 8) << c.keys;
    std::vector<std::string> entries(erased.begin() + 4, erased.end() - 4);
    EXPECT_EQ(entries, c.erased) << c.keys;
    EXPECT_EQ(Drawn(prompt).x, 0);
    EXPECT_EQ(Drawn(prompt).y, platform::GetMaxY());
  }
}

TEST_F(PriceVolume, MovingAverageLine) {
  WithHistory(Year());
  Run("<Enter><F4>", charts::PriceVolumeChart);
  std::vector<std::uint8_t> bare = Picture();
  // Averages of 52 or more weeks have no point to draw.
  Run("<Enter><F1>52<F1>99<F4>", charts::PriceVolumeChart);
  EXPECT_TRUE(Picture() == bare);
  // Through the closes themselves: the line between weeks 1 and 2 (31 to 32).
  Run("<Enter><F1>1<Enter><F4>", charts::PriceVolumeChart);
  charts::SelectPanel(1);
  charts::SelectScale(1);
  int set = 0;
  for (int y = MapY(32); y <= MapY(31); ++y) set += platform::GetPixel(MapX(1.5), y) != 0;
  EXPECT_GT(set, 0);
  // n = 4 starts at the fourth week at the average of the first four (32.5).
  Run("<Enter><F1>4<Enter><F4>", charts::PriceVolumeChart);
  std::vector<std::uint8_t> four = Picture();
  int changed = 0, before = 0;
  for (size_t i = 0; i < four.size(); ++i)
    if (four[i] != bare[i]) {
      ++changed;
      if (static_cast<int>(i % (platform::GetMaxX() + 1)) < MapX(4)) ++before;
    }
  EXPECT_GT(changed, 0);
  EXPECT_EQ(before, 0);
}

TEST_F(PriceVolume, FunctionKeysAndLabels) {
  WithHistory(Year());
  Run("<Enter>a<F5><Up><F4>", charts::PriceVolumeChart);
  EXPECT_EQ(Beeps(), 3);
  const char* labels[] = {"F1->Moving Average", "F2->Price Cursor  ", "F3->Volume Cursor ", "F4->Charts Menu   "};
  std::vector<std::string> erased = Erased();
  ASSERT_EQ(erased.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(erased[k], labels[k]);
    EXPECT_EQ(platform::DrawnTexts()[static_cast<size_t>(k) + platform::DrawnTexts().size() - 8].x, k * (639 / 4));
  }
}

TEST_F(PriceVolume, CursorsStopAtTheirEndsAndLeaveThePictureAsItWas) {
  WithHistory(Year());
  Run("<Enter><F4>", charts::PriceVolumeChart);
  std::vector<std::uint8_t> bare = Picture();
  charts::SelectPanel(1);
  charts::SelectScale(1);
  double top = charts::Scales[1].ymax, bottom = 20;  // lows from 30, highs to 83
  EXPECT_EQ(top, 91);
  int middle = MapY((top - bottom) / 2 + bottom), upSteps = middle - MapY(top), downSteps = MapY(bottom) - middle;
  std::string ups, downs;
  for (int i = 0; i <= upSteps; ++i) ups += "<Up>";
  for (int i = 0; i <= upSteps + downSteps; ++i) downs += "<Down>";
  Run("<Enter><F2>" + ups + "a<Left>" + downs + "<F4><F4>", charts::PriceVolumeChart);
  EXPECT_EQ(Beeps(), 3);  // past the top, Left, past the bottom; not the letter
  EXPECT_TRUE(Picture() == bare);
  // The value shown at the top and at the bottom, within half a row.
  double step = (top - bottom) / (MapY(bottom) - MapY(top));
  std::vector<double> shown;
  for (const platform::DrawnText& t : platform::DrawnTexts())
    if (t.text.size() == 12 && t.colour != platform::GetBkColor()) shown.push_back(std::atof(t.text.c_str()));
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(Drawn(" +/-" + platform::FormatReal(step / 2, 10, 2)).x, 28 * 8 + 12 * 8);
  double highest = shown[0], lowest = shown[0];
  for (double v : shown) highest = std::max(highest, v), lowest = std::min(lowest, v);
  EXPECT_NEAR(highest, top, step / 2 + 0.01);
  EXPECT_NEAR(lowest, bottom, step / 2 + 0.01);
  // The volume cursor runs from 0 to the volume top (62).
  Run("<Enter><F3><Down><F4><F4>", charts::PriceVolumeChart);
  EXPECT_TRUE(Picture() == bare);
  EXPECT_EQ(Beeps(), 0);
  Drawn("       31.00");
}

}  // namespace
