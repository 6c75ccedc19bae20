// Terminal keys to DOS key codes: curses' key values, the common escape
// sequences of xterm, the Linux console and tmux for when terminfo is short,
// and Alt with a key, which terminals send as Esc and the key.
#include <curses.h>
#include <cstring>

#include "platform/keyboard.h"
#include "platform/terminal/terminal.h"

namespace platform::terminal {
namespace {

void Extended(std::vector<unsigned char>& out, unsigned char scan) {
  out.push_back(0);
  out.push_back(scan);
}

// The scan code of the key that types c, as DOS reports it with Alt; 0 when
// there is none. Shifted characters are their key's (US layout), so Alt+!
// is Alt+1.
unsigned char AltScanCode(char c) {
  static const char kShifted[] = "!@#$%^&*()_+{}:\"~|<>?";
  static const char kPlain[] = "1234567890-=[];'`\\,./";
  if (const char* p = c ? std::strchr(kShifted, c) : nullptr) c = kPlain[p - kShifted];
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  struct Run {
    const char* keys;
    unsigned char first;
  };
  static const Run kRuns[] = {
      {"qwertyuiop[]", 16}, {"asdfghjkl;'`", 30}, {"\\zxcvbnm,./", 43}, {"1234567890-=", 120},
  };
  for (const Run& r : kRuns)
    if (const char* p = c ? std::strchr(r.keys, c) : nullptr)
      return static_cast<unsigned char>(r.first + (p - r.keys));
  return 0;
}

}  // namespace

int CursesColour(int dosColour) {
  static const int kBase[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                               COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  return kBase[dosColour & 7] + (dosColour & 8);
}

void TranslateCursesKey(int code, bool isKeyCode, std::vector<unsigned char>& out) {
  if (!isKeyCode) {
    switch (code) {
      case '\n': case '\r': out.push_back(key::Enter); return;
      case 127: case 8: out.push_back(key::Backspace); return;
      default:
        if (code >= 0 && code < 256) out.push_back(static_cast<unsigned char>(code));
        return;
    }
  }
  switch (code) {
    case KEY_UP: Extended(out, key::Up); return;
    case KEY_DOWN: Extended(out, key::Down); return;
    case KEY_LEFT: Extended(out, key::Left); return;
    case KEY_RIGHT: Extended(out, key::Right); return;
    case KEY_HOME: case KEY_A1: Extended(out, key::Home); return;
    case KEY_END: case KEY_C1: Extended(out, key::End); return;
    case KEY_PPAGE: case KEY_A3: Extended(out, key::PgUp); return;
    case KEY_NPAGE: case KEY_C3: Extended(out, key::PgDn); return;
    case KEY_IC: Extended(out, key::Ins); return;
    case KEY_DC: Extended(out, key::Del); return;
    case KEY_BACKSPACE: out.push_back(key::Backspace); return;
    case KEY_ENTER: out.push_back(key::Enter); return;
    case KEY_B2: Extended(out, 76); return;  // keypad centre
    default:
      if (code >= KEY_F(1) && code <= KEY_F(10)) Extended(out, static_cast<unsigned char>(key::F1 + code - KEY_F(1)));
      return;
  }
}

bool DecodeEscapeSequence(const std::string& seq, std::vector<unsigned char>& out) {
  if (seq.size() < 2 || (seq[0] != '[' && seq[0] != 'O')) return false;
  if (seq[0] == '[' && seq.size() >= 3 && seq[1] == '[' && seq[2] >= 'A' && seq[2] <= 'E') {
    Extended(out, static_cast<unsigned char>(59 + seq[2] - 'A'));  // Linux console F1..F5
    return true;
  }
  // CSI/SS3 with an optional "1;mod" prefix: the final letter names the key.
  char last = seq.back();
  if (last >= 'A' && last <= 'Z') {
    switch (last) {
      case 'A': Extended(out, key::Up); return true;
      case 'B': Extended(out, key::Down); return true;
      case 'C': Extended(out, key::Right); return true;
      case 'D': Extended(out, key::Left); return true;
      case 'H': Extended(out, key::Home); return true;
      case 'F': Extended(out, key::End); return true;
      case 'E': Extended(out, 76); return true;
      case 'M': out.push_back(key::Enter); return true;  // keypad Enter
      case 'P': Extended(out, 59); return true;
      case 'Q': Extended(out, 60); return true;
      case 'R': Extended(out, 61); return true;
      case 'S': Extended(out, 62); return true;
      default: return false;
    }
  }
  if (seq[0] == '[' && last == '~') {
    int n = 0;
    for (size_t i = 1; i < seq.size() && seq[i] >= '0' && seq[i] <= '9'; ++i) n = n * 10 + (seq[i] - '0');
    switch (n) {
      case 1: case 7: Extended(out, key::Home); return true;
      case 2: Extended(out, key::Ins); return true;
      case 3: Extended(out, key::Del); return true;
      case 4: case 8: Extended(out, key::End); return true;
      case 5: Extended(out, key::PgUp); return true;
      case 6: Extended(out, key::PgDn); return true;
      case 11: case 12: case 13: case 14: case 15:
        Extended(out, static_cast<unsigned char>(59 + n - 11)); return true;
      case 17: case 18: case 19: case 20: case 21:
        Extended(out, static_cast<unsigned char>(64 + n - 17)); return true;
      default: return false;
    }
  }
  return false;
}

void DecodeAfterEscape(const std::string& seq, std::vector<unsigned char>& out) {
  if (seq.empty()) {
    out.push_back(key::Esc);
    return;
  }
  if (DecodeEscapeSequence(seq, out)) return;
  auto first = static_cast<unsigned char>(seq[0]);
  if ((first == '[' || first == 'O') && seq.size() > 1) return;  // a key we do not know
  if (first >= 32 && first < 127) {
    // A line editor must not take this for Esc and a letter: that would
    // clear the line and type the letter.
    if (unsigned char scan = AltScanCode(seq[0])) Extended(out, scan);
  } else {
    out.push_back(key::Esc);
    TranslateCursesKey(first, false, out);
  }
  for (size_t i = 1; i < seq.size(); ++i) TranslateCursesKey(static_cast<unsigned char>(seq[i]), false, out);
}

}  // namespace platform::terminal
