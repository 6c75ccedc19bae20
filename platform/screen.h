// The 80 x 25 text screen: code page 437 bytes with one attribute each and a
// cursor. Everything above the platform draws through these calls; the front
// end in use shows the result.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

constexpr int ScreenCols = 80;
constexpr int ScreenRows = 25;
constexpr int Blink = 128;  // added to a foreground colour

// DOS colour numbers 0..15 (1 blue, 2 green, 3 cyan, 4 red, 7 light grey, 8..15 bright).
void TextColor(int colour);      // foreground 0..15, plus Blink
void TextBackground(int colour); // background 0..7
int TextAttr();                  // background * 16 + foreground (+ 128 blink)
void SetTextAttr(int attr);

void ClrScr();                   // fill with blanks in the current attribute, cursor to (1, 1)
void ClrEol();                   // blank from the cursor to column 80 of its row
void GotoXY(int x, int y);       // 1-based column and row; out-of-range positions are ignored
int WhereX();
int WhereY();

// Teletype output at the cursor: wraps at column 80, scrolls at the bottom;
// '\r', '\n', '\b' and 7 (bell) are control characters.
void Write(std::string_view text);
void WriteLn(std::string_view text = {});
void WriteChar(unsigned char c);
// Teletype output in which every byte is its code page 437 glyph, so text
// read from the data files (a stored 7, 8, 10 or 13) never moves the cursor.
void WriteGlyphs(std::string_view text);
void WriteAt(int x, int y, std::string_view text);  // GotoXY, then WriteGlyphs

// Formatted numbers as the original's write: right-aligned in width, wider
// values take the room they need.
std::string FormatInt(long value, int width = 0);
std::string FormatReal(double value, int width, int decimals); // decimals < 0: scientific
void WriteInt(long value, int width = 0);
void WriteReal(double value, int width, int decimals);

// Reading the screen back (front ends, dumps, tests).
unsigned char CharAt(int x, int y);
unsigned char AttrAt(int x, int y);
std::string RowText(int y);        // the row as UTF-8, 80 characters
std::string RowAttrsHex(int y);    // the row's attributes, two hex digits each
std::string ScreenText();          // all 25 rows, each followed by '\n'
long CellsWritten();               // cells written since start (ClrScr counts the screen)

// The whole text screen with its cursor and colour, to put back as it was
// after a screen shown over it.
struct TextScreenCopy {
  unsigned char chars[ScreenRows][ScreenCols];
  unsigned char attrs[ScreenRows][ScreenCols];
  int x, y, attr;
};
void SaveTextScreen(TextScreenCopy& copy);
void RestoreTextScreen(const TextScreenCopy& copy);

// Stored text for a terminal or a text file: control bytes (below 32, and
// 127) as \u001b and so on, every other byte as its glyph in UTF-8.
std::string EscapedCp437(std::string_view text);

// The Unicode form of a code page 437 byte, as UTF-8.
const char* Cp437ToUtf8(unsigned char c);
char32_t Cp437ToUnicode(unsigned char c);

}  // namespace platform

namespace platform {
// The code page 437 byte for a Unicode character; -1 when there is none.
int UnicodeToCp437(char32_t u);
}  // namespace platform
