// Encodes the framebuffer for the terminal with libchafa: each band of text
// rows is scaled into its own canvas, so a band can be sent again on its own
// when its pixels or the text over it change.
#include <algorithm>
#include <cstdlib>
#include <chafa.h>
#include <cstring>
#include <numeric>

#include "platform/screen.h"
#include "platform/terminal/graphics_view.h"

namespace platform::terminal {
namespace {

ChafaSymbolMap* MapOf(int tags) {
  ChafaSymbolMap* m = chafa_symbol_map_new();
  chafa_symbol_map_add_by_tags(m, static_cast<ChafaSymbolTags>(tags));
  return m;
}

// Block and braille symbols: blocks carry the fills, braille the thin lines.
// A locale without them gets ASCII alone.
const ChafaSymbolMap* Symbols(bool unicode) {
  static ChafaSymbolMap* full = MapOf(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_BORDER |
                                      CHAFA_SYMBOL_TAG_BRAILLE);
  static ChafaSymbolMap* ascii = MapOf(CHAFA_SYMBOL_TAG_ASCII);
  return unicode ? full : ascii;
}

// Every sequence chafa knows; the canvas mode decides which are used.
ChafaTermInfo* AllSequences() {
  static ChafaTermInfo* info = chafa_term_db_get_fallback_info(chafa_term_db_get_default());
  return info;
}

ChafaCanvasMode CanvasMode(int colours) {
  if (colours > 256) return CHAFA_CANVAS_MODE_TRUECOLOR;
  if (colours <= 2) return CHAFA_CANVAS_MODE_FGBG;
  return colours == 256 ? CHAFA_CANVAS_MODE_INDEXED_256 : CHAFA_CANVAS_MODE_INDEXED_16;
}

// A band's source: its framebuffer rows and, after them, the palette.
std::vector<std::uint8_t> BandKey(const Frame& frame, int y0, int y1) {
  const std::uint8_t* from = frame.pixels->data() + static_cast<std::size_t>(y0) * frame.width;
  std::vector<std::uint8_t> key(from, from + static_cast<std::size_t>(y1 - y0) * frame.width);
  const auto* pal = reinterpret_cast<const std::uint8_t*>(frame.palette);
  key.insert(key.end(), pal, pal + 16 * sizeof(std::uint32_t));
  return key;
}

std::vector<std::uint8_t> Rgba(const Frame& frame, int y0, int y1) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(y1 - y0) * frame.width * 4);
  std::uint8_t* p = out.data();
  const std::uint8_t* src = frame.pixels->data() + static_cast<std::size_t>(y0) * frame.width;
  for (std::size_t i = 0, n = out.size() / 4; i < n; ++i, p += 4) {
    std::uint32_t c = frame.palette[src[i] & 15];
    p[0] = static_cast<std::uint8_t>(c >> 16);
    p[1] = static_cast<std::uint8_t>(c >> 8);
    p[2] = static_cast<std::uint8_t>(c);
    p[3] = 255;
  }
  return out;
}

ChafaPixelMode PixelMode(PictureKind kind) {
  switch (kind) {
    case PictureKind::Sixels: return CHAFA_PIXEL_MODE_SIXELS;
    case PictureKind::Kitty: return CHAFA_PIXEL_MODE_KITTY;
    case PictureKind::Iterm2: return CHAFA_PIXEL_MODE_ITERM2;
    default: return CHAFA_PIXEL_MODE_SYMBOLS;
  }
}

std::string EncodeBand(const Frame& frame, int y0, int y1, int cols, int rows, const PictureLayout& layout,
                       PictureKind kind, int colours) {
  // A band is small work: handing it to worker threads costs more than it saves.
  static const bool oneThread = (chafa_set_n_threads(1), true);
  (void)oneThread;
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, cols, rows);
  if (kind != PictureKind::Symbols) {
    chafa_canvas_config_set_pixel_mode(config, PixelMode(kind));
    // The fixed 256-colour palette holds our 16 closely and spares the
    // palette search per band, the bulk of the cost.
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_INDEXED_256);
    chafa_canvas_config_set_cell_geometry(config, layout.cellWidth, layout.cellHeight);
  } else {
    chafa_canvas_config_set_canvas_mode(config, CanvasMode(colours));
    chafa_canvas_config_set_symbol_map(config, Symbols(frame.unicode));
  }
  ChafaCanvas* canvas = chafa_canvas_new(config);
  std::vector<std::uint8_t> rgba = Rgba(frame, y0, y1);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), frame.width, y1 - y0,
                               frame.width * 4);
  GString* printed = chafa_canvas_print(canvas, AllSequences());
  std::string out(printed->str, printed->len);
  g_string_free(printed, TRUE);
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
  return out;
}

std::string CursorTo(int row, int col) {
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

// The cells of the text grid a text may use: what is there already.
enum Use : std::uint8_t { Free, Blank, Taken };

struct Grid {
  int rows, cols;
  std::vector<Use> use;
  std::vector<int> line;  // of a taken cell: the bottom pixel row of its text
  Use& At(int r, int c) { return use[static_cast<std::size_t>(r) * cols + c]; }
  int& LineAt(int r, int c) { return line[static_cast<std::size_t>(r) * cols + c]; }
  // Whether the first taken cell of the span belongs to a text on the same
  // line of pixels: the two are parts of one line of lettering.
  bool SameLine(int r, int c, int n, int bottom) {
    for (int i = 0; i < n && c + i < cols; ++i)
      if (At(r, c + i) == Taken) return std::abs(LineAt(r, c + i) - bottom) <= 2;
    return false;
  }
  bool Fits(int r, int c, int n, bool down) {
    for (int i = 0; i < n; ++i) {
      int rr = down ? r + i : r, cc = down ? c : c + i;
      if (rr < 0 || rr >= rows || cc < 0 || cc >= cols || At(rr, cc) == Taken) return false;
    }
    return true;
  }
};

int CellOf(int pixel, int pixels, int cells) {
  return std::clamp(static_cast<int>(static_cast<long>(pixel) * cells / std::max(1, pixels)), 0, cells - 1);
}

// Places one text: its characters and the blanks over the rest of its pixels.
void Place(const TextRun& t, const PictureLayout& l, int width, int height, Grid& grid, std::vector<TextCell>& out) {
  int n = static_cast<int>(t.text.size());
  int r0 = CellOf(t.top, height, l.rows), r1 = CellOf(t.bottom, height, l.rows);
  int c0 = CellOf(t.left, width, l.cols), c1 = CellOf(t.right, width, l.cols);
  int row = -1, col = -1;
  if (t.vertical) {  // stacked down the column it stands in, centred
    int c = (c0 + c1) / 2, r = (r0 + r1 + 1 - n) / 2;
    r = std::clamp(r, 0, std::max(0, grid.rows - n));
    if (grid.Fits(r, c, n, true)) row = r, col = c;
  } else {
    int r = (r0 + r1) / 2;
    n = std::min(n, grid.cols - c0);  // what runs off the terminal is cut
    // Lettering on one line of pixels stays on one row, each piece after the
    // one before; a text on another line goes to a free row next to it.
    bool sameLine = !grid.Fits(r, c0, n, false) && grid.SameLine(r, c0, n, t.bottom);
    for (int tryRow : {r, r + 1, r - 1})
      if (row < 0 && !(sameLine && tryRow != r) && grid.Fits(tryRow, c0, n, false)) row = tryRow, col = c0;
    for (int c = c0 + 1; row < 0 && (n > 1 || sameLine) && c < grid.cols; ++c)
      if (grid.At(r, c - 1) != Taken && grid.Fits(r, c, std::min(n, grid.cols - c), false)) row = r, col = c;
    if (row >= 0) n = std::min(n, grid.cols - col);
  }
  if (row < 0) return;
  if (!t.vertical && col > c0 && grid.At(row, col - 1) == Free) {  // a blank between the pieces
    grid.At(row, col - 1) = Blank;
    out.push_back(TextCell{row, col - 1, ' ', t.colour});
  }
  for (int i = 0; i < n; ++i) {
    int rr = t.vertical ? row + i : row, cc = t.vertical ? col : col + i;
    grid.At(rr, cc) = Taken;
    grid.LineAt(rr, cc) = t.bottom;
    out.push_back(TextCell{rr, cc, t.text[static_cast<std::size_t>(i)], t.colour});
  }
  for (int rr = r0; rr <= r1; ++rr)
    for (int cc = c0; cc <= c1; ++cc)
      if (grid.At(rr, cc) == Free) {
        grid.At(rr, cc) = Blank;
        out.push_back(TextCell{rr, cc, ' ', t.colour});
      }
}

// The SGR colour of an RGB value at the given depth: the nearest of the
// sixteen base colours, the 256-colour cube, or the value itself.
std::string Sgr(bool background, std::uint32_t rgb, int colours) {
  int r = static_cast<int>(rgb >> 16 & 255), g = static_cast<int>(rgb >> 8 & 255), b = static_cast<int>(rgb & 255);
  std::string lead = background ? "48" : "38";
  if (colours > 256)
    return ";" + lead + ";2;" + std::to_string(r) + ";" + std::to_string(g) + ";" + std::to_string(b);
  if (colours == 256) {
    auto level = [](int v) { return v < 48 ? 0 : v < 115 ? 1 : (v - 35) / 40; };
    return ";" + lead + ";5;" + std::to_string(16 + 36 * level(r) + 6 * level(g) + level(b));
  }
  // ANSI order: black, red, green, yellow, blue, magenta, cyan, white.
  static const std::uint32_t base[16] = {0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA,
                                         0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF};
  int best = 0;
  long bestD = -1;
  for (int i = 0; i < 16; ++i) {
    long dr = r - static_cast<int>(base[i] >> 16), dg = g - static_cast<int>(base[i] >> 8 & 255),
         db = b - static_cast<int>(base[i] & 255);
    long d = dr * dr + dg * dg + db * db;
    if (bestD < 0 || d < bestD) best = i, bestD = d;
  }
  int code = (best & 7) + (background ? (best & 8 ? 100 : 40) : (best & 8 ? 90 : 30));
  return ";" + std::to_string(code);
}

std::string WriteTextCells(const std::vector<TextCell>& cells, int row0, int row1, const PictureLayout& l,
                           const Frame& frame, int colours) {
  std::string out;
  int lastRow = -1, lastCol = -1, lastColour = -1;
  for (const TextCell& c : cells) {
    if (c.row < row0 || c.row >= row1) continue;
    if (c.row != lastRow || c.col != lastCol + 1) out += CursorTo(l.row + c.row, l.col + c.col);
    if (c.colour != lastColour) {
      out += "\x1b[0";
      if (colours > 2) out += Sgr(false, frame.palette[c.colour & 15], colours) + Sgr(true, frame.palette[0], colours);
      out += "m";
    }
    unsigned char ch = static_cast<unsigned char>(c.ch);
    if (ch >= 32 && ch < 127)
      out += static_cast<char>(ch);
    else
      out += frame.unicode && ch >= 128 ? Cp437ToUtf8(ch) : "?";
    lastRow = c.row, lastCol = c.col, lastColour = c.colour;
  }
  if (!out.empty()) out += "\x1b[0m";
  return out;
}

// The text cells of the rows from row0 to row1, as bytes, for a band's key.
void AddTextKey(std::vector<std::uint8_t>& key, const std::vector<TextCell>& cells, int row0, int row1) {
  for (const TextCell& c : cells) {
    if (c.row < row0 || c.row >= row1) continue;
    for (int v : {c.row, c.col, static_cast<int>(static_cast<unsigned char>(c.ch)), c.colour})
      key.push_back(static_cast<std::uint8_t>(v & 255));
  }
}

}  // namespace

PictureLayout FitPicture(int termCols, int termRows, int cellWidth, int cellHeight, PictureKind kind) {
  PictureLayout l;
  l.cellWidth = cellWidth > 0 ? cellWidth : 10;
  l.cellHeight = cellHeight > 0 ? cellHeight : 20;
  int usable = std::max(1, termRows - (kind == PictureKind::Sixels ? 1 : 0));
  // Widest that keeps 4:3 within the usable height, in pixels of the cells.
  long widthFromHeight = 4L * usable * l.cellHeight / (3L * l.cellWidth);
  l.cols = static_cast<int>(std::clamp<long>(widthFromHeight, 1, std::max(1, termCols)));
  long rows = (3L * l.cols * l.cellWidth + 2L * l.cellHeight) / (4L * l.cellHeight);
  l.rows = static_cast<int>(std::clamp<long>(rows, 1, usable));
  l.col = std::max(0, (termCols - l.cols) / 2);
  l.row = std::max(0, (usable - l.rows) / 2);
  return l;
}

std::vector<TextCell> PlaceTexts(const std::vector<TextRun>& texts, const PictureLayout& layout, int width,
                                 int height, int termCols) {
  std::vector<TextCell> out;
  Grid grid{layout.rows, std::max(1, termCols - layout.col), {}, {}};
  grid.use.assign(static_cast<std::size_t>(grid.rows) * grid.cols, Free);
  grid.line.assign(grid.use.size(), 0);
  // Top to bottom and left to right, so that a line's pieces follow each
  // other whatever order they were drawn in.
  std::vector<const TextRun*> order;
  for (const TextRun& t : texts)
    if (!t.text.empty()) order.push_back(&t);
  std::stable_sort(order.begin(), order.end(), [](const TextRun* a, const TextRun* b) {
    return a->bottom != b->bottom ? a->bottom < b->bottom : a->left < b->left;
  });
  for (const TextRun* t : order) Place(*t, layout, width, height, grid, out);
  std::stable_sort(out.begin(), out.end(), [](const TextCell& a, const TextCell& b) {
    return a.row != b.row ? a.row < b.row : a.col < b.col;
  });
  return out;
}

int RowsPerBand(const PictureLayout& layout, PictureKind kind) {
  if (kind != PictureKind::Sixels) return 1;
  return 6 / std::gcd(layout.cellHeight, 6);
}

std::string UpdatePicture(PictureShown& shown, PictureKind kind, int colours, const PictureLayout& layout,
                          const Frame& frame) {
  std::string out;
  if (frame.width <= 0 || frame.height <= 0 || !frame.pixels ||
      frame.pixels->size() < static_cast<std::size_t>(frame.width) * frame.height) {
    return out;
  }
  int perBand = RowsPerBand(layout, kind);
  std::size_t bandCount = static_cast<std::size_t>((layout.rows + perBand - 1) / perBand);
  if (shown.bands.size() != bandCount || shown.kind != kind || shown.colours != colours ||
      shown.unicode != frame.unicode || !(shown.layout == layout)) {
    shown = PictureShown{kind, colours, frame.unicode, layout, std::vector<std::vector<std::uint8_t>>(bandCount)};
    out += "\x1b[0m\x1b[2J";  // the text screen or an older picture goes
  }
  std::vector<TextCell> cells;
  if (frame.texts)
    cells = PlaceTexts(*frame.texts, layout, frame.width, frame.height,
                       std::max(frame.termCols, layout.col + layout.cols));
  for (std::size_t b = 0; b < bandCount; ++b) {
    int r0 = static_cast<int>(b) * perBand, r1 = std::min(layout.rows, r0 + perBand);
    int y0 = static_cast<int>(static_cast<long>(r0) * frame.height / layout.rows);
    int y1 = static_cast<int>(static_cast<long>(r1) * frame.height / layout.rows);
    if (y1 <= y0) y1 = std::min(frame.height, y0 + 1);
    std::vector<std::uint8_t> key = BandKey(frame, y0, y1);
    AddTextKey(key, cells, r0, r1);
    if (key == shown.bands[b]) continue;
    out += CursorTo(layout.row + r0, layout.col);
    out += EncodeBand(frame, y0, y1, layout.cols, r1 - r0, layout, kind, colours);
    out += "\x1b[0m";
    // Text that ran past the picture goes with its band.
    for (int r = r0; layout.col + layout.cols < frame.termCols && r < r1; ++r)
      out += CursorTo(layout.row + r, layout.col + layout.cols) + "\x1b[K";
    out += WriteTextCells(cells, r0, r1, layout, frame, colours);
    shown.bands[b] = std::move(key);
  }
  return out;
}

bool ReplyListsSixels(const std::string& reply) {
  std::size_t start = reply.find("\x1b[?");
  if (start == std::string::npos) return false;
  std::size_t end = reply.find('c', start);
  if (end == std::string::npos) return false;
  std::string params = reply.substr(start + 3, end - start - 3);
  // The first number is the terminal's class; attributes follow it.
  std::size_t pos = params.find(';');
  while (pos != std::string::npos) {
    std::size_t next = params.find(';', pos + 1);
    if (params.substr(pos + 1, next == std::string::npos ? std::string::npos : next - pos - 1) == "4") return true;
    pos = next;
  }
  return false;
}

bool ReplyListsKitty(const std::string& reply) {
  std::size_t start = reply.find("\x1b_G");
  if (start == std::string::npos) return false;
  std::size_t end = reply.find("\x1b\\", start);
  std::string body = reply.substr(start, end == std::string::npos ? std::string::npos : end - start);
  return body.find(";OK") != std::string::npos;
}

PictureKind PictureKindFor(const std::string& replies, const char* termProgram, const char* lcTerminal) {
  if (ReplyListsKitty(replies)) return PictureKind::Kitty;
  auto is = [](const char* v, const char* name) { return v && std::strcmp(v, name) == 0; };
  if (is(termProgram, "iTerm.app") || is(lcTerminal, "iTerm2")) return PictureKind::Iterm2;
  if (ReplyListsSixels(replies)) return PictureKind::Sixels;
  return PictureKind::Symbols;
}

}  // namespace platform::terminal
