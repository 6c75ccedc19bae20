// The key script language: characters type themselves, <Name> is a named key,
// <Screen> asks for a screen dump, line breaks are layout only.
#include <cctype>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace platform::headless {
namespace {

// An extended key is queued as 0 and then its code, the form NextKey hands out for keys such as
// the arrows.
struct NamedKey {
  const char* name;
  int code;      // the key, or the scan code when extended
  bool extended;
};

// "lt" is here because a bare "<" always opens a name.
constexpr NamedKey kNamed[] = {
    {"enter", key::Enter, false}, {"esc", key::Esc, false},       {"backspace", key::Backspace, false},
    {"tab", key::Tab, false},     {"space", key::Space, false},   {"lt", '<', false},
    {"up", key::Up, true},        {"down", key::Down, true},      {"left", key::Left, true},
    {"right", key::Right, true},  {"home", key::Home, true},      {"end", key::End, true},
    {"pgup", key::PgUp, true},    {"pgdn", key::PgDn, true},      {"ins", key::Ins, true},
    {"del", key::Del, true},      {"f1", 59, true},  {"f2", 60, true},  {"f3", 61, true},
    {"f4", 62, true},  {"f5", 63, true},  {"f6", 64, true},  {"f7", 65, true},
    {"f8", 66, true},  {"f9", 67, true},  {"f10", 68, true},
};

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The name is lowercased first, so <Enter> and <ENTER> are the same key; "screen" is handled
// before the table; false for any other name, including the empty one from "<>", lets the parser
// report it.
bool AddNamed(const std::string& name, std::vector<int>& keys) {
  std::string n = Lower(name);
  if (n == "screen") {
    keys.push_back(ScreenMark);
    return true;
  }
  for (const NamedKey& k : kNamed) {
    if (n == k.name) {
      if (k.extended) keys.push_back(0);
      keys.push_back(k.code);
      return true;
    }
  }
  return false;
}

// Length of the UTF-8 sequence starting with lead byte b; 0 when invalid.
int Utf8Length(unsigned char b) {
  // A continuation byte (0x80 to 0xBF) or 0xF8 and above cannot start a character; for example
  // 0xC3 gives 2.
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 0;
}

}  // namespace

// The column counts characters rather than bytes, and carriage returns are skipped without moving
// it, so scripts with CRLF line ends parse the same way.
bool ParseKeyScript(const std::string& text, std::vector<int>& keys, std::string& error) {
  int line = 1, col = 1;
  auto fail = [&](int l, int c, const std::string& why) {
    error = "line " + std::to_string(l) + ", column " + std::to_string(c) + ": " + why;
    return false;
  };
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++line;
      col = 1;
      ++i;
      continue;
    }
    if (c == '\r') {
      ++i;
      continue;
    }
    // The closing ">" must come before the next line break, so an unclosed "<" is reported where
    // it stands instead of taking in later lines.
    if (c == '<') {
      size_t close = text.find('>', i + 1);
      size_t nl = text.find('\n', i + 1);
      if (close == std::string::npos || (nl != std::string::npos && nl < close))
        return fail(line, col, "\"<\" without a closing \">\" (type <lt> for \"<\")");
      std::string name = text.substr(i + 1, close - i - 1);
      if (!AddNamed(name, keys)) return fail(line, col, "unknown key <" + name + ">");
      // The column moves past the whole name including both brackets: "<enter>" adds 7.
      col += static_cast<int>(close - i + 1);
      i = close + 1;
      continue;
    }
    int len = Utf8Length(c);
    if (len == 0 || i + len > text.size()) return fail(line, col, "not UTF-8 text");
    // The lead byte keeps its low 7 - len bits, and each following byte adds 6 bits; "é" is C3 A9,
    // so (0xC3 & 0x1F) = 3 and (3 << 6) | 0x29 = 233.
    char32_t u = len == 1 ? c : (c & (0x7F >> len));
    for (int k = 1; k < len; ++k) u = (u << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    // ASCII goes through unchanged; anything else must map to a code page 437 byte, and a negative
    // result fails.
    int b = u < 128 ? static_cast<int>(u) : UnicodeToCp437(u);
    if (b < 0) return fail(line, col, "a character the PC cannot type");
    keys.push_back(b);
    i += len;
    ++col;
  }
  return true;
}

}  // namespace platform::headless
