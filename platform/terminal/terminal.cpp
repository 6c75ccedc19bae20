// The terminal front end: shows the virtual screen through ncursesw, redrawing
// only the cells that changed, shows the framebuffer instead while in graphics
// mode, and turns the terminal's keys into DOS keys.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <curses.h>
#include <deque>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/frontend.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/terminal/graphics_view.h"
#include "platform/terminal/terminal.h"

namespace platform::terminal {
namespace {

struct Terminal final : Frontend {
  bool up = false;
  bool valid = false;      // shown[] matches the terminal
  bool tooSmall = false;
  bool sixteenColours = false;
  bool sixels = false;      // the terminal said it shows sixel graphics
  int symbolColours = 16;   // colour depth for pictures made of symbols
  bool pictureUp = false;   // the framebuffer is on the terminal, not the text
  int cursorBefore = 1;     // the cursor's visibility before the picture hid it
  PictureShown picture;
  unsigned char shownChars[ScreenRows][ScreenCols];
  unsigned char shownAttrs[ScreenRows][ScreenCols];
  bool pairReady[257] = {};
  std::deque<unsigned char> pending;

  int PairFor(int attr, attr_t& extra) {
    int fg = attr & 15, bg = (attr >> 4) & 7;
    extra = (attr & Blink) ? A_BLINK : A_NORMAL;
    int pair;
    if (sixteenColours) {
      pair = bg * 16 + fg + 1;
      if (!pairReady[pair]) init_pair(static_cast<short>(pair), static_cast<short>(CursesColour(fg)), static_cast<short>(CursesColour(bg)));
    } else {
      if (fg & 8) extra |= A_BOLD;
      pair = bg * 8 + (fg & 7) + 1;
      if (!pairReady[pair]) init_pair(static_cast<short>(pair), static_cast<short>(CursesColour(fg & 7)), static_cast<short>(CursesColour(bg)));
    }
    pairReady[pair] = true;
    return pair;
  }

  void ShowEnlargeRequest(int rows, int cols) {
    erase();
    std::string a = "Tallimer needs a terminal of at least 80 x 25.";
    std::string b = "Please enlarge this one (it is " + std::to_string(cols) + " x " + std::to_string(rows) + " now).";
    mvaddnstr(0, 0, a.c_str(), cols);
    if (rows > 1) mvaddnstr(1, 0, b.c_str(), cols);
    refresh();
  }

  void PresentPicture() {
    if (!pictureUp) {
      cursorBefore = curs_set(0);
      refresh();
      picture = {};
      pictureUp = true;
    }
    tooSmall = false;  // any terminal shows the picture, scaled
    winsize ws{};
    ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws);
    int rows, cols;
    getmaxyx(stdscr, rows, cols);
    PictureKind kind = sixels ? PictureKind::Sixels : PictureKind::Symbols;
    int cw = ws.ws_col ? ws.ws_xpixel / ws.ws_col : 0, ch = ws.ws_row ? ws.ws_ypixel / ws.ws_row : 0;
    PictureLayout layout = FitPicture(cols, rows, cw, ch, kind);
    std::uint32_t palette[16];
    for (int i = 0; i < 16; ++i) palette[i] = ShownColour(i);
    Frame frame{&FrameBuffer(), GetMaxX() + 1, GetMaxY() + 1, palette};
    std::string bytes = UpdatePicture(picture, kind, symbolColours, layout, frame);
    if (bytes.empty()) return;
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
  }

  // Back from the picture: curses no longer knows what the terminal shows.
  void TakeDownPicture() {
    pictureUp = false;
    picture = {};
    valid = false;
    clearok(curscr, TRUE);
    if (cursorBefore != ERR) curs_set(cursorBefore);
  }

  void Present() override {
    if (!up) return;  // after the end of the run nothing more is drawn
    ScreenShown();
    if (InGraphicsMode()) {
      PresentPicture();
      return;
    }
    if (pictureUp) TakeDownPicture();
    int rows, cols;
    getmaxyx(stdscr, rows, cols);
    tooSmall = rows < ScreenRows || cols < ScreenCols;
    if (tooSmall) {
      valid = false;
      ShowEnlargeRequest(rows, cols);
      return;
    }
    if (!valid) erase();
    for (int y = 1; y <= ScreenRows; ++y) {
      for (int x = 1; x <= ScreenCols; ++x) {
        unsigned char c = CharAt(x, y), a = AttrAt(x, y);
        if (valid && shownChars[y - 1][x - 1] == c && shownAttrs[y - 1][x - 1] == a) continue;
        attr_t extra;
        int pair = PairFor(a, extra);
        wchar_t wc[2] = {static_cast<wchar_t>(Cp437ToUnicode(c)), 0};
        cchar_t cc;
        setcchar(&cc, wc, extra, static_cast<short>(pair), nullptr);
        mvadd_wch(y - 1, x - 1, &cc);
        shownChars[y - 1][x - 1] = c;
        shownAttrs[y - 1][x - 1] = a;
      }
    }
    valid = true;
    move(WhereY() - 1, WhereX() - 1);
    refresh();
  }

  // What follows an Esc within the escape timeout: a sequence the terminal
  // sends for a key, the key typed with Alt, or nothing (Esc itself).
  void FetchAfterEscape(std::vector<unsigned char>& keys) {
    std::string seq;
    timeout(30);
    wint_t c2 = 0;
    int r = ERR;
    while (seq.size() < 8 && (r = wget_wch(stdscr, &c2)) == OK && c2 < 128) {
      seq += static_cast<char>(c2);
      if (seq[0] != '[' && seq[0] != 'O') break;
      if (seq.size() >= 2 && ((c2 >= 'A' && c2 <= 'Z') || c2 == '~')) break;
    }
    DecodeAfterEscape(seq, keys);
    // A key that ended the wait without joining the sequence still counts.
    if (r == KEY_CODE_YES) TranslateCursesKey(static_cast<int>(c2), true, keys);
    if (r == OK && c2 >= 128) {
      int b = UnicodeToCp437(static_cast<char32_t>(c2));
      if (b >= 0) keys.push_back(static_cast<unsigned char>(b));
    }
  }

  // Reads what the terminal sent into pending; false when nothing came.
  bool Fetch(bool wait) {
    timeout(wait ? -1 : 0);
    wint_t ch;
    int r = wget_wch(stdscr, &ch);
    if (r == ERR) return false;
    std::vector<unsigned char> keys;
    if (r == KEY_CODE_YES) {
      if (ch == KEY_RESIZE) {
        valid = false;
        picture = {};
        Present();
        return true;
      }
      TranslateCursesKey(static_cast<int>(ch), true, keys);
    } else if (ch == 26) {  // Ctrl-Z
      Suspend();
      valid = false;
      picture = {};
      clearok(curscr, TRUE);
      Present();
      return true;
    } else if (ch == 27) {
      FetchAfterEscape(keys);
    } else if (ch < 128) {
      TranslateCursesKey(static_cast<int>(ch), false, keys);
    } else {
      int b = UnicodeToCp437(static_cast<char32_t>(ch));
      if (b >= 0) keys.push_back(static_cast<unsigned char>(b));
    }
    for (unsigned char k : keys) {
      // While the screen cannot be shown, only a break gets through.
      if (!tooSmall || k == key::CtrlC) pending.push_back(k);
    }
    return true;
  }

  bool KeyWaiting() override {
    while (pending.empty() && Fetch(false)) {
    }
    return !pending.empty();
  }

  unsigned char NextKey() override {
    SnapshotAtKeyWait();  // a graphics screen kept as a picture when the user asked for them
    while (pending.empty()) {
      Present();
      Fetch(true);
    }
    unsigned char k = pending.front();
    pending.pop_front();
    return k;
  }

  void Tone(int, int ms) override {
    Present();
    beep();
    napms(ms);
  }

  void Delay(int ms) override {
    Present();
    napms(ms);
  }

  void Shutdown() override {
    if (!up) return;
    up = false;
    endwin();
  }

  void AtExit() override {}
};

Terminal gTerminal;

// Sixels when the terminal lists them; otherwise symbols in as many colours
// as it shows. Keys typed while the terminal was asked go back to curses.
void DetectPictures() {
  std::string typed;
  std::string reply = AskDeviceAttributes(STDIN_FILENO, STDOUT_FILENO, 500, typed);
  for (auto it = typed.rbegin(); it != typed.rend(); ++it) ungetch(static_cast<unsigned char>(*it));
  gTerminal.sixels = ReplyListsSixels(reply);
  const char* colourTerm = std::getenv("COLORTERM");
  bool direct = colourTerm && (std::strcmp(colourTerm, "truecolor") == 0 || std::strcmp(colourTerm, "24bit") == 0);
  gTerminal.symbolColours = direct ? 1 << 24 : (has_colors() && COLORS >= 256) ? 256 : 16;
}

}  // namespace

bool Start(std::string& error) {
  std::setlocale(LC_ALL, "");
  if (!newterm(nullptr, stdout, stdin)) {
    error = "cannot use this terminal (is TERM set?)";
    return false;
  }
  // A terminal that cannot place the cursor would show one line and scroll
  // on; it is refused as a missing terminal is.
  const char* cup = tigetstr("cup");
  if (cup == nullptr || cup == reinterpret_cast<const char*>(-1)) {
    endwin();
    error = "cannot use this terminal (is TERM set?)";
    return false;
  }
  gTerminal.up = true;
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(25);
  if (has_colors()) {
    start_color();
    gTerminal.sixteenColours = COLORS >= 16 && COLOR_PAIRS > 128;
  }
  DetectPictures();
  SetFrontend(&gTerminal);
  return true;
}

}  // namespace platform::terminal
