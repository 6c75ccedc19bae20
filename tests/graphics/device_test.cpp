// Adapter detection and modes: what each adapter gives, the failure when
// there is none, and the colour range of the two-colour adapter.
#include <gtest/gtest.h>

#include "helpers.h"
#include "platform/graphics.h"

namespace {

using namespace platform;
using graphics_test::StartAdapter;

struct AdapterCase {
  const char* kind;  // TALLIMER_GRAPHICS
  int result;        // of InitGraph
  int maxX, maxY, maxColour;  // what the adapter gives
};

TEST(GraphicsDevice, EachAdapterHasItsGeometryAndColours) {
  const AdapterCase cases[] = {
      {"", GrOk, 639, 479, 15},
      {"vga", GrOk, 639, 479, 15},
      {"ega", GrOk, 639, 349, 15},
      {"mono", GrOk, 639, 199, 1},
  };
  for (const AdapterCase& c : cases) {
    SCOPED_TRACE(c.kind);
    ASSERT_EQ(StartAdapter(c.kind), c.result);
    EXPECT_TRUE(InGraphicsMode());
    EXPECT_EQ(GetMaxX(), c.maxX);
    EXPECT_EQ(GetMaxY(), c.maxY);
    EXPECT_EQ(GetMaxColor(), c.maxColour);
    EXPECT_EQ(GetColor(), c.maxColour);  // a fresh mode draws in the top colour
    EXPECT_EQ(GetBkColor(), 0);
    EXPECT_EQ(FrameBuffer().size(), static_cast<size_t>((c.maxX + 1) * (c.maxY + 1)));
  }
}

TEST(GraphicsDevice, NoAdapterFailsWithNotDetected) {
  StartAdapter("");
  RestoreCrtMode();
  setenv("TALLIMER_GRAPHICS", "none", 1);
  CloseGraph();
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  unsetenv("TALLIMER_GRAPHICS");
  EXPECT_EQ(driver, GrNotDetected);
  int e = GraphResult();
  EXPECT_EQ(e, -2);
  EXPECT_EQ(GraphErrorMsg(e), "No graphics adapter detected");
  EXPECT_FALSE(InGraphicsMode());
  EXPECT_EQ(GraphResult(), GrOk);  // reading the result clears it
  // Drawing without a screen is harmless and draws nothing.
  Line(0, 0, 10, 10);
  OutTextXY(5, 5, "X");
  FloodFill(1, 1, 1);
  EXPECT_EQ(GetPixel(0, 0), 0);
}

TEST(GraphicsDevice, MonoAdapterKeepsColoursToTwo) {
  StartAdapter("mono");
  SetColor(14);
  EXPECT_EQ(GetColor(), 0);  // 14 = 1110: the low bit only
  SetColor(15);
  Line(0, 0, 3, 0);
  EXPECT_EQ(graphics_test::PixelRow(0, 4, 0), "1111.");
  EXPECT_EQ(ShownColour(1), 0xFFFFFFu);
  EXPECT_EQ(ShownColour(0), 0x000000u);
}

TEST(GraphicsDevice, ModesSwitchAndAFreshModeStartsBlank) {
  StartAdapter("ega");
  SetColor(4);
  SetBkColor(1);
  SetLineStyle(DashedLn, 0, NormWidth);
  Line(0, 0, 100, 0);
  RestoreCrtMode();
  EXPECT_FALSE(InGraphicsMode());
  SetGraphMode(HiMode);
  EXPECT_TRUE(InGraphicsMode());
  EXPECT_EQ(graphics_test::CountDrawn(), 0);
  EXPECT_EQ(GetColor(), 15);
  EXPECT_EQ(GetBkColor(), 0);
  Line(0, 0, 15, 0);  // solid again
  EXPECT_EQ(graphics_test::PixelRow(0, 15, 0), "FFFFFFFFFFFFFFFF");
}

TEST(GraphicsDevice, BackgroundColourShowsForPixelValueZero) {
  StartAdapter("vga");
  SetBkColor(1);
  EXPECT_EQ(ShownColour(0), 0x0000AAu);
  EXPECT_EQ(ShownColour(14), 0xFFFF55u);
  ClearDevice();
  EXPECT_EQ(graphics_test::CountDrawn(), 0);
  EXPECT_EQ(GetBkColor(), 1);  // clearing keeps the background colour
}

}  // namespace
