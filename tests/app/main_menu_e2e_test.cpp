// The real program driven by key scripts: the main menu, leaving it, and the
// headless front end's own rules (screen log, running out of keys, bad scripts).
#include <gtest/gtest.h>

#include "support/support.h"

using testing_support::LastScreen;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::RunResult;

namespace {

// A directory holding a freshly initialised data set, so start-up goes
// straight to the main menu.
struct DataDir : TempDir {
  DataDir() {
    RunProgram("tallimer", path,
               "<Space><Down><Down><Enter>y<Down><Down><Down><Down><Down><Enter>"
               "<Down><Down><Down><Down><Down><Down><Down><Down><Enter>");
  }
};

TEST(MainMenuEndToEnd, ReturnToDosEndsWithStatusZeroAndAClearScreen) {
  DataDir dir;
  // Down eight times reaches item 9.
  RunResult r = RunProgram("tallimer", dir.path,
                           "<Screen><Down><Down><Down><Down><Down><Down><Down><Down><Screen><Enter>");
  EXPECT_EQ(r.status, 0) << r.err;
  size_t first = r.screens.find("--- screen");
  ASSERT_NE(first, std::string::npos);
  auto menu = LastScreen(r.screens.substr(0, r.screens.find("--- screen", first + 1)));
  ASSERT_EQ(menu.size(), 25u);
  EXPECT_EQ(menu[0].substr(29, 17), "M A I N   M E N U");
  EXPECT_EQ(menu[3].substr(29, 24), "UPDATE PORTFOLIO NAMES  ");
  EXPECT_EQ(menu[19].substr(29, 13), "RETURN TO DOS");
  EXPECT_EQ(menu[24].substr(8, 31), "Use cursor keys to find option.");
  auto last = LastScreen(r.screens);
  for (const std::string& row : last) EXPECT_EQ(row, std::string(80, ' '));
}

TEST(MainMenuEndToEnd, AttributesFollowTheScreenWhenAsked) {
  DataDir dir;
  RunResult r = RunProgram("tallimer", dir.path, "<Down><Screen><Right>", {},
                           {{"TALLIMER_SCREEN_ATTRS", "1"}});
  EXPECT_EQ(r.status, 99);
  size_t at = r.screens.find("--- attributes\n");
  ASSERT_NE(at, std::string::npos);
  std::string row6 = r.screens.substr(at + 15 + 5 * 161, 160);
  EXPECT_EQ(row6.substr(29 * 2, 4), "3030");  // item 2 under the bar
  std::string row4 = r.screens.substr(at + 15 + 3 * 161, 160);
  EXPECT_EQ(row4.substr(29 * 2, 4), "0303");
}

TEST(MainMenuEndToEnd, RunningOutOfKeysDumpsTheScreenAndExits99) {
  DataDir dir;
  RunResult r = RunProgram("tallimer", dir.path, "<Down>");
  EXPECT_EQ(r.status, 99);
  EXPECT_NE(r.err.find("key script ran out"), std::string::npos);
  auto last = LastScreen(r.screens);
  ASSERT_EQ(last.size(), 25u);
  EXPECT_EQ(last[5].substr(29, 24), "UPDATE SECURITY HOLDINGS");
}

TEST(MainMenuEndToEnd, AMalformedScriptIsRefusedBeforeStart) {
  TempDir dir;
  RunResult r = RunProgram("tallimer", dir.path, "<Down>\n<Dwon>");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("line 2, column 1"), std::string::npos) << r.err;
  EXPECT_EQ(r.screens, "");
}

}  // namespace
