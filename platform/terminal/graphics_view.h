// The graphics screen as the terminal shows it: where the picture goes, the
// terminal's answer to a device attributes query, and the bytes (sixels or
// coloured symbols) that bring the shown picture up to date band by band.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform::terminal {

enum class PictureKind { Symbols, Sixels };

// The cells the picture covers, counted from 0.
struct PictureLayout {
  int col = 0, row = 0;               // top-left cell
  int cols = 0, rows = 0;             // size in cells
  int cellWidth = 0, cellHeight = 0;  // pixels of one cell
  bool operator==(const PictureLayout&) const = default;
};

// The largest 4:3 picture (the screen's shape on the PC, whatever its pixel
// count) that fits termCols x termRows cells of the given pixel size (0 when
// unknown), centred. Sixels keep off the last row: an image touching it would
// scroll the terminal.
PictureLayout FitPicture(int termCols, int termRows, int cellWidth, int cellHeight, PictureKind kind);

// Text rows per band: sixel bands are a whole number of sixel rows (6 pixels)
// high, so that bands stack without gaps.
int RowsPerBand(const PictureLayout& layout, PictureKind kind);

// What the terminal shows now; empty means nothing (everything is sent).
struct PictureShown {
  PictureKind kind = PictureKind::Symbols;
  int colours = 0;                               // symbols' colour depth
  PictureLayout layout;
  std::vector<std::vector<std::uint8_t>> bands;  // per band, its source pixels and the palette when sent
};

// The framebuffer as it is given: width x height pixel values, each shown as
// palette[value] (0xRRGGBB).
struct Frame {
  const std::vector<std::uint8_t>* pixels = nullptr;
  int width = 0, height = 0;
  const std::uint32_t* palette = nullptr;  // 16 entries
};

// The bytes that update the terminal from shown to frame; only the bands whose
// pixels or colours changed are sent, so an unchanged frame costs nothing.
// colours (16, 256 or 1 << 24) is the depth symbols are drawn in.
std::string UpdatePicture(PictureShown& shown, PictureKind kind, int colours, const PictureLayout& layout, const Frame& frame);

// Whether a primary device attributes reply ("ESC [ ? 63 ; 4 ; ... c")
// lists sixel graphics (attribute 4).
bool ReplyListsSixels(const std::string& reply);

}  // namespace platform::terminal
