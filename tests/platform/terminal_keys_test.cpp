// Terminal keys and colours as the terminal front end turns them into DOS ones.
#include <curses.h>
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "platform/terminal/terminal.h"
#include "support/support.h"

using platform::terminal::CursesColour;
using platform::terminal::DecodeAfterEscape;
using platform::terminal::DecodeEscapeSequence;
using platform::terminal::TranslateCursesKey;
using Bytes = std::vector<unsigned char>;

namespace {

TEST(TerminalColours, MapsDosNumbersToCurses) {
  // DOS counts blue as 1 and red as 4; curses the other way round.
  const int want[16] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN, COLOR_RED, COLOR_MAGENTA,
                        COLOR_YELLOW, COLOR_WHITE};
  // The bright colours 8 to 15 map to the matching curses colour plus 8.
  for (int dos = 0; dos < 8; ++dos) {
    EXPECT_EQ(CursesColour(dos), want[dos]) << dos;
    EXPECT_EQ(CursesColour(dos + 8), want[dos] + 8) << dos + 8;
  }
}

TEST(TerminalKeys, TranslatesCursesKeyCodes) {
  struct Case {
    int code;
    bool isKeyCode;
    Bytes want;
  };
  // Extended keys come out as a 0 byte then the DOS scan code, and plain keys as one byte.
  // KEY_ENTER, '\n' and '\r' all give 13, and KEY_BACKSPACE and 127 give 8. The keypad corners A1
  // and C3 act as Home and PgDn, and F11 gives nothing.
  const Case cases[] = {
      {KEY_UP, true, {0, 72}},    {KEY_DOWN, true, {0, 80}},  {KEY_LEFT, true, {0, 75}},
      {KEY_RIGHT, true, {0, 77}}, {KEY_HOME, true, {0, 71}},  {KEY_END, true, {0, 79}},
      {KEY_PPAGE, true, {0, 73}}, {KEY_NPAGE, true, {0, 81}}, {KEY_IC, true, {0, 82}},
      {KEY_DC, true, {0, 83}},    {KEY_F(1), true, {0, 59}},  {KEY_F(10), true, {0, 68}},
      {KEY_A1, true, {0, 71}},    {KEY_C3, true, {0, 81}},    {KEY_BACKSPACE, true, {8}},
      {KEY_ENTER, true, {13}},    {KEY_F(11), true, {}},      {'\n', false, {13}},
      {'\r', false, {13}},        {127, false, {8}},          {'a', false, {'a'}},
      {3, false, {3}},
  };
  for (const Case& c : cases) {
    Bytes out;
    TranslateCursesKey(c.code, c.isKeyCode, out);
    EXPECT_EQ(out, c.want) << c.code;
  }
}

TEST(TerminalKeys, DecodesEscapeSequencesCursesMissed) {
  struct Case {
    const char* seq;  // after the ESC
    Bytes want;
  };
  // The strings follow the ESC. Both the CSI "[" and SS3 "O" forms are decoded; the modifier in
  // "[1;5C" is dropped; "[[A" is the Linux console's F1; and "OM", keypad Enter, gives 13.
  const Case cases[] = {
      {"[A", {0, 72}},    {"OB", {0, 80}},    {"[1;5C", {0, 77}}, {"[D", {0, 75}},
      {"[H", {0, 71}},    {"OF", {0, 79}},    {"[1~", {0, 71}},   {"[4~", {0, 79}},
      {"[5~", {0, 73}},   {"[6~", {0, 81}},   {"[2~", {0, 82}},   {"[3~", {0, 83}},
      {"OP", {0, 59}},    {"[15~", {0, 63}},  {"[21~", {0, 68}},  {"[[A", {0, 59}},
      {"OM", {13}},
  };
  for (const Case& c : cases) {
    Bytes out;
    EXPECT_TRUE(DecodeEscapeSequence(c.seq, out)) << c.seq;
    EXPECT_EQ(out, c.want) << c.seq;
  }
  // An empty, unknown or unfinished sequence returns false.
  for (const char* bad : {"", "x", "[", "[99~", "[Z"}) {
    Bytes out;
    EXPECT_FALSE(DecodeEscapeSequence(bad, out)) << bad;
  }
}

TEST(TerminalKeys, EscWithAKeyAtOnceIsThatKeyWithAlt) {
  struct Case {
    const char* seq;  // what followed the Esc within the escape timeout
    Bytes want;
  };
  // A printable key that follows Esc becomes 0 plus that key's Alt scan code. "1" and "!" share a
  // key and so share 120. A second Esc or a carriage return is passed on after a plain 27.
  const Case cases[] = {
      {"", {27}},                    // Esc alone
      {"q", {0, 16}},  {"p", {0, 25}},  {"a", {0, 30}},  {"l", {0, 38}},
      {"z", {0, 44}},  {"m", {0, 50}},  {"X", {0, 45}},  {"1", {0, 120}},
      {"9", {0, 128}}, {"0", {0, 129}}, {"!", {0, 120}}, {"-", {0, 130}},
      {"O", {0, 24}},  {"[", {0, 26}},  {"/", {0, 53}},
      {" ", {}},                     // no Alt form: dropped, not typed
      {"xy", {0, 45, 'y'}},          // typed fast: Alt+x, then y
      {"[A", {0, 72}},               // still the terminal's cursor key
      {"[99~", {}},                  // a sequence we do not know types nothing
      {"\x1b", {27, 27}},
      {"\r", {27, 13}},
  };
  for (const Case& c : cases) {
    Bytes out;
    DecodeAfterEscape(c.seq, out);
    EXPECT_EQ(out, c.want) << c.seq;
  }
}

TEST(TerminalKeys, AltWithALetterNeitherClearsNorTypesInALineEntry) {
  // "abc" is queued, then Alt+x as raw bytes, then "d<Enter>". The line reads "abcd", so the Alt
  // key neither clears the line nor adds a character.
  testing_support::StartScreen("abc");
  Bytes alt;
  DecodeAfterEscape("x", alt);
  platform::headless::QueueRaw(std::vector<int>(alt.begin(), alt.end()));
  platform::headless::QueueKeys("d<Enter>");
  EXPECT_EQ(platform::ReadLine(20), "abcd");
}

}  // namespace
