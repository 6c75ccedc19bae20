// The correlation chart: the fitted line, its equation and R squared
// checked against a computation of the test's own, the guards, the equal
// relative ranges and the second screen's range and band.
#include <cmath>
#include <cstdlib>

#include "charts/charts.h"
#include "fixture.h"
#include "platform/screen.h"

using charts::MapX;
using charts::MapY;
using charts_test::Drawn;
using charts_test::Texts;
using testing_support::TextAt;

namespace {

struct Correlation : charts_test::ChartTest {
  // A security "ACME" (y) and the index "DJIA" (x).
  void StockAndIndex(int lastY, const store::WeekArray& y, int lastX, const store::WeekArray& x) {
    set.Holding("ACME", set.History("ACME", lastY, y), "Acme Anvils");
    set.Index("DJIA", "Dow Jones", lastX, x);
    set.Write(dir.path);
  }
  // The first screen, left waiting for its key.
  void FirstScreen() {
    RunUntilOut("<Enter><Enter>", [] { charts::CorrelationChart(1); });
  }
  // The equation's figures: slope, intercept and R squared.
  void Figures(double& b, double& a, double& r) {
    std::string eq;
    for (const std::string& t : Texts())
      if (t.rfind(charts_test::Name("Acme Anvils") + " = ", 0) == 0) eq = t;
    ASSERT_EQ(eq.size(), 20u + 3 + 7 + 3 + 20 + 2 + 7) << eq;
    EXPECT_EQ(eq.substr(30, 3), " * ");
    EXPECT_EQ(eq.substr(33, 22), charts_test::Name("Dow Jones") + "+ ");
    b = std::atof(eq.substr(23, 7).c_str());
    a = std::atof(eq.substr(55, 7).c_str());
    std::string c;
    for (const std::string& t : Texts())
      if (t.rfind("Correlation =", 0) == 0) c = t;
    ASSERT_EQ(c.size(), 13u + 5 + 1) << c;
    EXPECT_EQ(c.back(), '%');
    r = std::atof(c.substr(13, 5).c_str());
  }
};

// Least squares about the means, as a statistics text writes it.
void Reference(const std::vector<double>& x, const std::vector<double>& y, double& b, double& a, double& rSq) {
  double mx = 0, my = 0;
  for (size_t i = 0; i < x.size(); ++i) mx += x[i], my += y[i];
  mx /= x.size(), my /= y.size();
  double cxy = 0, cxx = 0, cyy = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    cxy += (x[i] - mx) * (y[i] - my);
    cxx += (x[i] - mx) * (x[i] - mx);
    cyy += (y[i] - my) * (y[i] - my);
  }
  b = cxy / cxx;
  a = my - b * mx;
  rSq = 100 * cxy * cxy / (cxx * cyy);
}

TEST_F(Correlation, FittedLineMatchesAnIndependentComputation) {
  struct Case {
    unsigned seed;
    double slope, intercept, noise;  // y = slope x + intercept + noise
  };
  const Case cases[] = {{1, 2, 5, 3}, {7, -0.5, 400, 8}, {11, 0.3, 20, 40}, {19, 1, 0, 0.5}};
  for (const Case& c : cases) {
    set = charts_test::Set();
    unsigned s = c.seed;
    auto next = [&s] { s = s * 1103515245u + 12345u; return ((s >> 8) % 10000) / 10000.0; };
    store::WeekArray x{}, y{};
    std::vector<double> xs, ys;
    for (int i = 1; i <= 52; ++i) {
      x[i] = 200 + 100 * next();
      y[i] = c.slope * x[i] + c.intercept + c.noise * (next() - 0.5);
      if (i % 9 == 0) x[i] = 0;  // a week missing from one series
      if (i % 13 == 0) y[i] = 0;
      if (x[i] > 0 && y[i] > 0) xs.push_back(x[i]), ys.push_back(y[i]);
    }
    StockAndIndex(8952, y, 8952, x);
    FirstScreen();
    double b, a, r, rb, ra, rr;
    Figures(b, a, r);
    Reference(xs, ys, rb, ra, rr);
    EXPECT_NEAR(b, rb, 0.0005 + 1e-9) << c.seed;
    EXPECT_NEAR(a, ra, 0.005 + 1e-9) << c.seed;
    EXPECT_NEAR(r, rr, 0.05 + 1e-9) << c.seed;
    std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "+"), static_cast<long>(xs.size()));
    platform::RestoreCrtMode();
  }
}

TEST_F(Correlation, ThreeWeeksAndTheSecondScreensRange) {
  store::WeekArray x{}, y{};
  x[10] = 100, x[11] = 110, x[12] = 120;
  y[10] = 50, y[11] = 70, y[12] = 66;
  StockAndIndex(8912, y, 8912, x);
  FirstScreen();
  double b, a, r;
  Figures(b, a, r);
  EXPECT_EQ(b, 0.8);
  EXPECT_EQ(a, -26);
  EXPECT_EQ(r, 57.1);  // 160 squared over 200 x 224
  Drawn("Correlation = 57.1%");
  // sd = sqrt(96 / 1): the axis from 20 (sd off twice; once would give 30) to 91.
  Run("<Enter><Enter>xx", [] { charts::CorrelationChart(1); });
  std::vector<std::string> texts = Texts();
  for (const char* label : {"  20", "  34", "  48", "  62", "  76", "  90"})
    EXPECT_EQ(std::count(texts.begin(), texts.end(), label), 1) << label;
  EXPECT_NEAR(charts::Scales[2].ymin, 20 - 7.1, 1e-9);
  EXPECT_EQ(charts::Scales[2].ymax, 91);
  EXPECT_EQ(Drawn("Acme Anvils         ").y, 5);
  charts::SelectPanel(2);
  charts::SelectScale(2);
  // Actual closes at their weeks: slot 12 is the newest, at 52.
  std::vector<int> plus;
  for (const platform::DrawnText& t : platform::DrawnTexts())
    if (t.text == "+") plus.push_back(t.x);
  EXPECT_EQ(plus, std::vector<int>({MapX(50), MapX(51), MapX(52)}));
  // The predicted line at 54 for week 50.
  EXPECT_NE(platform::GetPixel(MapX(50), MapY(54)), 0);
  Drawn("+ Actual Price");
  Drawn("Predicted Price");
  EXPECT_EQ(Drawn("+/- 1 Standard Deviation").x, MapX(23.5));
  EXPECT_FALSE(platform::InGraphicsMode());
}

TEST_F(Correlation, WindowKeepsPositionsOfMissingWeeks) {
  store::WeekArray x{}, y{};
  for (int i = 1; i <= 52; ++i) x[i] = 100 + i, y[i] = 50 + (i * 7) % 13;
  y[47] = 0;  // skipped, but week 48 stays at 8
  StockAndIndex(8945, y, 8940, x);
  Run("<Enter><Enter>xx", [] { charts::CorrelationChart(1); });
  charts::SelectPanel(2);
  charts::SelectScale(2);
  std::vector<int> plus;
  for (const platform::DrawnText& t : platform::DrawnTexts())
    if (t.text == "+") plus.push_back(t.x);
  ASSERT_EQ(plus.size(), 46u);  // weeks 46 of 1988 to 40 of 1989, less one
  EXPECT_EQ(plus[0], MapX(6));
  EXPECT_EQ(plus[1], MapX(8));
  EXPECT_EQ(plus.back(), MapX(52));
  Drawn("1988");
  Drawn("1989");
}

TEST_F(Correlation, EqualRelativeRanges) {
  struct Case {
    double x1, x2, y1, y2;        // the extremes of the weeks
    double maxX, maxY;            // after equalising
  };
  const Case cases[] = {
      {100, 120, 50, 75, 150, 75},  // 1.2 against 1.5: x raised
      {100, 150, 50, 60, 150, 75},  // 1.5 against 1.2: y raised
  };
  for (const Case& c : cases) {
    set = charts_test::Set();
    store::WeekArray x{}, y{};
    x[1] = c.x1, x[2] = (c.x1 + c.x2) / 2 + 3, x[3] = c.x2;
    y[1] = c.y1, y[2] = (c.y1 + c.y2) / 2, y[3] = c.y2;
    StockAndIndex(8903, y, 8903, x);
    FirstScreen();
    double spanX = c.maxX - c.x1, spanY = c.maxY - c.y1;
    EXPECT_NEAR(charts::Scales[1].xmax, c.maxX + 0.02 * spanX, 1e-9);
    EXPECT_NEAR(charts::Scales[1].xmin, c.x1 - 0.05 * spanX, 1e-9);
    EXPECT_NEAR(charts::Scales[1].ymax, c.maxY + 0.12 * spanY, 1e-9);
    EXPECT_NEAR(charts::Scales[1].ymin, c.y1 - 0.06 * spanY, 1e-9);
    // The box's far corner.
    charts::SelectPanel(1);
    charts::SelectScale(1);
    EXPECT_NE(platform::GetPixel(MapX(c.maxX), MapY(c.maxY)), 0);
    platform::RestoreCrtMode();
  }
}

TEST_F(Correlation, FittedLineStopsAtTheBox) {
  // y = 1.04 x - 56.6 meets the box's bottom (50) at x = 102.5, not at 100.
  store::WeekArray x{}, y{};
  x[1] = 100, x[2] = 110, x[3] = 120, x[4] = 130;
  y[1] = 52, y[2] = 50, y[3] = 70, y[4] = 80;
  StockAndIndex(8904, y, 8904, x);
  FirstScreen();
  charts::SelectPanel(1);
  charts::SelectScale(1);
  EXPECT_NEAR(charts::Scales[1].xmax, 160 + 0.02 * 60, 1e-9);  // 1.3 against 1.6: x raised
  int below = 0;
  for (int row = MapY(50) + 2; row <= MapY(49); ++row)
    for (int col = MapX(100) + 1; col <= MapX(102.4); ++col) below += platform::GetPixel(col, row) != 0;
  EXPECT_EQ(below, 0);  // under the box the line would have run here
  int on = 0;
  for (int col = MapX(103); col <= MapX(110); ++col)
    for (int row = MapY(1.04 * 110 - 56.6) - 2; row <= MapY(1.04 * 103 - 56.6) + 2; ++row)
      on += platform::GetPixel(col, row) != 0;
  EXPECT_GT(on, 0);  // inside it, it is drawn
}

TEST_F(Correlation, GuardsAndTheirTexts) {
  const std::string noMatch = "No mathing Data.  Press any key to Continue";
  const std::string tooFew = "Minimum of 3 data points required for correlation.  Press any key to Continue";
  const std::string zero = "          Correlation for this data is ZERO and cannot be plotted.";
  struct Case {
    int lastY, lastX;
    int weeks;        // weeks with closes, from slot 1
    bool flatY;       // the y closes all equal
    std::string row12;
  };
  const Case cases[] = {
      {8910, 9010, 10, false, noMatch}, {8910, 8910, 2, false, tooFew}, {8900, 8900, 52, false, tooFew},
      {8910, 8910, 10, true, zero},
  };
  for (const Case& c : cases) {
    set = charts_test::Set();
    store::WeekArray x{}, y{};
    for (int i = 1; i <= c.weeks; ++i) x[i] = 100 + i * 1.1, y[i] = c.flatY ? 33.3 : 20 + i * i;
    StockAndIndex(c.lastY, y, c.lastX, x);
    Run("<Enter><Enter>x", [] { charts::CorrelationChart(1); });
    int col = c.row12 == noMatch ? 10 : 1;
    EXPECT_EQ(TextAt(col, 12, static_cast<int>(c.row12.size())), c.row12) << c.lastY << " " << c.weeks;
    if (c.row12 == zero) {
      EXPECT_EQ(TextAt(1, 13, 48), "                         Press a key to continue");
    }
    EXPECT_FALSE(platform::InGraphicsMode());
  }
  // Equal values whose sums round apart still have no correlation.
  for (double v : {0.7, 1.1, 33.3}) {
    for (int weeks : {3, 5, 7}) {
      set = charts_test::Set();
      store::WeekArray x{}, y{};
      for (int i = 1; i <= weeks; ++i) x[i] = v, y[i] = 10 + i;
      StockAndIndex(8910, y, 8910, x);
      Run("<Enter><Enter>x", [] { charts::CorrelationChart(1); });
      EXPECT_EQ(TextAt(1, 12, static_cast<int>(zero.size())), zero) << v << " " << weeks;
    }
  }
  // Closes beyond the 16-bit axis arithmetic.
  set = charts_test::Set();
  store::WeekArray x{}, y{};
  for (int i = 1; i <= 10; ++i) x[i] = 100 + i, y[i] = 1e30 * i;
  StockAndIndex(8910, y, 8910, x);
  Run("<Enter><Enter>x", [] { charts::CorrelationChart(1); });
  EXPECT_EQ(TextAt(10, 12, 53), "Prices too large to chart.  Press any key to Continue");
}

TEST_F(Correlation, IndexAgainstIndex) {
  store::WeekArray x{}, y{};
  for (int i = 1; i <= 52; ++i) x[i] = 100 + i, y[i] = 300 - 2 * i + (i % 3);
  set.Index("AMEX", "American", 8952, y);
  set.Index("DJIA", "Dow Jones", 8952, x);
  set.Write(dir.path);
  RunUntilOut("<Enter><Down><Enter>", [] { charts::CorrelationChart(2); });
  EXPECT_EQ(Drawn(charts_test::Name("American") + " vs " + charts_test::Name("Dow Jones")).x, 319);
  platform::DrawnText yName = Drawn(charts_test::Name("American"));
  EXPECT_EQ(yName.direction, platform::VertDir);
  EXPECT_EQ(yName.x, 16);
  EXPECT_EQ(Drawn(charts_test::Name("Dow Jones")).y, 349 - 6);
}

}  // namespace
