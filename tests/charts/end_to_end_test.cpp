// The real program on key scripts: every chart from the charts menu, read
// back from the screen log's graphics texts, and the two ways graphics
// set-up ends the program.
#include "fixture.h"

using testing_support::RunProgram;
using testing_support::RunResult;

namespace {

// Five Downs and Enter take the main menu to the charts menu; the two failure tests stop here, so
// entering this menu is where graphics are set up.
const std::string kToCharts = "<Down><Down><Down><Down><Down><Enter>";

struct ChartsEndToEnd : ::testing::Test {
  testing_support::TempDir dir;
  // Every series fills all 52 slots and ends in week 8945, so each pair a chart asks for has
  // matching weeks; the modulo terms keep the closes off a straight line, e.g. a[1] = 20 + 1 +
  // 0.25 = 21.25.
  void SetUp() override {
    holdings_test::WriteFreshSet(dir.path);
    charts_test::Set set;
    store::WeekArray a{}, b{}, x{}, y{};
    for (int i = 1; i <= 52; ++i) {
      a[i] = 20 + i % 7 + i * 0.25;
      b[i] = 40 - i * 0.2 + i % 5;
      x[i] = 1000 + 10 * i + 30 * (i % 4);
      y[i] = 300 + 2 * i - 7 * (i % 3);
    }
    set.Holding("ACME", set.History("ACME", 8945, a), "Acme Anvils");
    set.Holding("BETA", set.History("BETA", 8945, b), "Beta Brakes");
    set.Index("AMEX", "American", 8945, y);
    set.Index("DJIA", "Dow Jones", 8945, x);
    set.Write(dir.path);
  }
};

// The "--- graphics" block of the nth screen dump (0-based), text lines only.
std::vector<std::string> GraphicsBlock(const std::string& log, int nth) {
  // Steps past the marker nth + 1 times; 13 is the length of "--- graphics\n", so at ends just
  // after the marker's newline, and fewer markers than that gives an empty result.
  size_t at = 0;
  for (int i = 0; i <= nth; ++i) {
    at = log.find("--- graphics\n", at);
    if (at == std::string::npos) return {};
    at += 13;
  }
  std::vector<std::string> lines;
  // The block ends at the next "--- " header or at the log's end, and only lines starting "text "
  // are kept, so pixel lines drop out.
  while (at < log.size() && log.compare(at, 4, "--- ") != 0) {
    size_t end = log.find('\n', at);
    if (log.compare(at, 5, "text ") == 0) lines.push_back(log.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Each <Screen> dumps one block, giving seven in order: price/volume 0, the three relative charts
// 1 to 3, the correlation chart's two screens 4 and 5, index/index 6; each chart's x keys leave it
// before the menu moves on.
TEST_F(ChartsEndToEnd, EveryChartFromTheMenu) {
  std::string keys = kToCharts +
                     "<Enter><Enter><F1>4<Enter><F2><Up><Up><Screen><F4><F4>"  // price/volume
                     "<Down><Enter><Enter><Down><Enter><Screen>x"               // stock vs index
                     "<Down><Down><Enter><Enter><Down><Enter><Screen>x"         // stock vs stock
                     "<Down><Down><Down><Enter><Enter><Down><Enter><Screen>x"   // index vs index
                     "<Down><Down><Down><Down><Enter><Enter><Down><Enter><Screen>x<Screen>x"  // stock/index
                     "<Down><Down><Down><Down><Down><Enter><Enter><Down><Enter><Screen>xx"    // index/index
                     "<Down><Down><Down><Down><Down><Down><Enter>"               // back to the main menu
                     "<Down><Down><Down><Down><Down><Down><Down><Down><Enter>";  // return to DOS
  RunResult r = RunProgram("tallimer", dir.path, keys, {}, {{"TALLIMER_GRAPHICS", "ega"}});
  // Status 0 comes from the final return-to-DOS choice, after every chart has run.
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::string> pv = GraphicsBlock(r.screens, 0);
  EXPECT_TRUE(Has(pv, "text 319 5 default 1 horiz center center 15: ACME       Acme Anvils         "));
  // The number before the colon separates the prompt, drawn at 15, from the moving-average entry
  // drawn at 1 in the same place.
  EXPECT_TRUE(Has(pv, "text 0 349 default 1 horiz left bottom 15: Press F4 When Done    Value="));
  EXPECT_TRUE(Has(pv, "text 0 349 default 1 horiz left bottom 1: Enter Number of Weeks for Moving Average 4"));
  std::vector<std::string> rp = GraphicsBlock(r.screens, 1);
  EXPECT_TRUE(Has(rp, "text 319 5 default 1 horiz center center 15: Acme Anvils          vs Dow Jones           "));
  EXPECT_TRUE(Has(GraphicsBlock(r.screens, 2),
                  "text 319 5 default 1 horiz center center 15: Acme Anvils          vs Beta Brakes         "));
  EXPECT_TRUE(Has(GraphicsBlock(r.screens, 3),
                  "text 319 5 default 1 horiz center center 15: American             vs Dow Jones           "));
  std::vector<std::string> first = GraphicsBlock(r.screens, 4);
  bool equation = false, figure = false;
  // The equation's slope and intercept and the correlation figure depend on the data, so these
  // lines are matched by their fixed start only.
  for (const std::string& line : first) {
    equation |= line.find(": Acme Anvils          = ") != std::string::npos;
    figure |= line.find(": Correlation =") != std::string::npos;
  }
  EXPECT_TRUE(equation && figure);
  std::vector<std::string> second = GraphicsBlock(r.screens, 5);
  EXPECT_TRUE(Has(second, "text 319 5 default 1 horiz center center 15: Acme Anvils         "));
  bool legend = false;
  for (const std::string& line : second) legend |= line.find(": +/- 1 Standard Deviation") != std::string::npos;
  EXPECT_TRUE(legend);
  EXPECT_TRUE(Has(GraphicsBlock(r.screens, 6),
                  "text 319 5 default 1 horiz center center 15: American             vs Dow Jones           "));
}

TEST_F(ChartsEndToEnd, NoAdapterEndsWithItsCode) {
  // With no adapter, entering the charts menu ends the program with status 1; the messages sit at
  // column 19 on 0-based rows 11, 12 and 14.
  RunResult r = RunProgram("tallimer", dir.path, kToCharts + "x", {}, {{"TALLIMER_GRAPHICS", "none"}});
  EXPECT_EQ(r.status, 1);
  std::vector<std::string> screen = testing_support::LastScreen(r.screens);
  ASSERT_EQ(screen.size(), 25u);
  EXPECT_EQ(screen[11].substr(19, 39), "Unable to initialize your graphics card");
  EXPECT_EQ(screen[12].substr(19, 40), "See System Requirements in User's Manual");
  EXPECT_EQ(screen[14].substr(19, 25), "Graphics Error Code = -2 ");
}

TEST_F(ChartsEndToEnd, DamagedFontEndsTheProgram) {
  // One file with wrong content and one with only a header; both must stop the program with status
  // 1 and the font error.
  for (const std::string& bytes : {std::string("TSF0 not a font at all"), std::string("TSF1")}) {
    testing_support::WriteFile(dir.File("LITT.CHR"), bytes);
    RunResult r = RunProgram("tallimer", dir.path, kToCharts, {}, {{"TALLIMER_GRAPHICS", "ega"}});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.screens.find("ERROR REGISTERING FONT: "), std::string::npos) << r.screens;
  }
}

}  // namespace
