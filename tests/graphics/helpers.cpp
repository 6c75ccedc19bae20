// Helpers of the graphics tests (see helpers.h).
#include "helpers.h"

#include <cstdlib>

#include "platform/graphics.h"

namespace graphics_test {

// CloseGraph comes first, so no earlier adapter carries over. The variable is set only while
// InitGraph chooses the driver by Detect, and is removed afterwards so later code never inherits
// it.
int StartAdapter(const std::string& kind) {
  if (kind.empty()) unsetenv("TALLIMER_GRAPHICS");
  else setenv("TALLIMER_GRAPHICS", kind.c_str(), 1);
  platform::CloseGraph();
  int driver = platform::Detect, mode = 0;
  platform::InitGraph(driver, mode, "");
  int r = platform::GraphResult();
  unsetenv("TALLIMER_GRAPHICS");
  return r;
}

std::string PixelRow(int x1, int x2, int y) {
  std::string s;
  for (int x = x1; x <= x2; ++x) {
    int p = platform::GetPixel(x, y);
    // Only colours 0 to 15 can be shown, since p indexes the 16 hex digits.
    s += p == 0 ? '.' : "0123456789ABCDEF"[p];
  }
  return s;
}

Box Drawn() {
  Box b;
  for (int y = 0; y <= platform::GetMaxY(); ++y)
    for (int x = 0; x <= platform::GetMaxX(); ++x)
      if (platform::GetPixel(x, y)) {
        // The scan goes row by row, so the first hit sets y1 and the last hit sets y2. x1 and x2
        // need comparisons, because every row starts again at x = 0.
        if (b.x1 < 0 || x < b.x1) b.x1 = x;
        if (b.y1 < 0) b.y1 = y;
        if (x > b.x2) b.x2 = x;
        b.y2 = y;
      }
  return b;
}

int CountDrawn() {
  int n = 0;
  // Counts every non-zero byte of the frame buffer, whatever its colour.
  for (std::uint8_t p : platform::FrameBuffer()) n += p != 0;
  return n;
}

}  // namespace graphics_test
