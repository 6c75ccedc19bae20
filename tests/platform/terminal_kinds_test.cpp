// The terminal front end on a pseudo-terminal for each kind of terminal
// (TERM, locale, picture protocol): a small terminal emulator in the test
// reads what the program writes and answers its queries as told. The text
// screens must be cell for cell what the headless log shows, a chart's text
// must stand on the terminal as text where pictures cannot be shown, and no
// picture may stay on a text screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "charts/fixture.h"
#include "platform/screen.h"
#include "platform/terminal/terminal.h"
#include "support/support.h"

namespace {

// The picture protocol the emulator claims. None answers device attributes without sixels and
// ignores the kitty query.
enum class Protocol { None, Sixels, Kitty, Iterm2 };

// What the emulated terminal keeps of a cell.
struct Cell {
  std::string ch = " ";  // UTF-8
  bool reverse = false;
  bool picture = false;  // an image covers it
  bool kitty = false;    // the image is a kitty one (it outlives a cleared screen)
};

// Just enough of a VT100/xterm for what curses and the picture code write.
struct Emulator {
  // The size matches the winsize that RunOnTerminal gives the pseudo-terminal.
  static constexpr int kRows = 25, kCols = 80;
  Protocol protocol = Protocol::None;
  std::vector<std::vector<Cell>> cells = std::vector<std::vector<Cell>>(kRows, std::vector<Cell>(kCols));
  // top and bottom are the scroll region's rows, counted from 0 and inclusive. savedRow and
  // savedCol hold the cursor for ESC 7 and ESC 8.
  int row = 0, col = 0, savedRow = 0, savedCol = 0, top = 0, bottom = kRows - 1;
  // wrapNext is set when a character fills the last column; the wrap waits for the next printable
  // character. g0Lines and g1Lines tell whether G0 or G1 is the line-drawing set, and shifted
  // (SO/SI) picks G1.
  bool wrapNext = false, reverse = false, g0Lines = false, g1Lines = false, shifted = false;
  std::string last = " ";  // the last character written, for REP
  std::string pending;     // an incomplete sequence
  std::string answers;     // to the program

  // Whole items are parsed from pending. A Step result of 0 means the item is cut off, so the
  // rest, such as a read ending in "\x1b[1", stays for the next Feed.
  void Feed(const std::string& bytes) {
    pending += bytes;
    std::size_t i = 0;
    while (i < pending.size()) {
      std::size_t used = Step(i);
      if (used == 0) break;  // wait for more
      i += used;
    }
    pending.erase(0, i);
  }

  // Cells hold UTF-8, so a row can be longer than 80 bytes while still being 80 cells.
  std::string Row(int r) const {
    std::string s;
    for (const Cell& c : cells[r]) s += c.ch;
    return s;
  }
  bool AnyPicture() const {
    for (const auto& line : cells)
      for (const Cell& c : line)
        if (c.picture) return true;
    return false;
  }

 private:
  // Maps a DEC special-graphics letter to its Unicode box character; any other byte stands for
  // itself.
  static std::string LineDrawing(char c) {
    switch (c) {
      case 'q': return "─"; case 'x': return "│"; case 'l': return "┌"; case 'k': return "┐";
      case 'm': return "└"; case 'j': return "┘"; case 't': return "├"; case 'u': return "┤";
      case 'w': return "┬"; case 'v': return "┴"; case 'n': return "┼"; case 'a': return "▒";
      case '0': return "█"; case '~': return "·"; case 'f': return "°"; case 'g': return "±";
      default: return std::string(1, c);
    }
  }
  void LineFeed() {
    // At the region's bottom, the region's top row is dropped and a blank row is inserted at the
    // bottom, so rows outside the region stay put. Elsewhere the cursor moves down, but never past
    // the last screen row.
    if (row == bottom) {
      cells.erase(cells.begin() + top);
      cells.insert(cells.begin() + bottom, std::vector<Cell>(kCols));
    } else if (row < kRows - 1) {
      ++row;
    }
  }
  void Put(const std::string& ch) {
    if (wrapNext) {
      col = 0;
      LineFeed();
      wrapNext = false;
    }
    Cell& c = cells[row][col];
    // Text written over a kitty image leaves the cell marked as picture and kitty. Over any other
    // image, the cell loses its picture mark.
    bool keepKitty = c.kitty;
    c = Cell{ch, reverse, keepKitty, keepKitty};
    last = ch;
    if (col == kCols - 1)
      wrapNext = true;
    else
      ++col;
  }
  // Clamps c0 and c1 to the screen. With images false, a cell under a kitty image is still marked
  // as one after the blanking.
  void Blank(int r, int c0, int c1, bool images) {
    for (int c = std::max(0, c0); c < std::min(kCols, c1); ++c) {
      bool kitty = cells[r][c].kitty;
      cells[r][c] = Cell{};
      if (!images && kitty) cells[r][c].picture = cells[r][c].kitty = true;
    }
  }
  // Marks at least 1 x 1 cells from the cursor, clamped to the screen's edges.
  void MarkPicture(int rows, int cols, bool kitty) {
    for (int r = row; r < std::min(kRows, row + std::max(1, rows)); ++r)
      for (int c = col; c < std::min(kCols, col + std::max(1, cols)); ++c) {
        cells[r][c].picture = true;
        cells[r][c].kitty = kitty;
      }
  }
  static int Number(const std::string& s, const std::string& key) {
    std::size_t p = s.find(key);
    // The integer after the first occurrence of key, or 0 when key is absent; for example,
    // Number("a=T,r=12", "r=") is 12.
    return p == std::string::npos ? 0 : std::atoi(s.c_str() + p + key.size());
  }
  // A string command (DCS, APC, OSC) from i; 0 while it is incomplete.
  std::size_t StringCommand(std::size_t i) {
    // pending[i + 1] is in range, because Step only calls this after checking it. The body ends at
    // ST ("ESC \") or, for OSC, also at BEL, whichever comes first.
    char kind = pending[i + 1];
    std::size_t end = pending.find("\x1b\\", i + 2);
    std::size_t bel = kind == ']' ? pending.find('\a', i + 2) : std::string::npos;
    std::size_t stop = std::min(end, bel);
    if (stop == std::string::npos) return 0;
    std::string body = pending.substr(i + 2, stop - i - 2);
    // The width and height after '"' are in pixels, and a cell is taken as 10 x 20, so a 640 x 480
    // image covers (640 + 9) / 10 = 64 columns and (480 + 19) / 20 = 24 rows.
    if (kind == 'P' && body.find('q') != std::string::npos) {  // sixels: "Pan;Pad;width;height
      std::size_t q = body.find('"');
      int w = 0, h = 0;
      if (q != std::string::npos) std::sscanf(body.c_str() + q + 1, "%*d;%*d;%d;%d", &w, &h);
      MarkPicture((h + 19) / 20, (w + 9) / 10, false);
    } else if (kind == '_' && !body.empty() && body[0] == 'G') {
      // The kitty keys are the text before the first ';'. a=q is answered with the same i, but
      // only when the emulator is Kitty. a=d clears every kitty cell, and a=T marks r rows by c
      // columns.
      std::string keys = body.substr(1, body.find(';') - 1);
      if (keys.find("a=q") != std::string::npos) {
        if (protocol == Protocol::Kitty) answers += "\x1b_Gi=" + std::to_string(Number(keys, "i=")) + ";OK\x1b\\";
      } else if (keys.find("a=d") != std::string::npos) {
        for (auto& line : cells)
          for (Cell& c : line)
            if (c.kitty) c.picture = c.kitty = false;
      } else if (keys.find("a=T") != std::string::npos) {
        MarkPicture(Number(keys, "r="), Number(keys, "c="), true);
      }
    } else if (kind == ']' && body.rfind("1337;File=", 0) == 0) {
      // The width= and height= of an iTerm2 file are read as cell counts.
      MarkPicture(Number(body, "height="), Number(body, "width="), false);
    }
    // The length consumed includes the terminator: 1 byte for BEL, 2 for ST.
    return stop + (stop == bel ? 1 : 2) - i;
  }
  std::size_t Csi(std::size_t i) {
    std::size_t j = i + 2;
    while (j < pending.size() && pending[j] >= 0x20 && pending[j] < 0x40) ++j;
    if (j >= pending.size()) return 0;
    std::string params = pending.substr(i + 2, j - i - 2);
    char final = pending[j];
    bool priv = !params.empty() && (params[0] == '?' || params[0] == '>');
    std::vector<int> n;
    // The loop runs at least once, so n always holds one or more numbers; the J, K, c and n cases
    // rely on this. An empty parameter reads as 0.
    for (std::size_t p = priv ? 1 : 0; p <= params.size();) {
      std::size_t q = params.find(';', p);
      if (q == std::string::npos) q = params.size();
      n.push_back(std::atoi(params.substr(p, q - p).c_str()));
      p = q + 1;
    }
    // A missing or zero argument takes the default, so "\x1b[0A" moves up one row, like "\x1b[A".
    auto arg = [&](std::size_t k, int def) { return k < n.size() && n[k] > 0 ? n[k] : def; };
    // Any control sequence except SGR cancels a pending wrap.
    if (final != 'm') wrapNext = false;
    switch (final) {
      case 'H': case 'f': row = std::min(kRows, arg(0, 1)) - 1; col = std::min(kCols, arg(1, 1)) - 1; break;
      case 'A': row = std::max(0, row - arg(0, 1)); break;
      case 'B': row = std::min(kRows - 1, row + arg(0, 1)); break;
      case 'C': col = std::min(kCols - 1, col + arg(0, 1)); break;
      case 'D': col = std::max(0, col - arg(0, 1)); break;
      case 'G': case '`': col = std::min(kCols, arg(0, 1)) - 1; break;
      case 'd': row = std::min(kRows, arg(0, 1)) - 1; break;
      // J with 2 or 3 clears the whole screen, and J with 0 clears from the cursor to the end; any
      // other value changes nothing.
      case 'J':
        if (n[0] == 2 || n[0] == 3) {
          for (int r = 0; r < kRows; ++r) Blank(r, 0, kCols, false);
        } else if (n[0] == 0) {
          Blank(row, col, kCols, false);
          for (int r = row + 1; r < kRows; ++r) Blank(r, 0, kCols, false);
        }
        break;
      case 'K':
        if (n[0] == 0) Blank(row, col, kCols, false);
        if (n[0] == 1) Blank(row, 0, col + 1, false);
        if (n[0] == 2) Blank(row, 0, kCols, false);
        break;
      case 'X': Blank(row, col, col + arg(0, 1), false); break;
      // REP repeats the last character written through Put, so it can wrap and scroll like typed
      // text.
      case 'b': for (int k = 0; k < arg(0, 1); ++k) Put(last); break;
      case '@': {
        auto& line = cells[row];
        // Inserted blanks push the line right, and the resize drops whatever passes column 80; 'P'
        // below deletes and refills the end of the line with blanks.
        line.insert(line.begin() + col, static_cast<std::size_t>(std::min(arg(0, 1), kCols - col)), Cell{});
        line.resize(kCols);
        break;
      }
      case 'P': {
        auto& line = cells[row];
        line.erase(line.begin() + col, line.begin() + std::min(kCols, col + arg(0, 1)));
        line.resize(kCols);
        break;
      }
      // L inserts blank rows at the cursor and pushes rows out at the region's bottom. M deletes
      // rows at the cursor and brings blanks in at the bottom.
      case 'L': case 'M':
        for (int k = 0; k < arg(0, 1); ++k) {
          if (final == 'L') {
            cells.erase(cells.begin() + bottom);
            cells.insert(cells.begin() + row, std::vector<Cell>(kCols));
          } else {
            cells.erase(cells.begin() + row);
            cells.insert(cells.begin() + bottom, std::vector<Cell>(kCols));
          }
        }
        break;
      // Setting the scroll region also moves the cursor home.
      case 'r': top = arg(0, 1) - 1; bottom = std::min(kRows, arg(1, kRows)) - 1; row = col = 0; break;
      case 'm':
        // Only reverse video is kept: 7 turns it on, and 0 or 27 turn it off.
        for (int v : n) {
          if (v == 0) reverse = false;
          if (v == 7) reverse = true;
          if (v == 27) reverse = false;
        }
        break;
      case 'c':
        // Only the primary request without parameters is answered, and it lists attribute 4 only
        // for the Sixels protocol; "\x1b[>c" has the private marker and gets no reply.
        if (!priv && n[0] == 0)
          answers += protocol == Protocol::Sixels ? "\x1b[?62;4;22c" : "\x1b[?62;22c";
        break;
      case 'n':
        // Reports the cursor's position counted from 1.
        if (n[0] == 6) answers += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "R";
        break;
      default: break;
    }
    return j + 1 - i;
  }
  std::size_t Step(std::size_t i) {
    unsigned char b = static_cast<unsigned char>(pending[i]);
    if (b == 0x1b) {
      if (i + 1 >= pending.size()) return 0;
      char k = pending[i + 1];
      if (k == '[') return Csi(i);
      if (k == 'P' || k == '_' || k == ']') return StringCommand(i);
      // Designates G0 or G1; a final byte of '0' selects line drawing, and any other byte selects
      // ordinary text.
      if (k == '(' || k == ')') {
        if (i + 2 >= pending.size()) return 0;
        (k == '(' ? g0Lines : g1Lines) = pending[i + 2] == '0';
        return 3;
      }
      if (k == '7') savedRow = row, savedCol = col;
      if (k == '8') row = savedRow, col = savedCol;
      // Reverse index only moves up inside the region and never scrolls down.
      if (k == 'M' && row > top) --row;
      if (k == 'D' || k == 'E') LineFeed();
      if (k == 'E') col = 0;
      return 2;
    }
    if (b < 0x20 || b == 0x7f) {
      switch (b) {
        case '\r': col = 0; wrapNext = false; break;
        case '\n': LineFeed(); wrapNext = false; break;
        case '\b': if (col > 0) --col; wrapNext = false; break;
        // Moves to the next multiple of 8, but no further than the last column; for example,
        // column 5 goes to 8, and 79 stays at 79.
        case '\t': col = std::min(kCols - 1, (col / 8 + 1) * 8); break;
        case 0x0e: shifted = true; break;
        case 0x0f: shifted = false; break;
        default: break;
      }
      return 1;
    }
    // The sequence length comes from the lead byte. If its continuation bytes have not all arrived
    // yet, 0 is returned and they wait in pending.
    std::size_t len = b < 0x80 ? 1 : b < 0xe0 ? 2 : b < 0xf0 ? 3 : 4;
    if (i + len > pending.size()) return 0;
    bool lines = shifted ? g1Lines : g0Lines;
    // Line-drawing applies only to 0x60 to 0x7E, and only when the active set is line drawing.
    Put(lines && b >= 0x60 && b < 0x7f ? LineDrawing(static_cast<char>(b)) : pending.substr(i, len));
    return len;
  }
};

// One kind of terminal.
struct Kind {
  const char* term;
  const char* locale;
  Protocol protocol;
};

std::string KindName(const testing::TestParamInfo<Kind>& info) {
  // The names are indexed by the Protocol value, so this table must follow the enum's order.
  static const char* protocols[] = {"NoPictures", "Sixels", "Kitty", "Iterm2"};
  std::string s = std::string(info.param.term) + "_" + info.param.locale + "_" +
                  protocols[static_cast<int>(info.param.protocol)];
  // Test names may hold only letters, digits and '_'; for example, xterm-256color with C.UTF-8 and
  // sixels becomes "xterm_256color_C_UTF_8_Sixels".
  for (char& c : s)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return s;
}

// A key script's keys as a terminal sends them.
std::string TerminalKeys(const std::string& script) {
  // Enter is sent as a carriage return, the arrows as CSI sequences and F1 to F4 as SS3 P to S;
  // any other character, including an unlisted "<...>", is sent byte for byte.
  static const std::pair<const char*, const char*> names[] = {
      {"<Enter>", "\r"}, {"<Space>", " "}, {"<Down>", "\x1b[B"}, {"<Up>", "\x1b[A"},
      {"<F1>", "\x1bOP"}, {"<F2>", "\x1bOQ"}, {"<F3>", "\x1bOR"}, {"<F4>", "\x1bOS"}};
  std::string out;
  for (std::size_t i = 0; i < script.size();) {
    bool named = false;
    for (const auto& [name, bytes] : names) {
      if (script.compare(i, std::strlen(name), name) == 0) {
        out += bytes;
        i += std::strlen(name);
        named = true;
        break;
      }
    }
    if (!named) out += script[i++];
  }
  return out;
}

// The screens the tests look at: keys, then what must show before the
// screen is taken (the program is at a key wait then).
struct Step {
  std::string keys;
  std::string shows;
  bool logged = true;  // the headless run dumps it too (it goes past the titles itself)
};

// From the main menu, five Downs and Enter reach the charts menu.
const std::string kCharts = "<Down><Down><Down><Down><Down><Enter>";
// Steps run in order on one program, so each step's keys assume the screen the step before it
// left.
const std::vector<Step> kSteps = {
    {"<Space>", "PRESS ANY KEY TO CONTINUE", false},  // the title screen, after the logo
    {"<Space>", "M A I N   M E N U"},
    {kCharts, "C H A R T S   M E N U"},
    {"<Enter><Enter>", "F4->Charts Menu"},                    // the price/volume chart
    {"<F1>", "Enter Number of Weeks for Moving Average"},
    {"4<Enter><F2><Up><Up>", "Value="},
    {"<F4><F4>", "C H A R T S   M E N U"},                          // back on the text screen
    {"<Down><Down><Down><Down><Enter><Enter><Down><Enter>", "Correlation ="},
    {"xx", "C H A R T S   M E N U"}                           // past its second picture,
};

// The program on an 80 x 25 pseudo-terminal: the emulator's screen after
// each step, taken once the step's text shows and the output has gone quiet.
std::vector<Emulator> RunOnTerminal(const Kind& kind, const std::string& cwd) {
  // TALLIMER_BINARY_DIR comes from the build; the program under test is started from there.
  std::string binary = std::string(TALLIMER_BINARY_DIR) + "/tallimer";
  winsize size{};
  size.ws_row = Emulator::kRows;
  size.ws_col = Emulator::kCols;
  int master = -1;
  // The child gets an 80 x 25 pseudo-terminal as its terminal, and master is the emulator's end of
  // it.
  pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return {};
  if (pid == 0) {
    // The child's exit status tells the failures apart: 126 when chdir fails and 127 when exec
    // fails.
    if (chdir(cwd.c_str()) != 0) _exit(126);
    setenv("TERM", kind.term, 1);
    setenv("LC_ALL", kind.locale, 1);
    setenv("TALLIMER_GRAPHICS", "vga", 1);
    if (kind.protocol == Protocol::Iterm2) setenv("TERM_PROGRAM", "iTerm.app", 1);
    // These variables are removed so that only TERM, the locale and TERM_PROGRAM decide what the
    // program detects; TERM_PROGRAM is kept for Iterm2 alone.
    for (const char* var : {"TALLIMER_KEYS", "LINES", "COLUMNS", "TMUX", "STY", "COLORTERM", "LC_TERMINAL"})
      unsetenv(var);
    if (kind.protocol != Protocol::Iterm2) unsetenv("TERM_PROGRAM");
    execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  Emulator emu;
  emu.protocol = kind.protocol;
  std::vector<Emulator> screens;
  auto screenHas = [&](const std::string& text) {
    for (int r = 0; r < Emulator::kRows; ++r)
      if (emu.Row(r).find(text) != std::string::npos) return true;
    return false;
  };
  // A step is done when its text shows (or a picture does, where pictures are shown) and 300 ms
  // have passed without output. Only polls that time out count toward the 20000 limit, which is
  // 400 empty polls.
  for (const Step& step : kSteps) {
    std::string keys = TerminalKeys(step.keys);
    if (write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) break;
    int quiet = 0;
    // Where pictures are shown a chart's text is in the picture only.
    auto shown = [&] { return screenHas(step.shows) || (kind.protocol != Protocol::None && emu.AnyPicture()); };
    for (int waited = 0; waited < 20000 && !(shown() && quiet >= 300);) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) {
        quiet += 50;
        waited += 50;
        continue;
      }
      char buf[65536];
      ssize_t n = read(master, buf, sizeof buf);
      // A read of 0 or less ends the step's loop, as when the child's side has closed.
      if (n <= 0) break;
      quiet = 0;
      emu.Feed(std::string(buf, static_cast<std::size_t>(n)));
      // Queries are answered as soon as they are parsed, so the program's wait for an answer ends.
      if (!emu.answers.empty()) {
        if (write(master, emu.answers.data(), emu.answers.size()) < 0) break;
        emu.answers.clear();
      }
    }
    // The emulator is copied whole, so later steps leave earlier screens unchanged.
    screens.push_back(emu);
  }
  // The program is still running at a key wait after the last step, so it is killed, then reaped
  // by waitpid.
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(master);
  return screens;
}

// A headless row as a terminal in the locale shows it: outside UTF-8 the
// box drawing is the terminal's own, anything else beyond ASCII a '?'.
std::string AsShown(const std::string& row, bool unicode) {
  if (unicode) return row;
  std::string out;
  // Decode the UTF-8 row back to code page 437 bytes, then map each.
  for (std::size_t i = 0; i < row.size();) {
    unsigned char b = static_cast<unsigned char>(row[i]);
    std::size_t len = b < 0x80 ? 1 : b < 0xe0 ? 2 : b < 0xf0 ? 3 : 4;
    std::string ch = row.substr(i, len);
    i += len;
    int cp = -1;
    // The code page byte is found by comparing the UTF-8 of each of the 256 bytes. Single-byte
    // ASCII characters then pass through unchanged.
    for (int k = 0; k < 256 && cp < 0; ++k)
      if (ch == platform::Cp437ToUtf8(static_cast<unsigned char>(k))) cp = k;
    if (len == 1) {
      out += ch;
      continue;
    }
    // A box byte is mapped to its DEC letter and then through the same table the emulator uses. An
    // unmapped letter stays a letter, and everything else becomes '?'.
    char acs = cp >= 0 ? platform::terminal::LineDrawingFor(static_cast<unsigned char>(cp)) : 0;
    static const std::string from = "qxlkmjtuwvna0~fg", to[] = {"─", "│", "┌", "┐", "└", "┘", "├", "┤",
                                                                "┬", "┴", "┼", "▒", "█", "·", "°", "±"};
    std::size_t at = acs ? from.find(acs) : std::string::npos;
    out += at != std::string::npos ? to[at] : acs ? std::string(1, acs) : std::string("?");
  }
  return out;
}

// The nth dump of a screen log: its 25 text rows and its graphics texts.
struct Dump {
  std::vector<std::string> rows;
  std::vector<std::string> texts;  // horizontal texts of more than one character, trimmed
  bool graphics = false;
};

std::vector<Dump> Dumps(const std::string& log) {
  std::vector<Dump> out;
  // Each dump is the header, 11 bytes, then ScreenRows lines. What follows, up to the next header,
  // is graphics when it begins with "--- graphics\n".
  for (std::size_t at = log.find("--- screen\n"); at != std::string::npos; at = log.find("--- screen\n", at + 1)) {
    Dump d;
    std::size_t p = at + 11;
    for (int r = 0; r < platform::ScreenRows; ++r) {
      std::size_t e = log.find('\n', p);
      d.rows.push_back(log.substr(p, e - p));
      p = e + 1;
    }
    std::size_t next = log.find("--- screen\n", p);
    std::string rest = log.substr(p, next == std::string::npos ? std::string::npos : next - p);
    d.graphics = rest.rfind("--- graphics\n", 0) == 0;
    // "text X Y FONT SIZE DIRECTION H V COLOUR: TEXT"; colour 1 is the
    // background the charts erase with.
    struct Drawn {
      std::string y, text;
      bool vertical, erases;
    };
    std::vector<Drawn> drawn;
    for (std::size_t q = rest.find("\ntext "); q != std::string::npos; q = rest.find("\ntext ", q + 1)) {
      std::size_t e = rest.find('\n', q + 1), colon = rest.find(": ", q);
      std::vector<std::string> f;
      // With "text " removed, the fields split on spaces are X, Y, FONT, SIZE, DIRECTION, H, V and
      // COLOUR, so f[1] is Y, f[4] the direction and f[7] the colour.
      std::string head = rest.substr(q + 6, colon - q - 6);
      for (std::size_t p0 = 0, p1; p0 <= head.size(); p0 = p1 + 1) {
        p1 = head.find(' ', p0);
        if (p1 == std::string::npos) p1 = head.size();
        f.push_back(head.substr(p0, p1 - p0));
      }
      std::string text = rest.substr(colon + 2, e - colon - 2);
      text.erase(0, text.find_first_not_of(' '));
      text.erase(text.find_last_not_of(' ') + 1);
      drawn.push_back(Drawn{f[1], text, f[4] == "vert", f[7] == "1" || f[7] == "0"});
    }
    // A text is left out if it was drawn in colour 0 or 1, or if a later text at the same Y in
    // those colours contains it. Only horizontal texts longer than one character are kept.
    for (std::size_t k = 0; k < drawn.size(); ++k) {
      bool erased = drawn[k].erases;
      for (std::size_t later = k + 1; later < drawn.size() && !erased; ++later)
        erased = drawn[later].erases && drawn[later].y == drawn[k].y &&
                 drawn[later].text.find(drawn[k].text) != std::string::npos;
      if (!erased && !drawn[k].vertical && drawn[k].text.size() > 1) d.texts.push_back(drawn[k].text);
    }
    out.push_back(d);
  }
  return out;
}

struct TerminalKinds : testing::TestWithParam<Kind> {
  testing_support::TempDir dir;
  void SetUp() override {
    // Every test gets its own TempDir holding a fresh set plus two holdings and one index.
    holdings_test::WriteFreshSet(dir.path);
    charts_test::Set set;
    store::WeekArray a{}, b{}, x{};
    // Only weeks 1 to 52 are filled, and index 0 stays zero.
    for (int i = 1; i <= 52; ++i) {
      a[i] = 20 + i % 7 + i * 0.25;
      b[i] = 40 - i * 0.2 + i % 5;
      x[i] = 1000 + 10 * i + 30 * (i % 4);
    }
    set.Holding("ACME", set.History("ACME", 8945, a), "Acme Anvils");
    set.Holding("BETA", set.History("BETA", 8945, b), "Beta Brakes");
    set.Index("DJIA", "Dow Jones", 8945, x);
    set.Write(dir.path);
  }
};

TEST_P(TerminalKinds, TextScreensMatchTheLogAndChartTextIsTerminalText) {
  const Kind& kind = GetParam();
  std::string script;
  std::size_t logged = 0;
  // Each logged step's keys are followed by "<Screen>", so the headless log has one dump per
  // logged step.
  for (const Step& s : kSteps) {
    if (!s.logged) continue;
    script += s.keys + "<Screen>";
    ++logged;
  }
  // The first logged step is kSteps[1], whose "<Space>" is taken off the front, since the headless
  // run is already past the titles.
  std::string headlessKeys = script.substr(kSteps[1].keys.size());  // the run starts past the titles
  testing_support::RunResult run =
      testing_support::RunProgram("tallimer", dir.path, headlessKeys, {}, {{"TALLIMER_GRAPHICS", "vga"}});
  std::vector<Dump> dumps = Dumps(run.screens);
  ASSERT_GE(dumps.size(), logged) << run.screens;  // and the last screen at the end

  std::vector<Emulator> screens = RunOnTerminal(kind, dir.path);
  ASSERT_EQ(screens.size(), kSteps.size());
  // Any locale other than "C" is treated as UTF-8.
  bool unicode = std::string(kind.locale) != "C";
  // The title screen after the logo's picture: nothing of it is left.
  EXPECT_FALSE(screens[0].AnyPicture());
  EXPECT_EQ(screens[0].Row(0), std::string(Emulator::kCols, ' '));
  EXPECT_EQ(screens[0].Row(1), std::string(Emulator::kCols, ' '));
  // s counts terminal screens from step 1, and n counts headless dumps. They line up because step
  // 0 is the only unlogged step.
  for (std::size_t s = 1, n = 0; s < kSteps.size(); ++s, ++n) {
    const Emulator& emu = screens[s];
    const Dump& d = dumps[n];
    if (!d.graphics) {
      EXPECT_FALSE(emu.AnyPicture()) << "a picture stays on text screen " << s;
      for (int r = 0; r < platform::ScreenRows; ++r)
        EXPECT_EQ(emu.Row(r), AsShown(d.rows[r], unicode)) << "screen " << s << ", row " << r + 1;
      continue;
    }
    // Where pictures are shown, a chart screen is only checked for a picture; chart texts are
    // looked for only on terminals without pictures.
    if (kind.protocol != Protocol::None) {
      EXPECT_TRUE(emu.AnyPicture()) << "screen " << s;
      continue;
    }
    std::string all;
    for (int r = 0; r < Emulator::kRows; ++r) all += emu.Row(r) + "\n";
    int missing = 0;
    for (const std::string& text : d.texts) {
      bool found = all.find(text) != std::string::npos;
      EXPECT_TRUE(found) << "screen " << s << " lacks \"" << text << "\"";
      missing += !found;
    }
    // The whole screen is printed once, after the texts it lacks.
    if (missing) ADD_FAILURE() << all;
  }
  // Without colours the highlight bar is reverse video.
  if (std::string(kind.term) == "vt100") {
    const Emulator& menu = screens[1];
    // The fourth row holds the highlighted first item, and its first cell must be reverse; the
    // same column two rows lower must not be.
    int col = static_cast<int>(menu.Row(3).find("UPDATE PORTFOLIO NAMES"));
    ASSERT_GE(col, 0);
    EXPECT_TRUE(menu.cells[3][static_cast<std::size_t>(col)].reverse);
    EXPECT_FALSE(menu.cells[5][static_cast<std::size_t>(col)].reverse);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryTerminal, TerminalKinds,
    testing::Values(Kind{"xterm-256color", "C.UTF-8", Protocol::None}, Kind{"xterm-256color", "C", Protocol::None},
                    Kind{"xterm-256color", "C.UTF-8", Protocol::Sixels},
                    Kind{"xterm-256color", "C.UTF-8", Protocol::Kitty},
                    Kind{"xterm-256color", "C.UTF-8", Protocol::Iterm2},
                    Kind{"tmux-256color", "C.UTF-8", Protocol::None}, Kind{"screen-256color", "C.UTF-8", Protocol::None},
                    Kind{"screen-256color", "C", Protocol::None}, Kind{"vt100", "C.UTF-8", Protocol::None},
                    Kind{"vt100", "C", Protocol::None}, Kind{"linux", "C.UTF-8", Protocol::None},
                    Kind{"linux", "C", Protocol::None}),
    KindName);

}  // namespace
