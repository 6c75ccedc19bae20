// Helpers of the graphics tests: a fresh adapter of a given kind, pixels
// read back as text, and the box that drawn pixels fill.
#pragma once
#include <string>

namespace graphics_test {

// Sets TALLIMER_GRAPHICS to kind ("" for the default) and initialises
// afresh; returns the result code.
int StartAdapter(const std::string& kind);
// Pixels (x1..x2, y) as one character each: '.' for 0, else the colour in hex.
std::string PixelRow(int x1, int x2, int y);
// The smallest box holding every non-zero pixel; all -1 when none is.
struct Box {
  int x1 = -1, y1 = -1, x2 = -1, y2 = -1;  // inclusive corners
};
Box Drawn();
int CountDrawn();

}  // namespace graphics_test
