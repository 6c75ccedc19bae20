// Lines in every style, relative lines with the logo's 16-pixel steps,
// rectangles, and clipping at the screen's edges.
#include <gtest/gtest.h>

#include "helpers.h"
#include "platform/graphics.h"

namespace {

using namespace platform;
using graphics_test::PixelRow;
using graphics_test::StartAdapter;

struct StyleCase {
  int style;         // SetLineStyle's arguments
  unsigned pattern;  // (user patterns only)
  const char* first32;  // pixels 0..31 of a line from x = 0
};

TEST(GraphicsLines, StylesRepeatTheirSixteenPixelPattern) {
  const StyleCase cases[] = {
      {SolidLn, 0, "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
      {DashedLn, 0, "FFFFF...FFFFF...FFFFF...FFFFF..."},
      {CenterLn, 0, "FFFFFF...FFFF...FFFFFF...FFFF..."},
      {DottedLn, 0, "FF..FF..FF..FF..FF..FF..FF..FF.."},
      {UserBitLn, 0x8001, "F..............FF..............F"},
      {UserBitLn, 0xF000, "FFFF............FFFF............"},
      {UserBitLn, 0, "................................"},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.first32);
    StartAdapter("ega");
    SetLineStyle(c.style, c.pattern, NormWidth);
    Line(0, 10, 40, 10);
    EXPECT_EQ(PixelRow(0, 31, 10), c.first32);
  }
}

TEST(GraphicsLines, PatternRunsAlongSteepAndBackwardLines) {
  StartAdapter("ega");
  SetLineStyle(UserBitLn, 0xC000, NormWidth);
  Line(5, 0, 5, 20);  // downwards: the pattern starts at the first point
  std::string column;
  for (int y = 0; y <= 20; ++y) column += GetPixel(5, y) ? '#' : '.';
  EXPECT_EQ(column, "##..............##...");
  Line(40, 30, 20, 30);  // right to left
  EXPECT_EQ(PixelRow(20, 40, 30), "...FF..............FF");
}

TEST(GraphicsLines, RelativeLinesMoveThePointerAndShareEndPixels) {
  StartAdapter("ega");
  // The logo's rows: each 16-pixel word starts on the last pixel of the one
  // before, so a clear bit there keeps what the earlier word drew.
  MoveTo(79, 111);
  const unsigned words[] = {0x0001, 0x0000, 0x8000};
  for (unsigned w : words) {
    SetLineStyle(UserBitLn, w, NormWidth);
    LineRel(15, 0);
  }
  EXPECT_EQ(GetX(), 79 + 45);
  EXPECT_EQ(GetY(), 111);
  EXPECT_EQ(GetPixel(79 + 15, 111), 15);  // word 1's last bit, kept by word 2's clear first bit
  EXPECT_EQ(GetPixel(79 + 30, 111), 15);  // word 3's first bit, on word 2's last pixel
  EXPECT_EQ(graphics_test::CountDrawn(), 2);
}

TEST(GraphicsLines, RectangleDrawsItsFourSidesOnly) {
  StartAdapter("ega");
  SetColor(2);
  Rectangle(10, 20, 14, 23);
  EXPECT_EQ(PixelRow(9, 15, 20), ".22222.");
  EXPECT_EQ(PixelRow(9, 15, 21), ".2...2.");
  EXPECT_EQ(PixelRow(9, 15, 23), ".22222.");
  EXPECT_EQ(graphics_test::CountDrawn(), 14);
}

TEST(GraphicsLines, LinesLeavingTheScreenAreClipped) {
  StartAdapter("mono");
  Line(-50, 5, 700, 5);
  Line(3, -100, 3, 1000);
  EXPECT_EQ(graphics_test::CountDrawn(), 640 + 200 - 1);
}

}  // namespace
