// Flood fill: the region reached from the seed up to pixels of the border
// colour, whatever other colours stand inside it.
#include <gtest/gtest.h>

#include "helpers.h"
#include "platform/graphics.h"

namespace {

using namespace platform;
using graphics_test::PixelRow;
using graphics_test::StartAdapter;

struct FillCase {
  const char* name;           // what the case shows
  int seedX, seedY, border;   // FloodFill's arguments
  bool gap;        // the rectangle's top side has a hole
  bool innerLine;  // a line of another colour crosses the inside
  const char* row12;  // pixels 8..22 of row 12 afterwards
  int outside;     // pixels filled outside the rectangle (x > 30)
};

TEST(GraphicsFill, FillsUpToTheBorderColour) {
  const FillCase cases[] = {
      {"inside", 15, 12, 2, false, false, "..2EEEEEEEEE2..", 0},
      {"seed on the border", 10, 12, 2, false, false, "..2.........2..", 0},
      {"other colours inside are painted over", 15, 12, 2, false, true, "..2EEEEEEEEE2..", 0},
      {"a hole lets it out", 15, 12, 2, true, false, "EE2EEEEEEEEE2EE", 1},
      {"a border of another colour does not hold it", 15, 12, 5, false, false, "EEEEEEEEEEEEEEE", 1},
      {"seed outside fills around the closed box", 5, 5, 2, false, false, "EE2.........2EE", 1},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartAdapter("ega");
    SetColor(2);
    Rectangle(10, 8, 20, 16);
    if (c.gap) PutPixel(15, 8, 0);
    if (c.innerLine) {
      SetColor(3);
      Line(11, 12, 19, 12);
      SetColor(2);
    }
    SetFillStyle(SolidFill, 14);
    FloodFill(c.seedX, c.seedY, c.border);
    EXPECT_EQ(PixelRow(8, 22, 12), c.row12);
    EXPECT_EQ(GetPixel(300, 300) == 14 ? 1 : 0, c.outside);
  }
}

TEST(GraphicsFill, DefaultFillIsSolidInTheTopColour) {
  StartAdapter("ega");
  Rectangle(0, 0, 4, 4);
  FloodFill(2, 2, GetColor());
  EXPECT_EQ(graphics_test::CountDrawn(), 25);
}

TEST(GraphicsFill, AreaAlreadyInTheFillColourIsStillBounded) {
  StartAdapter("ega");
  SetColor(2);
  Rectangle(10, 10, 30, 30);
  SetColor(14);
  Line(12, 20, 28, 20);  // fill colour inside: must not stop or loop the fill
  SetFillStyle(SolidFill, 14);
  FloodFill(20, 15, 2);
  EXPECT_EQ(PixelRow(9, 31, 25), ".2EEEEEEEEEEEEEEEEEEE2.");
  EXPECT_EQ(GetPixel(5, 5), 0);
}

}  // namespace
