// The terminal front end: shows the virtual screen through ncursesw, redrawing
// only the cells that changed, shows the framebuffer instead while in graphics
// mode, and turns the terminal's keys into DOS keys.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <curses.h>
#include <deque>
#include <langinfo.h>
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
  bool colour = true;       // the terminal shows colours
  bool unicode = true;      // the locale writes UTF-8
  PictureKind kind = PictureKind::Symbols;  // pictures the terminal shows
  int symbolColours = 16;   // colour depth for pictures made of symbols (2: none)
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
    if (!colour) {
      MonoLook look = MonoAttributes(attr);
      extra |= (look.reverse ? A_REVERSE : A_NORMAL) | (look.bold ? A_BOLD : A_NORMAL);
      return 0;
    }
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
      // curses' own copy goes blank, so that nothing it repaints later (after
      // a resize) brings the text back over the picture.
      erase();
      refresh();
      picture = {};
      pictureUp = true;
    }
    tooSmall = false;  // any terminal shows the picture, scaled
    winsize ws{};
    ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws);
    int rows, cols;
    getmaxyx(stdscr, rows, cols);
    int cw = ws.ws_col ? ws.ws_xpixel / ws.ws_col : 0, ch = ws.ws_row ? ws.ws_ypixel / ws.ws_row : 0;
    PictureLayout layout = FitPicture(cols, rows, cw, ch, kind);
    std::uint32_t palette[16];
    for (int i = 0; i < 16; ++i) palette[i] = ShownColour(i);
    std::vector<TextRun> texts;
    // Lettering shrunk below its drawn size is no longer legible in a
    // picture: the terminal writes it as text there too.
    if (kind == PictureKind::Symbols || layout.rows * layout.cellHeight < GetMaxY() + 1) texts = TextRuns();
    Frame frame{&FrameBuffer(), GetMaxX() + 1, GetMaxY() + 1, palette, &texts, unicode, cols};
    std::string bytes = UpdatePicture(picture, kind, symbolColours, layout, frame);
    if (bytes.empty()) return;
    // curses left the cursor at the top left (its copy is blank) and goes on
    // from there: a terminal without background colour erase makes it
    // overwrite the screen from where it believes the cursor is.
    bytes += "\x1b[H";
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
  }

  // Back from the picture: curses no longer knows what the terminal shows.
  void TakeDownPicture() {
    if (kind == PictureKind::Kitty) {
      std::fputs("\x1b_Ga=d\x1b\\", stdout);  // kitty images outlive a cleared screen
      std::fflush(stdout);
    }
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
        PutCell(y - 1, x - 1, c, extra, pair);
        shownChars[y - 1][x - 1] = c;
        shownAttrs[y - 1][x - 1] = a;
      }
    }
    valid = true;
    move(WhereY() - 1, WhereX() - 1);
    refresh();
  }

  void PutCell(int row, int col, unsigned char c, attr_t extra, int pair) {
    if (!unicode && (c >= 128 || c < 32)) {
      // The locale cannot write it: the terminal's line drawing, or a stand-in.
      char acs = LineDrawingFor(c);
      chtype ch = acs ? NCURSES_ACS(acs) : static_cast<chtype>(c == 0 ? ' ' : '?');
      mvaddch(row, col, ch | extra | COLOR_PAIR(pair));
      return;
    }
    wchar_t wc[2] = {static_cast<wchar_t>(Cp437ToUnicode(c)), 0};
    cchar_t cc;
    setcchar(&cc, wc, extra, static_cast<short>(pair), nullptr);
    mvadd_wch(row, col, &cc);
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
        if (pictureUp) {
          // curses repaints its copy on the next read; let it do so now,
          // blank, before the picture is drawn again at the new size.
          erase();
          refresh();
        }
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

// Multiplexers take the kitty query for a window title; they pass on no
// kitty images anyway.
bool Multiplexed() {
  const char* term = std::getenv("TERM");
  return std::getenv("TMUX") || std::getenv("STY") ||
         (term && (std::strncmp(term, "tmux", 4) == 0 || std::strncmp(term, "screen", 6) == 0));
}

// Images in the protocol the terminal answers for; otherwise symbols in as
// many colours as it shows. Keys typed while the terminal was asked go back
// to curses.
void DetectPictures() {
  std::string typed;
  std::string kittyQuery = Multiplexed() ? "" : "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
  std::string reply = AskDeviceAttributes(STDIN_FILENO, STDOUT_FILENO, 500, typed, kittyQuery);
  for (auto it = typed.rbegin(); it != typed.rend(); ++it) ungetch(static_cast<unsigned char>(*it));
  gTerminal.kind = PictureKindFor(reply, std::getenv("TERM_PROGRAM"), std::getenv("LC_TERMINAL"));
  const char* colourTerm = std::getenv("COLORTERM");
  bool direct = colourTerm && (std::strcmp(colourTerm, "truecolor") == 0 || std::strcmp(colourTerm, "24bit") == 0);
  gTerminal.colour = has_colors();
  gTerminal.symbolColours = !has_colors() ? 2 : direct ? 1 << 24 : COLORS >= 256 ? 256 : 16;
  const char* codeset = nl_langinfo(CODESET);
  gTerminal.unicode = codeset && std::strcmp(codeset, "UTF-8") == 0;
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
