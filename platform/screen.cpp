// The virtual text screen every screen draws on; the front ends only show it,
// and are told of every change so that progress shows while the program works.
#include "platform/screen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/frontend.h"

namespace platform {
namespace {

unsigned char gChars[ScreenRows][ScreenCols];
unsigned char gAttrs[ScreenRows][ScreenCols];
int gX = 1, gY = 1;   // cursor, 1-based
int gAttr = 7;        // light grey on black, as DOS starts
long gCellsWritten = 0;

struct ScreenInit {
  ScreenInit() {
    std::memset(gChars, ' ', sizeof gChars);
    std::memset(gAttrs, 7, sizeof gAttrs);
  }
} gInit;

void ScrollUp() {
  std::memmove(gChars[0], gChars[1], (ScreenRows - 1) * ScreenCols);
  std::memmove(gAttrs[0], gAttrs[1], (ScreenRows - 1) * ScreenCols);
  std::memset(gChars[ScreenRows - 1], ' ', ScreenCols);
  std::memset(gAttrs[ScreenRows - 1], gAttr, ScreenCols);
}

void NewLine() {
  gX = 1;
  if (gY == ScreenRows)
    ScrollUp();
  else
    ++gY;
}

// The 12 figures of magnitude and its decimal exponent as "%.11e" makes them,
// by a quick path for figures of everyday size: the scaled value in 64-bit
// long double arithmetic is within 1e-7 of the exact one, so its rounding is
// sure unless it lies that close to a half. False when it is not sure.
bool QuickFigures(double magnitude, char figures[12], int& exponent) {
  static_assert(std::numeric_limits<long double>::digits >= 64, "needs the 80-bit long double");
  static const long double kPow10[] = {1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L,
                                       1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L};
  if (!(magnitude >= 1e-5 && magnitude < 1e15)) return false;
  int twos = 0;
  std::frexp(magnitude, &twos);
  // log10(2) x the binary exponent: the decimal one, or one below it.
  int e = static_cast<int>(std::floor((twos - 1) * 0.30102999566398120));
  for (int attempt = 0; attempt < 3; ++attempt) {  // the estimate may be one off
    int k = 11 - e;
    if (k < -3 || k > 17) return false;
    long double t = k >= 0 ? magnitude * kPow10[k] : magnitude / kPow10[-k];
    if (t < 1e11L) {
      --e;
      continue;
    }
    if (t >= 1e12L) {
      ++e;
      continue;
    }
    long double whole = std::floor(t);
    long double fraction = t - whole;
    if (std::fabs(fraction - 0.5L) < 1e-6L) return false;
    long long m = static_cast<long long>(whole) + (fraction > 0.5L ? 1 : 0);
    if (m == 1000000000000LL) {
      m = 100000000000LL;
      ++e;
    }
    for (int i = 11; i >= 0; --i, m /= 10) figures[i] = static_cast<char>('0' + m % 10);
    exponent = e;
    return true;
  }
  return false;
}

// The same by std::to_chars, exactly as "%.11e" does, without a printf.
void ExactFigures(double magnitude, char figures[12], int& exponent) {
  char sci[40];
  char* end = std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific, 11).ptr;
  const char* e = std::find(sci, end, 'e');
  int n = 0;
  for (const char* p = sci; p < e && n < 12; ++p)
    if (*p != '.') figures[n++] = *p;
  exponent = 0;
  std::from_chars(e + 1 + (e[1] == '+'), end, exponent);
}

// Fixed-point text of |value| as the original's write makes it: the value to
// the 12 significant figures its reals hold, then rounded half away from zero.
std::string FixedDigits(double value, int decimals) {
  char figures[12];
  int exponent = 0;
  if (!QuickFigures(std::fabs(value), figures, exponent)) ExactFigures(std::fabs(value), figures, exponent);
  int point = exponent + 1;  // digits before the point
  // Leading zeros of a value below 1, the 12 figures, zeros after them: only
  // the places up to the one that decides the rounding are needed.
  char all[400];
  int lead = point <= 0 ? 1 - point : 0;
  if (point <= 0) point = 1;
  const int cut = point + decimals;
  int n = 0;
  for (int i = 0; i < lead && n <= cut; ++i) all[n++] = '0';
  for (int i = 0; i < 12 && n <= cut; ++i) all[n++] = figures[i];
  while (n <= cut) all[n++] = '0';
  bool up = all[cut] >= '5';
  for (int i = cut; up && i-- > 0;) {
    if (all[i] == '9') {
      all[i] = '0';
    } else {
      ++all[i];
      up = false;
    }
  }
  std::string out;
  out.reserve(static_cast<size_t>(cut + 3));
  int whole = 0;  // leading zeros of the whole part are dropped, all but one
  if (up)
    out += '1';  // carried out of every place, which are all 0 now
  else
    while (whole < point - 1 && all[whole] == '0') ++whole;
  out.append(all + whole, all + point);
  if (decimals > 0) {
    out += '.';
    out.append(all + point, all + cut);
  }
  return out;
}

bool OnScreen(int x, int y) { return x >= 1 && x <= ScreenCols && y >= 1 && y <= ScreenRows; }

void PutGlyph(unsigned char c) {
  gChars[gY - 1][gX - 1] = c;
  gAttrs[gY - 1][gX - 1] = static_cast<unsigned char>(gAttr);
  ++gCellsWritten;
  if (gX == ScreenCols)
    NewLine();
  else
    ++gX;
}

void PutChar(unsigned char c) {
  switch (c) {
    case '\r': gX = 1; return;
    case '\n': NewLine(); return;
    case '\b': if (gX > 1) --gX; return;
    case 7: return;  // the bell goes through the speaker, not the screen
    default: PutGlyph(c); return;
  }
}

}  // namespace

void TextColor(int colour) { gAttr = (gAttr & 0x70) | (colour & 0x8F); }
void TextBackground(int colour) { gAttr = (gAttr & 0x8F) | ((colour & 7) << 4); }
int TextAttr() { return gAttr; }
void SetTextAttr(int attr) { gAttr = attr & 0xFF; }

void ClrScr() {
  std::memset(gChars, ' ', sizeof gChars);
  std::memset(gAttrs, gAttr, sizeof gAttrs);
  gCellsWritten += ScreenRows * ScreenCols;
  gX = gY = 1;
  ScreenWritten();
}

void SaveTextScreen(TextScreenCopy& copy) {
  std::memcpy(copy.chars, gChars, sizeof gChars);
  std::memcpy(copy.attrs, gAttrs, sizeof gAttrs);
  copy.x = gX;
  copy.y = gY;
  copy.attr = gAttr;
}

void RestoreTextScreen(const TextScreenCopy& copy) {
  std::memcpy(gChars, copy.chars, sizeof gChars);
  std::memcpy(gAttrs, copy.attrs, sizeof gAttrs);
  gX = copy.x;
  gY = copy.y;
  gAttr = copy.attr;
  gCellsWritten += ScreenRows * ScreenCols;
  ScreenWritten();
}

void ClrEol() {
  for (int x = gX; x <= ScreenCols; ++x) {
    gChars[gY - 1][x - 1] = ' ';
    gAttrs[gY - 1][x - 1] = static_cast<unsigned char>(gAttr);
  }
  ScreenWritten();
}

void GotoXY(int x, int y) {
  if (OnScreen(x, y)) {
    gX = x;
    gY = y;
  }
}

int WhereX() { return gX; }
int WhereY() { return gY; }

void WriteChar(unsigned char c) {
  PutChar(c);
  ScreenWritten();
}

void Write(std::string_view text) {
  for (char c : text) PutChar(static_cast<unsigned char>(c));
  ScreenWritten();
}

void WriteGlyphs(std::string_view text) {
  for (char c : text) PutGlyph(static_cast<unsigned char>(c));
  ScreenWritten();
}

void WriteAt(int x, int y, std::string_view text) {
  GotoXY(x, y);
  WriteGlyphs(text);
}

void WriteLn(std::string_view text) {
  for (char c : text) PutChar(static_cast<unsigned char>(c));
  PutChar('\r');
  PutChar('\n');
  ScreenWritten();
}

std::string FormatInt(long value, int width) {
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  std::string s(digits, end);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
  return s;
}

std::string FormatReal(double value, int width, int decimals) {
  char buf[512];
  if (!std::isfinite(value)) {
    std::snprintf(buf, sizeof buf, "%*s", width, std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF"));
    return buf;
  }
  if (decimals >= 0) {
    const std::string digits = FixedDigits(value, decimals > 30 ? 30 : decimals);
    const int length = static_cast<int>(digits.size()) + (value < 0 ? 1 : 0);
    std::string s(static_cast<size_t>(std::max(width - length, 0)), ' ');
    if (value < 0) s += '-';
    s += digits;
    return s;
  }
  // Scientific form: a sign place, one digit, the fraction, E, sign, two digits.
  if (width <= 0) width = 17;
  int digits = width - 7;
  if (digits < 1) digits = 1;
  char body[512];
  std::snprintf(body, sizeof body, "%.*E", digits, std::fabs(value));
  std::string s = (value < 0 ? "-" : " ") + std::string(body);
  if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), ' ');
  return s;
}

void WriteInt(long value, int width) { Write(FormatInt(value, width)); }
void WriteReal(double value, int width, int decimals) { Write(FormatReal(value, width, decimals)); }

unsigned char CharAt(int x, int y) { return OnScreen(x, y) ? gChars[y - 1][x - 1] : 0; }
unsigned char AttrAt(int x, int y) { return OnScreen(x, y) ? gAttrs[y - 1][x - 1] : 0; }

std::string RowText(int y) {
  std::string s;
  for (int x = 1; x <= ScreenCols; ++x) s += Cp437ToUtf8(CharAt(x, y));
  return s;
}

std::string RowAttrsHex(int y) {
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (int x = 1; x <= ScreenCols; ++x) {
    unsigned char a = AttrAt(x, y);
    s += hex[a >> 4];
    s += hex[a & 15];
  }
  return s;
}

long CellsWritten() { return gCellsWritten; }

std::string ScreenText() {
  std::string s;
  for (int y = 1; y <= ScreenRows; ++y) s += RowText(y) + "\n";
  return s;
}

}  // namespace platform
