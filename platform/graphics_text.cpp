// Text on the graphics screen: the 8 x 8 default font scaled by whole pixels,
// the stroked fonts scaled from their size-4 height, both in two directions
// and three justifications each way; font registration, loading a stroked
// font's file on first use, and the record of texts drawn.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/graphics_files.h"
#include "platform/graphics_state.h"

namespace platform {
using gstate::G;

namespace {

const char* FontFile(int font) { return font == SmallFont ? "LITT.CHR" : "TRIPLEX.CHR"; }

// Loads a stroked font from its data file unless registered; false when
// neither gives it.
bool EnsureFont(int font) {
  gstate::State& g = G();
  if (g.stroked[font].loaded) return true;
  std::string path = FindDataFile(FontFile(font));
  std::vector<char> bytes;
  if (path.empty() || !ReadWholeFile(path, bytes)) return false;
  StrokeFont f;
  if (ParseStrokeFont(bytes.data(), static_cast<long>(bytes.size()), f) != font) return false;
  g.stroked[font] = std::move(f);
  return true;
}

int StrokeSize(int size) { return size <= 0 ? 4 : size; }
int BitmapSize(int size) { return size <= 0 ? 1 : size; }

double Scale(const StrokeFont& f, int size) {
  return static_cast<double>(f.pixelAscent) * StrokeSize(size) / (4.0 * f.ascent);
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

// The glyph index of c, or -1 when the font has none.
int GlyphOf(const StrokeFont& f, unsigned char c) {
  int i = c - f.first;
  if (i < 0 || i >= f.count) i = '?' - f.first;
  return i >= 0 && i < f.count ? i : -1;
}

// Font units along the run.
int StrokeUnits(const StrokeFont& f, std::string_view text) {
  int units = 0;
  for (unsigned char c : text) {
    int g = GlyphOf(f, c);
    if (g >= 0) units += f.advances[g];
  }
  return units;
}

// Maps a point of the text's own frame (along the run, up from the
// baseline or down from the cell top) to the screen.
struct Frame {
  int x, y;       // screen point of the frame's origin
  bool vertical;  // the run goes up the screen
  void Map(int along, int down, int& sx, int& sy) const {
    if (vertical) {
      sx = x + down;
      sy = y - along;
    } else {
      sx = x + along;
      sy = y + down;
    }
  }
};

void DrawStroked(const StrokeFont& f, const Frame& fr, int size, std::string_view text, int colour) {
  double s = Scale(f, size);
  int pen = 0;  // font units along the run
  for (unsigned char c : text) {
    int gi = GlyphOf(f, c);
    if (gi < 0) continue;
    bool down = false;
    int px = 0, py = 0;
    for (size_t i = f.offsets[gi]; i + 1 < f.strokes.size() && f.strokes[i] != GlyphEnd; i += 2) {
      if (f.strokes[i] == PenUp) {
        down = false;
        continue;
      }
      int sx, sy;
      fr.Map(Round((pen + f.strokes[i]) * s), -Round(f.strokes[i + 1] * s), sx, sy);
      if (down) gstate::PatternLine(px, py, sx, sy, 0xFFFF, colour);
      px = sx;
      py = sy;
      down = true;
    }
    pen += f.advances[gi];
  }
}

void DrawBitmap(const Frame& fr, int size, std::string_view text, int colour) {
  int col = 0;
  for (unsigned char c : text) {
    const std::uint8_t* rows = DefaultGlyph(c);
    for (int r = 0; r < 8; ++r)
      for (int b = 0; b < 8; ++b)
        if (rows[r] & (0x80 >> b))
          for (int dy = 0; dy < size; ++dy)
            for (int dx = 0; dx < size; ++dx) {
              int sx, sy;
              fr.Map(col + b * size + dx, r * size + dy, sx, sy);
              gstate::Plot(sx, sy, colour);
            }
    col += 8 * size;
  }
}

}  // namespace

int RegisterFont(const void* image, long size) {
  StrokeFont f;
  int n = ParseStrokeFont(image, size, f);
  G().result = n < 0 ? n : GrOk;
  if (n > 0) G().stroked[n] = std::move(f);
  return n;
}

void SetTextStyle(int font, int direction, int size) {
  gstate::State& g = G();
  g.fontAsked = font;
  g.font = font;
  if (font == TriplexFont || font == SmallFont) {
    if (!EnsureFont(font)) {
      g.font = DefaultFont;
      g.result = GrFontNotFound;
    }
  } else {
    g.font = DefaultFont;
  }
  g.direction = direction == VertDir ? VertDir : HorizDir;
  g.size = size;
}

void SetTextJustify(int horiz, int vert) {
  G().horiz = horiz;
  G().vert = vert;
}

namespace {

int WidthIn(int font, int size, std::string_view text) {
  if (font == DefaultFont) return 8 * BitmapSize(size) * static_cast<int>(text.size());
  const StrokeFont& f = G().stroked[font];
  return Round(StrokeUnits(f, text) * Scale(f, size));
}

int HeightIn(int font, int size) {
  if (font == DefaultFont) return 8 * BitmapSize(size);
  const StrokeFont& f = G().stroked[font];
  return Round(f.ascent * Scale(f, size));
}

// Where a text's run starts: for the default font its cell's top edge (so
// bottom-justified text ends on the given row), for a stroked font its
// baseline (bottom-justified text stands on the given row).
Frame Origin(const DrawnText& t) {
  int w = WidthIn(t.font, t.size, t.text), h = HeightIn(t.font, t.size);
  int along = t.horiz == CenterText ? -(w / 2) : t.horiz == RightText ? -w : 0;
  int across;
  if (t.font == DefaultFont)
    across = t.vert == BottomText ? -(h - 1) : t.vert == CenterText ? -(h / 2) : 0;
  else
    across = t.vert == BottomText ? 0 : t.vert == CenterText ? h / 2 : h;
  Frame fr{t.x, t.y, t.direction == VertDir};
  fr.Map(along, across, fr.x, fr.y);
  return fr;
}

// The pixels a text covers, as a box.
TextRun RunOf(const DrawnText& t) {
  Frame fr = Origin(t);
  int w = WidthIn(t.font, t.size, t.text), h = HeightIn(t.font, t.size);
  int down0 = t.font == DefaultFont ? 0 : -h, down1 = t.font == DefaultFont ? h - 1 : 0;
  int ax, ay, bx, by;
  fr.Map(0, down0, ax, ay);
  fr.Map(std::max(0, w - 1), down1, bx, by);
  return TextRun{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by), fr.vertical, t.colour, t.text};
}

bool Overlap(const TextRun& a, const TextRun& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

void OutTextXY(int x, int y, std::string_view text) {
  gstate::State& g = G();
  g.texts.push_back(DrawnText{x, y, g.font, g.size, g.direction, g.horiz, g.vert, g.colour, std::string(text)});
  Frame fr = Origin(g.texts.back());
  if (g.font == DefaultFont)
    DrawBitmap(fr, BitmapSize(g.size), text, g.colour);
  else
    DrawStroked(g.stroked[g.font], fr, g.size, text, g.colour);
}

void OutText(std::string_view text) {
  gstate::State& g = G();
  OutTextXY(g.cpX, g.cpY, text);
  if (g.direction == HorizDir && g.horiz == LeftText) g.cpX += TextWidth(text);
}

const std::vector<DrawnText>& DrawnTexts() { return G().texts; }

int TextWidth(std::string_view text) { return WidthIn(G().font, G().size, text); }
int TextHeight(std::string_view) { return HeightIn(G().font, G().size); }

std::vector<TextRun> TextRuns() {
  std::vector<TextRun> runs;
  std::uint32_t background = ShownColour(0);
  for (const DrawnText& t : G().texts) {
    if (t.text.empty()) continue;
    TextRun r = RunOf(t);
    // Text drawn again in the background colour is how the screens erase it.
    bool erases = ShownColour(t.colour) == background;
    std::erase_if(runs, [&](const TextRun& o) {
      return erases ? Overlap(o, r) : (o.left == r.left && o.top == r.top && o.text == r.text);
    });
    if (!erases) runs.push_back(std::move(r));
  }
  return runs;
}

std::string DrawnTextLines() {
  static const char* kFonts[] = {"default", "triplex", "small"};
  static const char* kHoriz[] = {"left", "center", "right"};
  static const char* kVert[] = {"bottom", "center", "top"};
  std::string out;
  for (const DrawnText& t : G().texts) {
    out += "text " + std::to_string(t.x) + " " + std::to_string(t.y) + " " + kFonts[t.font] + " " +
           std::to_string(t.size) + " " + (t.direction == VertDir ? "vert" : "horiz") + " " +
           kHoriz[(t.horiz >= 0 && t.horiz <= 2) ? t.horiz : 0] + " " +
           kVert[(t.vert >= 0 && t.vert <= 2) ? t.vert : 0] + " " + std::to_string(t.colour) + ": " +
           t.text + "\n";
  }
  return out;
}

}  // namespace platform
