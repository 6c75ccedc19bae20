// Text: where each justification puts the letters in both fonts and both
// directions, text widths, sizes, and the fall-back to the default font when
// a stroked font's file is nowhere.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "helpers.h"
#include "platform/graphics.h"
#include "support/support.h"

namespace {

using namespace platform;
using graphics_test::Box;
using graphics_test::Drawn;
using graphics_test::StartAdapter;

struct BitmapCase {
  int horiz, vert, size, direction;  // the style drawn in
  Box box;  // of "H" drawn at (100, 100)
};

TEST(GraphicsText, DefaultFontCellsFollowTheJustification) {
  // "H" fills columns 1-5 and rows 0-6 of its cell.
  const BitmapCase cases[] = {
      {LeftText, TopText, 1, HorizDir, {101, 100, 105, 106}},
      {LeftText, BottomText, 1, HorizDir, {101, 93, 105, 99}},
      {CenterText, CenterText, 1, HorizDir, {97, 96, 101, 102}},
      {RightText, TopText, 1, HorizDir, {93, 100, 97, 106}},
      {RightText, BottomText, 1, HorizDir, {93, 93, 97, 99}},
      {LeftText, TopText, 2, HorizDir, {102, 100, 111, 113}},
      {LeftText, TopText, 1, VertDir, {100, 95, 106, 99}},
      {CenterText, CenterText, 1, VertDir, {96, 99, 102, 103}},
  };
  for (const BitmapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.horiz << "/" << c.vert << " size " << c.size << " dir " << c.direction);
    StartAdapter("ega");
    SetTextStyle(DefaultFont, c.direction, c.size);
    SetTextJustify(c.horiz, c.vert);
    OutTextXY(100, 100, "H");
    Box b = Drawn();
    EXPECT_EQ(b.x1, c.box.x1);
    EXPECT_EQ(b.y1, c.box.y1);
    EXPECT_EQ(b.x2, c.box.x2);
    EXPECT_EQ(b.y2, c.box.y2);
  }
}

TEST(GraphicsText, DefaultFontWidthIsEightPixelsPerCharacterAndSize) {
  StartAdapter("ega");
  SetTextStyle(DefaultFont, HorizDir, 1);
  EXPECT_EQ(TextWidth("Enter Number of Weeks for Moving Average "), 8 * 41);
  EXPECT_EQ(TextHeight("X"), 8);
  SetTextStyle(DefaultFont, HorizDir, 3);
  EXPECT_EQ(TextWidth("abc"), 72);
  SetTextStyle(DefaultFont, HorizDir, 0);  // size 0 is size 1
  EXPECT_EQ(TextWidth("abc"), 24);
  EXPECT_EQ(TextWidth(""), 0);
}

struct StrokeCase {
  int horiz, vert;  // the justification
};

TEST(GraphicsText, SmallFontLettersStandWhereTheJustificationSays) {
  const StrokeCase cases[] = {{LeftText, BottomText}, {CenterText, CenterText}, {RightText, TopText},
                              {LeftText, CenterText}, {CenterText, TopText}, {RightText, BottomText}};
  for (const StrokeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.horiz << "/" << c.vert);
    StartAdapter("ega");
    SetTextStyle(SmallFont, HorizDir, 4);
    ASSERT_EQ(GraphResult(), GrOk);
    SetTextJustify(c.horiz, c.vert);
    const char* text = "HEH";  // capitals only: no descenders
    int w = TextWidth(text), h = TextHeight(text);
    EXPECT_EQ(h, 7);
    OutTextXY(300, 200, text);
    Box b = Drawn();
    int wantLeft = c.horiz == LeftText ? 300 : c.horiz == CenterText ? 300 - w / 2 : 300 - w;
    int wantBase = c.vert == BottomText ? 200 : c.vert == CenterText ? 200 + h / 2 : 200 + h;
    EXPECT_NEAR(b.x1, wantLeft, 3);         // letters keep a little side bearing
    EXPECT_LE(b.x2, wantLeft + w);
    EXPECT_GE(b.x2, wantLeft + w - 4);
    EXPECT_EQ(b.y2, wantBase);              // capitals stand on the baseline
    EXPECT_NEAR(b.y1, wantBase - h, 1);     // and reach the capital height
  }
}

TEST(GraphicsText, StrokedTextScalesWithSizeAndTurnsUpwards) {
  StartAdapter("ega");
  SetTextStyle(SmallFont, HorizDir, 4);
  int w4 = TextWidth("JAN FEB MAR");
  EXPECT_GT(w4, 40);
  EXPECT_EQ(TextWidth("JAN") + TextWidth(" FEB") + TextWidth(" MAR"), w4);
  SetTextStyle(SmallFont, HorizDir, 8);
  EXPECT_NEAR(TextWidth("JAN FEB MAR"), 2 * w4, 2);
  EXPECT_EQ(TextHeight("J"), 14);

  SetTextStyle(SmallFont, VertDir, 4);
  SetTextJustify(CenterText, CenterText);
  OutTextXY(16, 175, "MARKET INDEX");
  Box b = Drawn();
  EXPECT_NEAR((b.y1 + b.y2) / 2, 175, 3);
  EXPECT_NEAR((b.x1 + b.x2) / 2, 16, 3);
  EXPECT_GT(b.y2 - b.y1, 5 * (b.x2 - b.x1));  // runs up the screen
  EXPECT_NEAR(b.y2 - b.y1, TextWidth("MARKET INDEX"), 4);
}

TEST(GraphicsText, TriplexFontLoadsFromItsFileOnFirstUse) {
  StartAdapter("ega");
  SetTextStyle(TriplexFont, HorizDir, 0);
  EXPECT_EQ(GraphResult(), GrOk);
  EXPECT_EQ(TextHeight("T"), 14);
  SetTextJustify(CenterText, CenterText);
  OutTextXY(319, 8, "Tallimer");
  Box b = Drawn();
  EXPECT_GE(b.y1, 0);  // the logo's title fits above row 16
  EXPECT_LE(b.y2, 16);
  ASSERT_EQ(DrawnTexts().size(), 1u);
  EXPECT_EQ(DrawnTexts()[0].font, TriplexFont);
}

TEST(GraphicsText, MissingFontFileFallsBackToTheDefaultFont) {
  testing_support::TempDir empty;
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir(empty.path.c_str()), 0);  // neither here nor beside the test program
  StartAdapter("ega");
  SetTextStyle(TriplexFont, HorizDir, 0);
  int r = GraphResult();
  SetTextJustify(LeftText, TopText);
  OutTextXY(0, 0, "A");
  ASSERT_EQ(chdir(here), 0);
  EXPECT_EQ(r, GrFontNotFound);
  EXPECT_EQ(GraphErrorMsg(r), "Font file not found");
  EXPECT_EQ(DrawnTexts().at(0).font, DefaultFont);
  EXPECT_EQ(Drawn().y2, 6);  // an 8 x 8 letter
  CloseGraph();              // let later tests load the fonts again
}

}  // namespace
