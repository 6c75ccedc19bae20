// Field entry: the date form of three two-digit fields, the 12-character
// number field with its fraction notation, and the strict text-to-real
// conversion behind both. A text that is no date or number is asked again
// without a word; a day past the month's end or a number beyond its bound
// is refused with a message.
#include "ui/entry.h"

#include <charconv>
#include <cstdint>

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "store/real6.h"
#include "ui/key_press.h"
#include "ui/menu.h"

namespace ui {
namespace {

constexpr int kDateFieldCapacity = 2;
constexpr int kNumberFieldCapacity = 12;
constexpr int kMessageRow = 23;

bool refusalShown = false;  // the message line holds a refusal

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips a run of digits from i; false when there is none.
bool Digits(const std::string& s, size_t& i) {
  size_t start = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i > start;
}

// [sign] digits: the form a date field takes.
bool ParseWhole(const std::string& text, int& value) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digitsAt = i;
  if (!Digits(text, i) || i != text.size()) return false;
  int v = 0;
  for (size_t k = digitsAt; k < text.size(); ++k)
    if (v < 10000) v = v * 10 + (text[k] - '0');  // anything this big is out of range anyway
  value = text[0] == '-' ? -v : v;
  return true;
}

void WriteTwo(int value) { platform::WriteInt(value, 2); }

void WriteDate(int month, int day, int year) {
  WriteTwo(month);
  platform::Write("/");
  WriteTwo(day);
  platform::Write("/");
  WriteTwo(year);
}

// One date field at (x, y), asked until accepted. False when the user left
// with "\"; value is changed only by an accepted entry.
bool DateField(int& value, int low, int high, bool showCurrent, int x, int y) {
  for (;;) {
    SetScheme(2);
    platform::GotoXY(x, y);
    if (showCurrent)
      WriteTwo(value);
    else
      platform::Write("  ");
    platform::GotoXY(x, y);
    // "/" and "-" end a field as Return does, so 1/15/25 types straight through.
    std::string text = platform::ReadLine(kDateFieldCapacity, "/-");
    if (!text.empty() && text[0] == '\\') return false;
    if (text.empty() && showCurrent) return true;
    int v = 0;
    if (ParseWhole(text, v) && v >= low && v <= high) {
      value = v;
      return true;
    }
  }
}

// The refusal of a day its month does not have; year -1 when not yet known.
void RefuseDay(int month, int day, int year) {
  std::string date = std::to_string(month) + "/" + std::to_string(day);
  if (year >= 0) date += year < 10 ? "/0" + std::to_string(year) : "/" + std::to_string(year);
  Refuse(date + " is not a date: the month has no such day");
}

void EnterNumberIn(int x, int y, double& value, bool showCurrent, bool& ok, int decimals, double maximum) {
  ok = false;
  bool shown = showCurrent;
  do {
    if (shown) {
      SetScheme(3);
      platform::GotoXY(x, y - 1);
      platform::WriteReal(value, 12, decimals);
      platform::WriteAt(20, 24, "Press Return to Re-enter Displayed Value");
    } else {
      value = 0;
    }
    SetScheme(2);
    platform::GotoXY(x, y);
    platform::Write(std::string(12, ' '));
    platform::GotoXY(x, y);
    std::string text = platform::ReadLine(kNumberFieldCapacity);
    if (!text.empty() && text[0] == '\\') return;
    if (text.empty() && showCurrent) {
      ok = true;
    } else if (text.find('/') != std::string::npos) {
      ParseFraction(text, value, ok);
    } else {
      if (!text.empty() && text.front() == '.') text.insert(0, "0");
      if (!text.empty() && text.back() == '.') text += "0";
      if (text.empty()) text = "0";
      double v = 0;
      ok = ParseReal(text, v) && v >= 0;
      if (ok) value = v;
    }
    if (ok && value > maximum) {
      ok = false;
      Refuse("Too large: at most " + store::PlainDecimal(maximum) + " is taken here");
    } else if (ok) {
      ClearRefusal();
    }
    SetScheme(1);
    if (shown) {
      platform::GotoXY(x, y - 1);
      platform::Write(std::string(12, ' '));
      platform::WriteAt(20, 24, std::string(40, ' '));
    }
    shown = false;
  } while (!ok);
  platform::GotoXY(x, y);
  platform::WriteReal(value, 12, decimals);
}

}  // namespace

bool ParseReal(const std::string& text, double& value) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t numberAt = i;
  if (!Digits(text, i)) return false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (!Digits(text, i)) return false;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!Digits(text, i)) return false;
  }
  if (i != text.size()) return false;
  // from_chars reads the validated text whatever the locale; it takes no "+".
  double v = 0;
  auto [end, ec] = std::from_chars(text.data() + numberAt, text.data() + text.size(), v,
                                   std::chars_format::general);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (text[0] == '-') v = -v;
  uint8_t stored[store::Real6Size];
  if (!store::EncodeReal6(v, stored)) return false;
  value = store::DecodeReal6(stored);  // as a 6-byte real holds it (and never -0)
  return true;
}

void ParseFraction(const std::string& text, double& value, bool& ok) {
  ok = false;
  size_t slash = text.find('/');
  if (slash == std::string::npos) return;
  size_t blank = text.find(' ');
  std::string wholeText, numeratorText;
  if (blank == std::string::npos) {
    numeratorText = text.substr(0, slash);
  } else {
    wholeText = text.substr(0, blank);
    if (blank < slash) numeratorText = text.substr(blank + 1, slash - blank - 1);
  }
  std::string denominatorText = text.substr(slash + 1);
  double whole = -1, numerator = -1, denominator = -1;
  if (!ParseReal(wholeText, whole)) whole = -1;
  if (!ParseReal(numeratorText, numerator)) numerator = -1;
  if (!ParseReal(denominatorText, denominator)) denominator = -1;
  if (whole > 0 && numerator > 0 && denominator > 0) {
    uint8_t stored[store::Real6Size];
    double v = numerator / denominator + whole;
    if (!store::EncodeReal6(v, stored)) return;  // beyond a 6-byte real: refused
    value = store::DecodeReal6(stored);
    ok = true;
  }
}

void EnterDate(int& month, int& day, int& year, bool& ok, bool showCurrent, bool& confirm,
               int x, int y, int px, int py) {
  SetScheme(3);
  platform::WriteAt(19, 25, "ENTER DATA AS REQUESTED OR ENTER \"\\\" TO EXIT");
  ok = false;
  if (showCurrent) {
    SetScheme(3);
    platform::WriteAt(22, 24, "Press Return to Accept Current Setting");
    SetScheme(1);
    platform::GotoXY(x, y);
    WriteDate(month, day, year);
  } else {
    SetScheme(1);
    platform::GotoXY(x, y);
    platform::Write("  /  /  ");
  }
  if (!DateField(month, 1, 12, showCurrent, x, y)) return;
  SetScheme(1);
  platform::GotoXY(x, y);
  WriteTwo(month);
  platform::Write("/");
  // The day is asked until it exists in its month, and again when the year
  // turns a 29th of February into no date.
  bool keep = showCurrent;
  for (;;) {
    if (!DateField(day, 1, 31, keep, x + 3, y)) return;
    if (day > DaysInMonth(month, 0)) {  // year 0 is a leap year: only the month counts here
      RefuseDay(month, day, -1);
      keep = false;
      continue;
    }
    SetScheme(1);
    platform::GotoXY(x + 3, y);
    WriteTwo(day);
    platform::Write("/");
    if (!DateField(year, 0, 99, showCurrent, x + 6, y)) return;
    if (day <= DaysInMonth(month, year)) break;
    RefuseDay(month, day, year);
    keep = false;
  }
  ClearRefusal();
  SetScheme(1);
  platform::GotoXY(x, y);
  WriteDate(month, day, year);
  ok = true;
  if (confirm) {
    confirm = false;
    SetScheme(4);
    platform::GotoXY(px, py);
    platform::Write("ARE THESE VALUES CORRECT?  Y/N");
    unsigned char k = ReadKeyPress();
    confirm = k == 'y' || k == 'Y';
    platform::GotoXY(px, py);
    platform::Write(std::string(30, ' '));
  }
}

void EnterNumber(int x, int y, double& value, bool showCurrent, bool& ok, double maximum) {
  EnterNumberIn(x, y, value, showCurrent, ok, 2, maximum);
}

void EnterNumber3(int x, int y, double& value, bool showCurrent, bool& ok, double maximum) {
  EnterNumberIn(x, y, value, showCurrent, ok, 3, maximum);
}

void Refuse(const std::string& reason) {
  Beep();
  std::string line = reason.substr(0, 78);
  SetScheme(4);
  platform::GotoXY(1, kMessageRow);
  platform::ClrEol();
  platform::WriteAt(1 + (80 - static_cast<int>(line.size())) / 2, kMessageRow, line);
  refusalShown = true;
}

void ClearRefusal() {
  if (!refusalShown) return;
  SetScheme(1);
  platform::GotoXY(1, kMessageRow);
  platform::ClrEol();
  refusalShown = false;
}

int DaysInMonth(int month, int year) {
  static constexpr int kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 31;
  // Both centuries of the year window (1933 to 2032) have a leap year every fourth year.
  if (month == 2 && year % 4 == 0) return 29;
  return kDays[month];
}

}  // namespace ui
