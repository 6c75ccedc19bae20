// The fonts of the graphics device: the 8 x 8 bitmap default font, and the
// stroked font files ("TSF1" format, written by the build's font converter)
// read from memory and checked before use.
//
// Stroked font file, little-endian:
//   0  4  magic "TSF1"
//   4  8  name, NUL-padded: "small" or "triplex"
//  12  1  first character code
//  13  1  glyph count n (first + n <= 256)
//  14  1  ascent: capital height above the baseline, in font units
//  15  1  descent below the baseline, in font units
//  16  1  pixels of the ascent at size 4
//  17  1  0
//  18  2  stroke bytes S
//  20 3n  per glyph: offset of its strokes in the stroke data (2), advance (1)
//  20+3n S  strokes: points (x, y) as signed bytes, x from the glyph's left,
//         y up from the baseline; the pair (-128, 0) lifts the pen before
//         the next point, (-127, 0) ends the glyph
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

constexpr char StrokeFontMagic[4] = {'T', 'S', 'F', '1'};
constexpr int StrokeFontHeader = 20;
constexpr int PenUp = -128;
constexpr int GlyphEnd = -127;

struct StrokeFont {
  bool loaded = false;            // a checked image is held
  int first = 0;                  // first character code
  int count = 0;                  // glyphs from first
  int ascent = 0, descent = 0;    // font units above and below the baseline
  int pixelAscent = 0;            // pixels of the ascent at size 4
  std::vector<std::uint16_t> offsets;  // per glyph, into strokes
  std::vector<std::uint8_t> advances;  // per glyph, font units
  std::vector<std::int8_t> strokes;    // the point data
};

// Checks and reads a stroked font image. Returns the font number it names
// (TriplexFont or SmallFont), or a negative result: GrInvalidFont for a
// damaged image, GrInvalidFontNum for a name that is no font of ours.
int ParseStrokeFont(const void* image, long size, StrokeFont& font);

// The default font's 8 rows for a code page 437 byte, top row first, most
// significant bit leftmost.
const std::uint8_t* DefaultGlyph(unsigned char c);

}  // namespace platform
