// Reading a stroked font image: every count and offset is checked against
// the image's size before anything is kept, so a damaged file is refused
// whole and never read past its end.
#include <cstring>

#include "platform/fonts.h"
#include "platform/graphics.h"

namespace platform {
namespace {

int U16(const unsigned char* p) { return p[0] | (p[1] << 8); }

}  // namespace

int ParseStrokeFont(const void* image, long size, StrokeFont& font) {
  font = StrokeFont{};
  const auto* b = static_cast<const unsigned char*>(image);
  if (!b || size < StrokeFontHeader || std::memcmp(b, StrokeFontMagic, 4) != 0) return GrInvalidFont;
  char name[9] = {};
  std::memcpy(name, b + 4, 8);
  int number = std::strcmp(name, "small") == 0     ? SmallFont
               : std::strcmp(name, "triplex") == 0 ? TriplexFont
                                                   : GrInvalidFontNum;
  int first = b[12], count = b[13], strokeBytes = U16(b + 18);
  if (count == 0 || first + count > 256 || b[14] == 0 || b[16] == 0) return GrInvalidFont;
  long tableEnd = StrokeFontHeader + 3L * count;
  if (tableEnd + strokeBytes > size) return GrInvalidFont;
  const auto* strokes = reinterpret_cast<const std::int8_t*>(b + tableEnd);
  for (int g = 0; g < count; ++g) {
    int at = U16(b + StrokeFontHeader + 3 * g);
    // Each glyph must end, on a point boundary, inside the stroke data.
    bool ended = false;
    for (int i = at; i + 1 < strokeBytes; i += 2) {
      if (strokes[i] == GlyphEnd) {
        ended = true;
        break;
      }
    }
    if (!ended) return GrInvalidFont;
  }
  if (number < 0) return number;
  font.loaded = true;
  font.first = first;
  font.count = count;
  font.ascent = b[14];
  font.descent = b[15];
  font.pixelAscent = b[16];
  for (int g = 0; g < count; ++g) {
    font.offsets.push_back(static_cast<std::uint16_t>(U16(b + StrokeFontHeader + 3 * g)));
    font.advances.push_back(b[StrokeFontHeader + 3 * g + 2]);
  }
  font.strokes.assign(strokes, strokes + strokeBytes);
  return number;
}

}  // namespace platform
