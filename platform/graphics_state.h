// The program-wide state of the graphics device, shared by its source files
// (drawing, text, fonts, snapshots) and by nothing else.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/fonts.h"
#include "platform/graphics.h"

namespace platform::gstate {

struct State {
  bool initialised = false;        // InitGraph succeeded
  bool graphicsOn = false;         // the framebuffer is the screen
  int adapter = 0;                 // VgaAdapter, EgaAdapter or MonoAdapter
  int width = 0, height = 0;       // pixels
  int maxColour = 15;
  std::vector<std::uint8_t> pixels;  // width * height colour numbers
  int colour = 15;                 // drawing colour
  int bkColour = 0;                // the colour pixel value 0 shows as
  int result = 0;                  // for GraphResult
  int cpX = 0, cpY = 0;            // the current pointer
  unsigned linePattern = 0xFFFF;   // 16 pixels, most significant bit first
  int lineStyle = SolidLn;
  int thickness = NormWidth;
  int fillPattern = SolidFill;
  int fillColour = 15;
  int font = DefaultFont;          // font in use (after a failed load: DefaultFont)
  int fontAsked = DefaultFont;     // font as given to SetTextStyle
  int direction = HorizDir;
  int size = 1;                    // as given to SetTextStyle
  int horiz = LeftText, vert = TopText;
  StrokeFont stroked[3];           // by font number; DefaultFont unused
  std::vector<DrawnText> texts;    // since the last clear
  int snapshotCount = 0;           // numbered PNGs written
};

State& G();
// A line in the given 16-pixel pattern, clipped to the screen.
void PatternLine(int x1, int y1, int x2, int y2, unsigned pattern, int colour);
void Plot(int x, int y, int colour);
// Resets colours, styles and the pointer, and clears the screen.
void ResetDrawing();

}  // namespace platform::gstate
