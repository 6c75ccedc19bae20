// The graphics device's framebuffer and its drawing: adapter detection, modes,
// colours, patterned lines, rectangles, flood fill and image strips, with the
// result code of the last operation. Text lives in graphics_text.cpp.
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/graphics.h"
#include "platform/graphics_state.h"

namespace platform {
namespace gstate {

// A function-local static, built on first call; every graphics source file reaches the one shared
// State through here.
State& G() {
  static State state;
  return state;
}

// Points off the screen are dropped silently. The colour is masked with maxColour, so on the
// two-colour adapter colour 14 stores 14 & 1 = 0.
void Plot(int x, int y, int colour) {
  State& g = G();
  if (x < 0 || y < 0 || x >= g.width || y >= g.height) return;
  g.pixels[static_cast<size_t>(y) * g.width + x] = static_cast<std::uint8_t>(colour & g.maxColour);
}

// A Bresenham walk with the error term err. Each step tests one pattern bit, most significant
// first, and wraps every 16 steps, so 0xCCCC plots two pixels, skips two, and so on. Both end
// points are visited, and Plot does the clipping.
void PatternLine(int x1, int y1, int x2, int y2, unsigned pattern, int colour) {
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (int step = 0;; ++step) {
    if (pattern & (0x8000u >> (step & 15))) Plot(x1, y1, colour);
    // The test comes after the plot so that the end point is drawn. A line from a point to itself
    // plots that one pixel if the pattern's first bit is set.
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

// Reallocates the framebuffer as width * height zeros. The drawing and fill colours become
// maxColour, which is 15, or 1 on the two-colour adapter.
void ResetDrawing() {
  State& g = G();
  g.pixels.assign(static_cast<size_t>(g.width) * g.height, 0);
  g.colour = g.maxColour;
  g.bkColour = 0;
  g.cpX = g.cpY = 0;
  g.linePattern = 0xFFFF;
  g.lineStyle = SolidLn;
  g.thickness = NormWidth;
  g.fillPattern = SolidFill;
  g.fillColour = g.maxColour;
  g.font = g.fontAsked = DefaultFont;
  g.direction = HorizDir;
  g.size = 1;
  g.horiz = LeftText;
  g.vert = TopText;
  g.texts.clear();
}

}  // namespace gstate

using gstate::G;

namespace {

// TALLIMER_GRAPHICS picks the adapter that detection finds.
int DetectAdapter() {
  // An unset or unrecognised value gives VgaAdapter.
  const char* v = std::getenv("TALLIMER_GRAPHICS");
  std::string s = v ? v : "";
  if (s == "none") return GrNotDetected;
  if (s == "ega") return EgaAdapter;
  if (s == "mono") return MonoAdapter;
  return VgaAdapter;
}

unsigned StylePattern(int style, unsigned user) {
  switch (style) {
    case DottedLn: return 0xCCCC;
    case CenterLn: return 0xFC78;
    case DashedLn: return 0xF8F8;
    case UserBitLn: return user & 0xFFFF;
    default: return 0xFFFF;
  }
}

bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < G().width && y < G().height; }

}  // namespace

void InitGraph(int& driver, int& mode, const std::string&) {
  gstate::State& g = G();
  int adapter = driver == Detect ? DetectAdapter() : driver;
  // A negative adapter, such as GrNotDetected from TALLIMER_GRAPHICS=none, is kept as the result.
  // A positive one out of range, such as 7, becomes GrNotDetected.
  if (adapter < VgaAdapter || adapter > MonoAdapter) {
    g.graphicsOn = g.initialised = false;  // no screen; registered fonts stay
    g.width = g.height = 0;
    g.pixels.clear();
    g.result = adapter < 0 ? adapter : GrNotDetected;
    driver = g.result;
    return;
  }
  g.adapter = adapter;
  g.width = 640;
  g.height = adapter == VgaAdapter ? 480 : adapter == EgaAdapter ? 350 : 200;
  g.maxColour = adapter == MonoAdapter ? 1 : 15;
  g.initialised = true;
  driver = adapter;
  mode = HiMode;
  // Must follow initialised = true, or SetGraphMode would refuse with GrNoInitGraph. It also
  // allocates the pixels.
  SetGraphMode(mode);
  g.result = GrOk;
}

// The mode argument is not used. Before InitGraph, or after CloseGraph, it only sets
// GrNoInitGraph.
void SetGraphMode(int) {
  gstate::State& g = G();
  if (!g.initialised) {
    g.result = GrNoInitGraph;
    return;
  }
  gstate::ResetDrawing();
  g.graphicsOn = true;
}

// Only the flag changes; the pixels stay in FrameBuffer until the next SetGraphMode or
// ClearDevice.
void RestoreCrtMode() { G().graphicsOn = false; }

// The screen and the fonts go, so a later use loads them afresh.
void CloseGraph() {
  gstate::State& g = G();
  g.graphicsOn = false;
  g.initialised = false;
  g.width = g.height = 0;
  g.pixels.clear();
  g.texts.clear();
  // Resetting each StrokeFont clears loaded, so the next text in that font has to find it again.
  for (StrokeFont& f : g.stroked) f = StrokeFont{};
}

bool InGraphicsMode() { return G().graphicsOn; }

// Reading the result also clears it, so a second call straight after returns GrOk.
int GraphResult() {
  int r = G().result;
  G().result = GrOk;
  return r;
}

// Codes without a message of their own give their number, e.g. -5 gives "Graphics error (-5)".
std::string GraphErrorMsg(int code) {
  switch (code) {
    case GrOk: return "No error";
    case GrNoInitGraph: return "Graphics not initialised";
    case GrNotDetected: return "No graphics adapter detected";
    case GrFontNotFound: return "Font file not found";
    case GrError: return "Graphics error";
    case GrInvalidFont: return "Font file damaged";
    case GrInvalidFontNum: return "Font file of an unknown font";
    default: return "Graphics error (" + std::to_string(code) + ")";
  }
}

// With no screen the width is 0, so this returns -1.
int GetMaxX() { return G().width - 1; }
int GetMaxY() { return G().height - 1; }
int GetMaxColor() { return G().maxColour; }
void SetColor(int colour) { G().colour = colour & G().maxColour; }
int GetColor() { return G().colour; }
// Masked to 15 on every adapter, because ShownColour uses it as a palette index.
void SetBkColor(int colour) { G().bkColour = colour & 15; }
int GetBkColor() { return G().bkColour; }

// Unlike SetGraphMode, this keeps colours, styles and fonts.
void ClearDevice() {
  gstate::State& g = G();
  std::fill(g.pixels.begin(), g.pixels.end(), 0);
  g.cpX = g.cpY = 0;
  g.texts.clear();
}

void PutPixel(int x, int y, int colour) { gstate::Plot(x, y, colour); }

int GetPixel(int x, int y) {
  return Inside(x, y) ? G().pixels[static_cast<size_t>(y) * G().width + x] : 0;
}

void SetLineStyle(int style, unsigned pattern, int thickness) {
  gstate::State& g = G();
  g.lineStyle = style;
  g.linePattern = StylePattern(style, pattern);
  g.thickness = thickness;
}

void MoveTo(int x, int y) {
  G().cpX = x;
  G().cpY = y;
}
int GetX() { return G().cpX; }
int GetY() { return G().cpY; }

// The current pointer is neither used nor moved. Any thickness above 1 adds one line on each side,
// offset across the major axis: in x for steep lines, in y otherwise. The result is three pixels
// wide.
void Line(int x1, int y1, int x2, int y2) {
  gstate::State& g = G();
  gstate::PatternLine(x1, y1, x2, y2, g.linePattern, g.colour);
  if (g.thickness > 1) {  // thick lines: the neighbours across the line's run
    bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
    for (int d : {-1, 1})
      gstate::PatternLine(x1 + (steep ? d : 0), y1 + (steep ? 0 : d), x2 + (steep ? d : 0),
                          y2 + (steep ? 0 : d), g.linePattern, g.colour);
  }
}

void LineTo(int x, int y) {
  Line(G().cpX, G().cpY, x, y);
  MoveTo(x, y);
}

void LineRel(int dx, int dy) { LineTo(G().cpX + dx, G().cpY + dy); }

// Each side restarts the line pattern at its own first corner, and the corners are visited twice.
void Rectangle(int x1, int y1, int x2, int y2) {
  Line(x1, y1, x2, y1);
  Line(x2, y1, x2, y2);
  Line(x2, y2, x1, y2);
  Line(x1, y2, x1, y1);
}

void SetFillStyle(int pattern, int colour) {
  G().fillPattern = pattern;
  G().fillColour = colour & G().maxColour;
}

void FloodFill(int x, int y, int border) {
  gstate::State& g = G();
  border &= g.maxColour;
  if (!Inside(x, y) || GetPixel(x, y) == border) return;
  // EmptyFill paints pixel value 0, which shows as the background colour.
  int paint = g.fillPattern == EmptyFill ? 0 : g.fillColour;
  // Span fill over a visited map, so a region that already holds the fill
  // colour is still bounded by the border alone.
  std::vector<bool> seen(g.pixels.size(), false);
  std::vector<std::pair<int, int>> todo{{x, y}};
  auto open = [&](int px, int py) {
    return Inside(px, py) && !seen[static_cast<size_t>(py) * g.width + px] && GetPixel(px, py) != border;
  };
  while (!todo.empty()) {
    auto [sx, sy] = todo.back();
    todo.pop_back();
    // A seed can already be covered by a span filled after it was pushed, so it is skipped.
    if (!open(sx, sy)) continue;
    int l = sx, r = sx;
    while (open(l - 1, sy)) --l;
    while (open(r + 1, sy)) ++r;
    for (int i = l; i <= r; ++i) {
      seen[static_cast<size_t>(sy) * g.width + i] = true;
      g.pixels[static_cast<size_t>(sy) * g.width + i] = static_cast<std::uint8_t>(paint);
    }
    // One seed is pushed per run of open pixels in the rows above and below. For example, open
    // pixels at l..l+2 and l+5..r give two seeds.
    for (int ny : {sy - 1, sy + 1}) {
      bool inRun = false;
      for (int i = l; i <= r; ++i) {
        bool o = open(i, ny);
        if (o && !inRun) todo.emplace_back(i, ny);
        inRun = o;
      }
    }
  }
}

// An image: width and height as two 16-bit words, then one byte per pixel.
unsigned ImageSize(int x1, int y1, int x2, int y2) {
  // The corners may come in any order. For (0,0)-(9,4), w = 10 and h = 5, giving 4 + 50 = 54
  // bytes.
  unsigned w = static_cast<unsigned>(std::abs(x2 - x1) + 1), h = static_cast<unsigned>(std::abs(y2 - y1) + 1);
  return 4 + w * h;
}

void GetImage(int x1, int y1, int x2, int y2, void* bitmap) {
  // Ordering the corners makes the buffer match ImageSize for the same four numbers. Pixels off
  // the screen are stored as 0.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  auto* b = static_cast<std::uint8_t*>(bitmap);
  int w = x2 - x1 + 1, h = y2 - y1 + 1;
  b[0] = static_cast<std::uint8_t>(w & 255);
  b[1] = static_cast<std::uint8_t>(w >> 8);
  b[2] = static_cast<std::uint8_t>(h & 255);
  b[3] = static_cast<std::uint8_t>(h >> 8);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) b[4 + r * w + c] = static_cast<std::uint8_t>(GetPixel(x1 + c, y1 + r));
}

void PutImage(int x, int y, const void* bitmap, int op) {
  const auto* b = static_cast<const std::uint8_t*>(bitmap);
  // Both words are read low byte first, as GetImage writes them.
  int w = b[0] | (b[1] << 8), h = b[2] | (b[3] << 8);
  int maxc = G().maxColour;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      // Skipped pixels still advance through the source bytes, so the visible part of the image is
      // not shifted.
      if (!Inside(x + c, y + r)) continue;
      // NormalPut, and any op not matched below, copies the source as it is.
      int src = b[4 + r * w + c], dst = GetPixel(x + c, y + r), out = src;
      if (op == XorPut) out = src ^ dst;
      else if (op == OrPut) out = src | dst;
      else if (op == AndPut) out = src & dst;
      else if (op == NotPut) out = ~src & maxc;
      gstate::Plot(x + c, y + r, out);
    }
}

const std::vector<std::uint8_t>& FrameBuffer() { return G().pixels; }

std::uint32_t ShownColour(int value) {
  static constexpr std::uint32_t kPalette[16] = {
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  // On the two-colour adapter any nonzero value is white and 0 is black; bkColour plays no part.
  if (G().maxColour == 1) return value ? 0xFFFFFF : 0x000000;
  // With 16 colours, value 0 shows the background's entry. After SetBkColor(1), value 0 shows
  // 0x0000AA.
  return kPalette[value == 0 ? G().bkColour & 15 : value & 15];
}

}  // namespace platform
