// Encodes the framebuffer for the terminal with libchafa: each band of text
// rows is scaled into its own canvas, so a band can be sent again on its own
// when its pixels change.
#include <algorithm>
#include <chafa.h>
#include <cstring>
#include <numeric>

#include "platform/terminal/graphics_view.h"

namespace platform::terminal {
namespace {

// Block and braille symbols: blocks carry the fills, braille the thin lines.
const ChafaSymbolMap* Symbols() {
  static ChafaSymbolMap* map = [] {
    ChafaSymbolMap* m = chafa_symbol_map_new();
    chafa_symbol_map_add_by_tags(m, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_SPACE |
                                                                 CHAFA_SYMBOL_TAG_BORDER | CHAFA_SYMBOL_TAG_BRAILLE));
    return m;
  }();
  return map;
}

// Every sequence chafa knows; the canvas mode decides which are used.
ChafaTermInfo* AllSequences() {
  static ChafaTermInfo* info = chafa_term_db_get_fallback_info(chafa_term_db_get_default());
  return info;
}

ChafaCanvasMode CanvasMode(int colours) {
  if (colours > 256) return CHAFA_CANVAS_MODE_TRUECOLOR;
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

std::string EncodeBand(const Frame& frame, int y0, int y1, int cols, int rows, const PictureLayout& layout,
                       PictureKind kind, int colours) {
  // A band is small work: handing it to worker threads costs more than it saves.
  static const bool oneThread = (chafa_set_n_threads(1), true);
  (void)oneThread;
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, cols, rows);
  if (kind == PictureKind::Sixels) {
    chafa_canvas_config_set_pixel_mode(config, CHAFA_PIXEL_MODE_SIXELS);
    // The fixed 256-colour palette holds our 16 closely and spares the
    // palette search per band, the bulk of the cost.
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_INDEXED_256);
    chafa_canvas_config_set_cell_geometry(config, layout.cellWidth, layout.cellHeight);
  } else {
    chafa_canvas_config_set_canvas_mode(config, CanvasMode(colours));
    chafa_canvas_config_set_symbol_map(config, Symbols());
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

int RowsPerBand(const PictureLayout& layout, PictureKind kind) {
  if (kind == PictureKind::Symbols) return 1;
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
  if (shown.bands.size() != bandCount || shown.kind != kind || shown.colours != colours || !(shown.layout == layout)) {
    shown = PictureShown{kind, colours, layout, std::vector<std::vector<std::uint8_t>>(bandCount)};
    out += "\x1b[0m\x1b[2J";  // the text screen or an older picture goes
  }
  for (std::size_t b = 0; b < bandCount; ++b) {
    int r0 = static_cast<int>(b) * perBand, r1 = std::min(layout.rows, r0 + perBand);
    int y0 = static_cast<int>(static_cast<long>(r0) * frame.height / layout.rows);
    int y1 = static_cast<int>(static_cast<long>(r1) * frame.height / layout.rows);
    if (y1 <= y0) y1 = std::min(frame.height, y0 + 1);
    std::vector<std::uint8_t> key = BandKey(frame, y0, y1);
    if (key == shown.bands[b]) continue;
    out += CursorTo(layout.row + r0, layout.col);
    out += EncodeBand(frame, y0, y1, layout.cols, r1 - r0, layout, kind, colours);
    out += "\x1b[0m";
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

}  // namespace platform::terminal
