// The virtual text screen: teletype output, formatted numbers, line entry.
#include <gtest/gtest.h>

#include <set>

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "support/support.h"

using testing_support::Row;
using testing_support::StartScreen;
using testing_support::TextAt;

namespace {

TEST(Screen, WrapsAtColumn80AndScrollsAtTheBottom) {
  StartScreen();
  platform::GotoXY(79, 1);
  platform::Write("abc");
  EXPECT_EQ(TextAt(79, 1, 2), "ab");
  EXPECT_EQ(TextAt(1, 2, 1), "c");
  platform::GotoXY(1, 25);
  platform::Write("last");
  platform::WriteLn();
  EXPECT_EQ(TextAt(1, 24, 4), "last");  // the screen moved up one row
  EXPECT_EQ(TextAt(1, 1, 1), "c");
  EXPECT_EQ(platform::WhereY(), 25);
  EXPECT_EQ(platform::WhereX(), 1);
}

TEST(Screen, ClearsToEndOfLineInTheCurrentColours) {
  StartScreen();
  platform::Write(std::string(80, 'x'));
  platform::GotoXY(11, 1);
  platform::TextBackground(3);
  platform::ClrEol();
  EXPECT_EQ(TextAt(1, 1, 11), "xxxxxxxxxx ");
  EXPECT_EQ(platform::AttrAt(80, 1), 0x37);
  EXPECT_EQ(platform::AttrAt(10, 1), 0x07);
}

TEST(Screen, IgnoresPositionsOffTheScreen) {
  StartScreen();
  platform::GotoXY(5, 6);
  for (auto [x, y] : {std::pair{0, 1}, {81, 1}, {1, 0}, {1, 26}}) platform::GotoXY(x, y);
  EXPECT_EQ(platform::WhereX(), 5);
  EXPECT_EQ(platform::WhereY(), 6);
}

TEST(Screen, ColoursCarryBlinkAndBackground) {
  StartScreen();
  platform::TextColor(14 + platform::Blink);
  platform::TextBackground(1);
  EXPECT_EQ(platform::TextAttr(), 0x80 | 0x10 | 14);
  platform::TextColor(3);
  EXPECT_EQ(platform::TextAttr(), 0x13);
}

TEST(Screen, FormatsNumbersAsTheOriginalWrite) {
  struct Case {
    double value;
    int width, decimals;
    const char* want;
  };
  const Case cases[] = {
      {12.375, 12, 2, "       12.38"}, {-3.5, 8, 3, "  -3.500"},  {1234567.891, 5, 2, "1234567.89"},
      {0.0, 12, 3, "       0.000"},  {100.0, 16, 4, "        100.0000"}, {2.5, 0, 1, "2.5"},
      {100.0, 17, -1, " 1.0000000000E+02"},
      // Halves round away from zero, after the 12 figures a stored real holds.
      {0.125, 0, 2, "0.13"}, {12.125, 8, 2, "   12.13"}, {2.0625, 0, 3, "2.063"},
      {0.145, 0, 2, "0.15"}, {-2.5, 0, 0, "-3"}, {9.995, 0, 2, "10.00"}, {-0.001, 6, 2, " -0.00"},
      {0.0004, 0, 3, "0.000"}, {1e15, 0, 1, "1000000000000000.0"}, {-0.015, 10, -1, "-1.500E-02"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::FormatReal(c.value, c.width, c.decimals), c.want) << c.value;
  EXPECT_EQ(platform::FormatInt(7, 2), " 7");
  EXPECT_EQ(platform::FormatInt(123, 2), "123");
  EXPECT_EQ(platform::FormatInt(-4), "-4");
}

TEST(Screen, PositionedAndGlyphTextDrawsEveryByteAsItsGlyph) {
  StartScreen();
  // A name read from a file may hold a bell, backspace, line feed, carriage
  // return or escape: drawn, none of them may move the cursor.
  const std::string stored("a\x07\x08\n\r\x1b\0b", 8);
  platform::WriteAt(5, 3, stored);
  for (size_t i = 0; i < stored.size(); ++i)
    EXPECT_EQ(platform::CharAt(5 + static_cast<int>(i), 3), static_cast<unsigned char>(stored[i])) << i;
  EXPECT_EQ(TextAt(5, 3, 8), "a\u2022\u25D8\u25D9\u266A\u2190 b");
  EXPECT_EQ(platform::WhereX(), 13);
  EXPECT_EQ(platform::WhereY(), 3);
  EXPECT_EQ(Row(4), std::string(80, ' '));

  platform::GotoXY(79, 6);
  platform::WriteGlyphs("x\ny");  // wraps at column 80 as Write does
  EXPECT_EQ(TextAt(79, 6, 2), "x\u25D9");
  EXPECT_EQ(TextAt(1, 7, 1), "y");

  platform::GotoXY(1, 9);
  platform::Write("ab\b\bc");  // the line editor's control characters still work
  EXPECT_EQ(TextAt(1, 9, 3), "cb ");
}

TEST(Screen, NoByteReachesTheTerminalAsAControlCharacter) {
  // The terminal draws each cell as the Unicode form of its byte.
  std::set<char32_t> seen;
  for (int b = 0; b < 256; ++b) {
    char32_t u = platform::Cp437ToUnicode(static_cast<unsigned char>(b));
    EXPECT_TRUE(u >= 0x20 && u != 0x7F && !(u >= 0x80 && u < 0xA0)) << b;
    if (b > 0) {
      EXPECT_EQ(platform::UnicodeToCp437(u), b) << b;
    }
    seen.insert(u);
  }
  EXPECT_EQ(platform::Cp437ToUnicode(0), U' ');
  EXPECT_EQ(seen.size(), 255u);  // only 0 and 32 look alike
}

TEST(ReadLine, EchoesEditsAndStopsAtCapacity) {
  StartScreen("abc<Backspace>d<Enter>");
  platform::GotoXY(10, 5);
  EXPECT_EQ(platform::ReadLine(12), "abd");
  EXPECT_EQ(TextAt(10, 5, 4), "abd ");
  EXPECT_EQ(platform::WhereX(), 1);
  EXPECT_EQ(platform::WhereY(), 6);

  StartScreen("123456<Left><Enter>");
  platform::GotoXY(1, 1);
  EXPECT_EQ(platform::ReadLine(2), "12");
  EXPECT_EQ(Row(1).substr(0, 3), "12 ");

  StartScreen("<Backspace>xy<Esc>z<Enter>");
  EXPECT_EQ(platform::ReadLine(10), "z");
}

}  // namespace
