// The plotting layer: world coordinates onto titled and untitled panels,
// the week and value axes, and the colours graphics start with.
#include <cmath>

#include "charts/plot.h"
#include "fixture.h"

namespace {

using charts::MapX;
using charts::MapY;

struct Plotting : charts_test::ChartTest {
  // A full-screen panel with the relative charts' window, drawn afresh.
  void FullScreen(double ymin, double ymax, bool titled = true) {
    charts::EnterGraphics();
    charts::SetPanel(1, 0, 0, charts::Graphics.maxX, charts::Graphics.maxY);
    charts::SetScale(1, -3, ymin, 53, ymax);
    charts::SelectPanel(1);
    charts::SelectScale(1);
    if (titled) charts::PanelTitleOn();
    else charts::PanelTitleOff();
  }
};

TEST_F(Plotting, MapsTheWindowOntoThePanel) {
  struct Case {
    bool titled;       // panel with a title bar
    double x, y;       // world point
    int px, py;        // pixel
  };
  // Panel (10, 20)-(110, 220), window (0, 0)-(100, 50).
  const Case cases[] = {
      {false, 0, 50, 10, 20},     // top-left corner
      {false, 100, 0, 110, 219},  // ymin one row above the bottom edge
      {false, 0.5, 25, 11, 120},  // halves away from zero: 0.5 and 99.5
      {true, 0, 50, 10, 29},      // ymax under the title bar
      {true, 100, 0, 110, 221},   // ymin one row below the bottom edge
      {true, 50, 25, 60, 125},
      {true, -10, 60, 0, -9},     // outside the window, outside the panel
  };
  charts::SetPanel(2, 10, 20, 110, 220);
  charts::SetScale(2, 0, 0, 100, 50);
  charts::SelectPanel(2);
  charts::SelectScale(2);
  for (const Case& c : cases) {
    if (c.titled) charts::PanelTitleOn();
    else charts::PanelTitleOff();
    EXPECT_EQ(MapX(c.x), c.px) << c.x;
    EXPECT_EQ(MapY(c.y), c.py) << c.titled << " " << c.y;
  }
  // Far outside the window a value still maps to a 16-bit position.
  EXPECT_EQ(MapY(-1e30), 32767 + 29);
}

TEST_F(Plotting, PanelFrameAndCentredTitle) {
  charts::EnterGraphics();
  charts::SetPanel(1, 100, 10, 300, 200);
  charts::SetPanelTitle(1, std::string(90, 'T'));
  charts::SelectPanel(1);
  charts::PanelTitleOn();
  charts::DrawPanel();
  platform::DrawnText t = charts_test::Drawn(std::string(80, 'T'));  // cut to 80
  EXPECT_EQ(t.x, 319);  // the screen's middle, not the panel's
  EXPECT_EQ(t.y, 15);
  EXPECT_EQ(t.font, platform::DefaultFont);
  for (int y : {10, 19, 200}) EXPECT_NE(platform::GetPixel(200, y), 0) << y;  // frame and title bar
  EXPECT_EQ(platform::GetPixel(200, 100), 0);
}

TEST_F(Plotting, WeekAxis) {
  struct Label {
    std::string text;
    double x;  // world x it starts at
  };
  struct Case {
    int lastWeek;
    std::vector<Label> labels;  // year labels, then the first three months
    double separator;           // x of the year separator; -1 for none
  };
  const Case cases[] = {
      {10, {{"1988", 21}, {"1989", 47}, {"JAN", 43.5}, {"FEB", 42 + 31 / 7.0 + 1.5}, {"MAR", 0}}, 42},
      {52, {{"1989", 25}, {"JAN", 1.5}, {"FEB", 31 / 7.0 + 1.5}, {"MAR", 59 / 7.0 + 1.5}}, -1},
      {53, {{"1989", 25}, {"JAN", 1.5}, {"FEB", 31 / 7.0 + 1.5}, {"MAR", 59 / 7.0 + 1.5}}, -1},
  };
  for (const Case& c : cases) {
    FullScreen(-1.2, 1);
    charts::DrawWeekAxis(-1, -1.2, "1988", "1989", c.lastWeek);
    std::vector<std::string> texts = charts_test::Texts();
    ASSERT_EQ(texts.size(), c.labels.size() + 9) << c.lastWeek;  // 12 months
    for (size_t i = 0; i < c.labels.size(); ++i) {
      EXPECT_EQ(texts[i], c.labels[i].text) << c.lastWeek;
      const platform::DrawnText& t = platform::DrawnTexts()[i];
      EXPECT_EQ(t.x, MapX(c.labels[i].x)) << c.lastWeek << " " << t.text;
      EXPECT_EQ(t.font, platform::SmallFont);
      EXPECT_EQ(t.size, 4);
    }
    int low = MapY(-1.2) - 1;  // a row the separator alone reaches
    EXPECT_EQ(platform::GetPixel(MapX(42), low) != 0, c.separator == 42) << c.lastWeek;
    EXPECT_NE(platform::GetPixel(MapX(53), MapY(-1)), 0);  // the axis line
  }
}

TEST_F(Plotting, PriceAxis) {
  FullScreen(16.9, 51);
  charts::DrawPriceAxis(20, 51);
  std::vector<std::string> texts = charts_test::Texts();
  EXPECT_EQ(texts, std::vector<std::string>({"  20", "  26", "  32", "  38", "  44", "  50"}));
  for (int k = 0; k <= 5; ++k) {
    const platform::DrawnText& t = platform::DrawnTexts()[k];
    EXPECT_EQ(t.x, MapX(-2.5));
    EXPECT_EQ(t.y, MapY(20 + 6 * k));
  }
  for (int k = 0; k <= 10; ++k) EXPECT_NE(platform::GetPixel(MapX(-0.2), MapY(20 + 3 * k)), 0) << k;
  EXPECT_EQ(platform::GetPixel(MapX(-0.2), MapY(21.5)), 0);  // between ticks
  // A label of more than 4 characters is rounded to thousands, never cut.
  FullScreen(0, 200001);
  charts::DrawPriceAxis(0, 200001);
  EXPECT_EQ(charts_test::Texts()[1], " 40K");  // 40000
}

TEST_F(Plotting, FilledRectangleAndText) {
  FullScreen(0, 10, false);
  charts::WorldRect(10, 2, 20, 8, true);
  EXPECT_EQ(platform::GetPixel((MapX(10) + MapX(20)) / 2, MapY(5)), platform::GetColor());
  EXPECT_EQ(platform::GetPixel(MapX(25), MapY(5)), 0);
  charts::WorldText(30, 5, 4.4, "ab");
  platform::DrawnText t = charts_test::Drawn("ab");
  EXPECT_EQ(t.x, MapX(30));
  EXPECT_EQ(t.y, MapY(5));
  EXPECT_EQ(t.size, 4);
  EXPECT_EQ(t.horiz, platform::LeftText);
  EXPECT_EQ(t.vert, platform::CenterText);
}

TEST_F(Plotting, ColoursByAdapter) {
  struct Case {
    const char* kind;
    int maxX, maxY;
    int drawColor, backColor;  // as set up
  };
  const Case cases[] = {{"", 639, 479, 15, 1}, {"ega", 639, 349, 15, 1}, {"mono", 639, 199, 1, 0}};
  for (const Case& c : cases) {
    charts_test::StartGraphics(c.kind);
    EXPECT_EQ(charts::Graphics.maxX, c.maxX) << c.kind;
    EXPECT_EQ(charts::Graphics.maxY, c.maxY) << c.kind;
    EXPECT_EQ(charts::Graphics.drawColor, c.drawColor) << c.kind;
    EXPECT_EQ(charts::Graphics.backColor, c.backColor) << c.kind;
    charts::EnterGraphics();
    EXPECT_EQ(platform::GetColor(), c.drawColor) << c.kind;
    EXPECT_EQ(platform::GetBkColor(), c.backColor) << c.kind;
    // The text screens keep their colours.
    EXPECT_EQ(ui::Schemes[1].foreground, 3);
    EXPECT_EQ(ui::Schemes[2].background, 3);
    EXPECT_EQ(ui::Schemes[3].foreground, 10);
    EXPECT_EQ(ui::Schemes[4].foreground, 14);
  }
}

}  // namespace
