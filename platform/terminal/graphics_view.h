// The graphics screen as the terminal shows it: where the picture goes, the
// terminal's answers to the queries that say which pictures it shows, and the
// bytes (an image protocol or coloured symbols, with the chart's text written
// as terminal text over symbols) that bring the shown picture up to date band
// by band.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace platform::terminal {

// Symbols are characters; the others are images in the terminal's protocol.
enum class PictureKind { Symbols, Sixels, Kitty, Iterm2 };

// The cells the picture covers, counted from 0.
struct PictureLayout {
  int col = 0, row = 0;               // top-left cell
  int cols = 0, rows = 0;             // size in cells
  int cellWidth = 0, cellHeight = 0;  // pixels of one cell
  bool operator==(const PictureLayout&) const = default;
};

// The largest 4:3 picture (the screen's shape on the PC, whatever its pixel
// count) that fits termCols x termRows cells of the given pixel size (0 when
// unknown), centred. Images keep off the last row: an image touching it would
// scroll the terminal.
PictureLayout FitPicture(int termCols, int termRows, int cellWidth, int cellHeight, PictureKind kind);

// Text rows per band: sixel bands are a whole number of sixel rows (6 pixels)
// high, so that bands stack without gaps; other kinds go row by row.
int RowsPerBand(const PictureLayout& layout, PictureKind kind);

// What the terminal shows now; empty means nothing (everything is sent).
struct PictureShown {
  PictureKind kind = PictureKind::Symbols;
  int colours = 0;                               // symbols' colour depth
  bool unicode = true;                           // symbols beyond ASCII
  PictureLayout layout;
  std::vector<std::vector<std::uint8_t>> bands;  // per band, its source pixels and the palette when sent
};

// The framebuffer as it is given: width x height pixel values, each shown as
// palette[value] (0xRRGGBB).
struct Frame {
  const std::vector<std::uint8_t>* pixels = nullptr;
  int width = 0, height = 0;
  const std::uint32_t* palette = nullptr;  // 16 entries
  const std::vector<TextRun>* texts = nullptr;  // written as terminal text over symbols
  bool unicode = true;                     // the locale shows more than ASCII
  int termCols = 0;                        // the terminal's width: text may run past the picture
};

// A character of chart text on the terminal, over the symbols.
struct TextCell {
  int row = 0, col = 0;  // terminal cell, from 0
  char ch = ' ';         // code page 437 byte; a blank clears the symbols under the text
  int colour = 0;        // pixel value it was drawn in
};

// Where the texts go as terminal text: each at the cells its pixels fall in,
// a run that would cover an earlier one moved to the row below or above, or
// else to the right of it; a one-character mark that finds its cell taken is
// left out. The cells a text's pixels cover and its characters do not are
// blanked. Cells stay left of termCols.
std::vector<TextCell> PlaceTexts(const std::vector<TextRun>& texts, const PictureLayout& layout, int width,
                                 int height, int termCols);

// The bytes that update the terminal from shown to frame; only the bands whose
// pixels or colours changed are sent, so an unchanged frame costs nothing.
// colours (2, 16, 256 or 1 << 24) is the depth symbols are drawn in; 2 is
// the terminal's own two.
std::string UpdatePicture(PictureShown& shown, PictureKind kind, int colours, const PictureLayout& layout, const Frame& frame);

// Whether a primary device attributes reply ("ESC [ ? 63 ; 4 ; ... c")
// lists sixel graphics (attribute 4).
bool ReplyListsSixels(const std::string& reply);

// Whether the terminal answered a kitty graphics query ("ESC _ G i=... ; OK
// ESC \\").
bool ReplyListsKitty(const std::string& reply);

// The image protocol a terminal shows, from its answers and, for iTerm2,
// which answers no query of its own, from its environment (TERM_PROGRAM,
// LC_TERMINAL); Symbols when none.
PictureKind PictureKindFor(const std::string& replies, const char* termProgram, const char* lcTerminal);

}  // namespace platform::terminal
