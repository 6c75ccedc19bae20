// Prices of today's market indexes, from ten thousand to ten million: the
// value axis takes them, and its labels say what they stand for in their
// 4 characters.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "charts/charts.h"
#include "charts/series.h"
#include "fixture.h"
#include "platform/screen.h"

using charts::MapX;
using charts::MapY;
using testing_support::TextAt;

namespace {

// The value a label stands for, and the half unit of its last digit.
void ReadLabel(const std::string& label, double& value, double& halfUnit) {
  std::string t = label.substr(label.find_first_not_of(' '));
  double unit = 1;
  switch (t.back()) {
    case 'K': unit = 1e3; break;
    case 'M': unit = 1e6; break;
    case 'B': unit = 1e9; break;
  }
  if (unit != 1) t.pop_back();
  size_t dot = t.find('.');
  double last = dot == std::string::npos ? 1 : std::pow(10, -static_cast<double>(t.size() - dot - 1));
  value = std::strtod(t.c_str(), nullptr) * unit;
  halfUnit = last * unit / 2;
}

TEST(AxisLabels, FourCharactersThatStayTrue) {
  const std::pair<double, const char*> cases[] = {
      {0, "   0"},      {20, "  20"},      {9999, "9999"},   {10160, " 10K"},  {10462, " 10K"},
      {11670, " 12K"},  {32990, " 33K"},   {44010, " 44K"},  {99499, " 99K"},  {99500, "100K"},
      {999499, "999K"}, {999500, "1.0M"},  {1234567, "1.2M"}, {9949999, "9.9M"}, {10000010, " 10M"},
      {999999999, "1.0B"}, {-999, "-999"}, {-1500, " -2K"},
  };
  for (const auto& [value, label] : cases) EXPECT_EQ(charts::AxisLabel(value), label) << value;
  // Every value up to the largest chartable one, in small steps.
  for (double v = 9000; v <= charts::ChartPriceLimit + 20; v *= 1.0007) {
    std::string label = charts::AxisLabel(std::round(v));
    ASSERT_EQ(label.size(), 4u) << v;
    double shown, half;
    ReadLabel(label, shown, half);
    EXPECT_LE(std::fabs(shown - std::round(v)), half + 1e-6) << v << " \"" << label << "\"";
  }
}

struct IndexPrices : charts_test::ChartTest {
  // The labels of the value axis: small-font texts at its left edge, bottom up.
  std::vector<std::string> AxisLabels() {
    std::vector<platform::DrawnText> small;
    for (const platform::DrawnText& t : platform::DrawnTexts())
      if (t.font == platform::SmallFont && t.direction == platform::HorizDir) small.push_back(t);
    int left = 1 << 30;
    for (const platform::DrawnText& t : small) left = std::min(left, t.x);
    std::vector<std::string> out;
    for (const platform::DrawnText& t : small)
      if (t.x == left) out.push_back(t.text);
    return out;
  }
};

// Closes by slot from first to last over the 52 weeks of 1989.
store::WeekArray Line52(double first, double last) {
  store::WeekArray c{};
  for (int x = 1; x <= 52; ++x) c[x] = first + (last - first) * (x - 1) / 51;
  return c;
}

TEST_F(IndexPrices, PriceVolumeChartsThemWithTrueLabels) {
  struct Case {
    double low, high;             // the smallest low and the largest high
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {33000, 44000, {" 33K", " 35K", " 37K", " 40K", " 42K", " 44K"}},
      {10170, 11660, {" 10K", " 10K", " 11K", " 11K", " 11K", " 12K"}},
      {9000000, 10000000, {"9.0M", "9.2M", "9.4M", "9.6M", "9.8M", " 10M"}},
      {23.5, 47.25, {"  20", "  26", "  32", "  38", "  44", "  50"}},  // as ever
  };
  for (const Case& c : cases) {
    set = charts_test::Set();
    store::WeekArray close = Line52(c.low + 1, c.high - 1);
    set.Holding("DOW", set.History("DOW", 8952, close), "Dow Tracker");
    set.Write(dir.path);
    Run("<Enter><F4>", charts::PriceVolumeChart);
    EXPECT_EQ(AxisLabels(), c.labels) << c.high;
    charts::SelectScale(1);
    charts::SelectPanel(1);
    for (int x : {1, 26, 52})  // the week's bar, where its close is
      EXPECT_NE(platform::GetPixel(MapX(x), MapY(close[x])), 0) << c.high << " week " << x;
  }
}

TEST_F(IndexPrices, AboveTheLargestChartablePriceTheChartSaysSo) {
  store::WeekArray close = Line52(1e9, 2e9);
  set.Holding("BIG", set.History("BIG", 8952, close), "Too Big");
  set.Write(dir.path);
  Run("<Enter>x", charts::PriceVolumeChart);
  EXPECT_EQ(TextAt(10, 12, 53), "Prices too large to chart.  Press any key to Continue");
}

TEST_F(IndexPrices, CorrelationChartsThemWithTrueLabels) {
  struct Case {
    double factor;  // the security's close per point of the index
    char suffix;    // of every label but a bottom of 0
  };
  for (Case c : {Case{8, 'K'}, Case{2000, 'M'}}) {
    set = charts_test::Set();
    store::WeekArray x{}, y{};
    for (int i = 1; i <= 52; ++i) x[i] = 4000 + 30 * i, y[i] = c.factor * x[i] + (i % 3) * 50;
    set.Holding("ACME", set.History("ACME", 8952, y), "Acme Anvils");
    set.Index("DJIA", "Dow Jones", 8952, x);
    set.Write(dir.path);
    Run("<Enter><Enter>xx", [] { charts::CorrelationChart(1); });
    std::vector<std::string> labels = AxisLabels();
    ASSERT_EQ(labels.size(), 6u) << c.factor;
    for (const std::string& l : labels) EXPECT_EQ(l.back(), c.suffix) << c.factor << " \"" << l << "\"";
  }
}

}  // namespace
