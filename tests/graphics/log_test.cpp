// The headless view of the graphics screen: the texts drawn since the last
// clear in the screen log, and PNG snapshots at key waits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "helpers.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "support/support.h"

namespace {

using namespace platform;
using graphics_test::StartAdapter;

// One drawing style and text, with the exact log line it must produce.
struct LineCase {
  int font, direction, size, horiz, vert, colour;  // the style drawn in
  int x, y;          // where
  const char* text;  // what
  const char* line;  // its line in the log
};

// Each case starts a fresh adapter, so the log holds exactly one line. Positions are logged as
// given, even off-screen ones like (-5, 400), and the text's blanks are kept.
TEST(GraphicsLog, EachTextIsOneLineWithItsStyle) {
  const LineCase cases[] = {
      {DefaultFont, HorizDir, 1, LeftText, BottomText, 15, 0, 349, "F1->Moving Average",
       "text 0 349 default 1 horiz left bottom 15: F1->Moving Average"},
      {SmallFont, VertDir, 4, CenterText, CenterText, 15, 16, 174, "ACME",
       "text 16 174 small 4 vert center center 15: ACME"},
      {TriplexFont, HorizDir, 0, RightText, TopText, 3, 319, 8, "Tallimer",
       "text 319 8 triplex 0 horiz right top 3: Tallimer"},
      {SmallFont, HorizDir, 4, LeftText, CenterText, 1, -5, 400, "  20  with  blanks ",
       "text -5 400 small 4 horiz left center 1:   20  with  blanks "},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    StartAdapter("ega");
    SetTextStyle(c.font, c.direction, c.size);
    SetTextJustify(c.horiz, c.vert);
    SetColor(c.colour);
    OutTextXY(c.x, c.y, c.text);
    EXPECT_EQ(DrawnTextLines(), std::string(c.line) + "\n");
  }
}

// ClearDevice drops "gone" from the log. The later lines show that the log keeps every draw in
// order, even repeats at one spot.
TEST(GraphicsLog, TextsSinceTheLastClearInDrawingOrder) {
  StartAdapter("ega");
  OutTextXY(1, 1, "gone");
  ClearDevice();
  OutTextXY(2, 2, "first");
  SetColor(GetBkColor());  // erasing is drawing too
  OutTextXY(2, 2, "first");
  MoveTo(10, 20);
  // OutText takes its position from the pointer that MoveTo set, and it is logged at (10, 20).
  OutText("moved");
  EXPECT_EQ(DrawnTextLines(),
            "text 2 2 default 1 horiz left top 15: first\n"
            "text 2 2 default 1 horiz left top 0: first\n"
            "text 10 20 default 1 horiz left top 0: moved\n");
  SetGraphMode(HiMode);  // a fresh mode is a cleared screen
  EXPECT_EQ(DrawnTextLines(), "");
}

// The dump has a "--- graphics" part only while graphics mode is on. After RestoreCrtMode, the
// same call leaves that part out.
TEST(GraphicsLog, ScreenDumpShowsTheGraphicsOnlyInGraphicsMode) {
  headless::StartForTest();
  StartAdapter("ega");
  OutTextXY(5, 6, "Version 2.0");
  std::string dump;
  headless::DumpScreen(dump, false);
  EXPECT_NE(dump.find("--- screen\n"), std::string::npos);
  EXPECT_NE(dump.find("\n--- graphics\ntext 5 6 default 1 horiz left top 15: Version 2.0\n"), std::string::npos);
  RestoreCrtMode();
  dump.clear();
  headless::DumpScreen(dump, false);
  EXPECT_EQ(dump.find("--- graphics"), std::string::npos);
}

// With TALLIMER_SNAPSHOTS set, each key wait of the script "a<Screen>b" writes one PNG into the
// directory. The log's graphics part names the newest snapshot before the texts.
TEST(GraphicsLog, ScriptRunLogsTheGraphicsAndNamesEachSnapshot) {
  testing_support::TempDir dir;
  testing_support::WriteFile(dir.File("keys"), "a<Screen>b");
  std::string error;
  ASSERT_TRUE(headless::StartScript(dir.File("keys"), dir.File("log"), false, error)) << error;
  setenv("TALLIMER_SNAPSHOTS", dir.path.c_str(), 1);
  StartAdapter("ega");
  SetTextStyle(SmallFont, HorizDir, 4);
  OutTextXY(40, 50, "Correlation = 45.2%");
  EXPECT_EQ(ReadKey(), 'a');  // snapshot 1
  Line(0, 0, 639, 349);
  EXPECT_EQ(ReadKey(), 'b');  // snapshot 2, then the dump
  // Text mode and a fresh headless start put the platform back the way it was for the tests that
  // follow.
  RestoreCrtMode();
  headless::StartForTest();
  unsetenv("TALLIMER_SNAPSHOTS");

  std::vector<std::string> shots;
  for (const auto& e : std::filesystem::directory_iterator(dir.path))
    if (e.path().extension() == ".png") shots.push_back(e.path().filename().string());
  // The test takes the sorted names as the order in which the snapshots were taken.
  std::sort(shots.begin(), shots.end());
  ASSERT_EQ(shots.size(), 2u);
  std::string log = testing_support::ReadFile(dir.File("log"));
  EXPECT_NE(log.find("--- graphics\nsnapshot " + shots[1] + "\ntext 40 50 small 4 horiz left top 15: Correlation = 45.2%\n"),
            std::string::npos)
      << log;
  std::string png = testing_support::ReadFile(dir.path + "/" + shots[1]);
  ASSERT_GT(png.size(), 100u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // In PNG, the first chunk's type sits at byte 12, and its big-endian width and height follow at
  // byte 16.
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\x5e", 8));  // 640 x 350
  // The diagonal line drawn between the two waits makes the second image bigger.
  EXPECT_GT(png.size(), testing_support::ReadFile(dir.path + "/" + shots[0]).size());  // the line was added
}

// SnapshotAtKeyWait returns an empty name and writes no file when the setting is missing, and
// likewise in text mode.
TEST(GraphicsLog, NoSnapshotOutsideGraphicsModeOrWithoutTheSetting) {
  testing_support::TempDir dir;
  StartAdapter("ega");
  unsetenv("TALLIMER_SNAPSHOTS");
  EXPECT_EQ(SnapshotAtKeyWait(), "");
  setenv("TALLIMER_SNAPSHOTS", dir.path.c_str(), 1);
  RestoreCrtMode();
  EXPECT_EQ(SnapshotAtKeyWait(), "");
  unsetenv("TALLIMER_SNAPSHOTS");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path));
}

}  // namespace
