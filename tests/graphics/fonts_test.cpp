// Font registration: the build's font files are accepted as the font they
// name, and damaged images are refused whole with a negative result.
#include <gtest/gtest.h>

#include <string>

#include "helpers.h"
#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/graphics_files.h"
#include "support/support.h"

namespace {

using namespace platform;

// Records a test failure when FindDataFile finds no file by this name, then still returns what
// ReadFile gives for the path it got.
std::string BuiltFont(const char* name) {
  std::string path = FindDataFile(name);
  EXPECT_FALSE(path.empty()) << name;
  return testing_support::ReadFile(path);
}

// Stores v as a little-endian word: the low byte at `at`, the high byte at at + 1. For example,
// 0xFFF0 becomes 0xF0 then 0xFF. The caller must keep at + 1 inside s.
void PutU16(std::string& s, size_t at, int v) {
  s[at] = static_cast<char>(v & 255);
  s[at + 1] = static_cast<char>(v >> 8);
}

// Registration returns the font's number when the image is accepted and a negative code when it is
// refused.
int Register(const std::string& image) { return RegisterFont(image.data(), static_cast<long>(image.size())); }

// Besides registering, this checks the LITT.CHR header. It starts with the magic "TSF1", byte 12
// holds the first character code (32), and byte 13 holds a count of at least 95, so 32 + 95 - 1 =
// 126 reaches '~'.
TEST(GraphicsFonts, BuiltFontFilesRegisterAsTheirFonts) {
  graphics_test::StartAdapter("ega");
  EXPECT_EQ(Register(BuiltFont("LITT.CHR")), SmallFont);
  EXPECT_EQ(GraphResult(), GrOk);
  EXPECT_EQ(Register(BuiltFont("TRIPLEX.CHR")), TriplexFont);
  std::string litt = BuiltFont("LITT.CHR");
  EXPECT_EQ(litt.compare(0, 4, "TSF1"), 0);
  EXPECT_EQ(static_cast<unsigned char>(litt[12]), 32u);  // from the blank
  EXPECT_GE(static_cast<unsigned char>(litt[13]), 95u);  // through '~'
}

// One way of spoiling the good image, and the result its registration must give.
struct DamageCase {
  const char* name;  // the damage
  long keep;       // bytes kept from the start; negative: that many cut from the end; 0: all
  int at;          // where a value is written, from the start (negative: from the end); 0: none
  int value;       // the value written there
  bool word;       // written as a 16-bit word
  int result;      // of the registration
};

// The value is written before any cut, so a negative `at` counts from the end of the whole image.
// With 1000 bytes, at = -2 writes byte 998. s is a copy, so the caller's good image stays whole.
std::string Damage(std::string s, const DamageCase& c) {
  if (c.at != 0) {
    size_t at = c.at > 0 ? static_cast<size_t>(c.at) : s.size() - static_cast<size_t>(-c.at);
    if (c.word) PutU16(s, at, c.value);
    else s[at] = static_cast<char>(c.value);
  }
  if (c.keep > 0) s.resize(static_cast<size_t>(c.keep));
  if (c.keep < 0) s.resize(s.size() - static_cast<size_t>(-c.keep));
  return s;
}

TEST(GraphicsFonts, DamagedImagesAreRefused) {
  const DamageCase cases[] = {
      {"wrong magic", 0, 1, 'X', false, GrInvalidFont},
      {"nothing but the magic", 4, 0, 0, false, GrInvalidFont},
      {"header cut short", 19, 0, 0, false, GrInvalidFont},
      {"table cut short", 30, 0, 0, false, GrInvalidFont},
      {"strokes cut short", -1, 0, 0, false, GrInvalidFont},
      {"glyph count past the end", 0, 13, 255, false, GrInvalidFont},
      {"stroke count past the end", 0, 18, 0xFFFF, true, GrInvalidFont},
      {"glyph offset past the strokes", 0, 20 + 3 * 33, 0xFFF0, true, GrInvalidFont},
      {"last glyph without its end", 0, -2, 5, false, GrInvalidFont},
      {"no glyphs", 0, 13, 0, false, GrInvalidFont},
      {"characters past 255", 0, 12, 0xF0, false, GrInvalidFont},
      {"zero capital height", 0, 14, 0, false, GrInvalidFont},
      {"a font of no name we know", 0, 4, 'X', false, GrInvalidFontNum},
  };
  std::string good = BuiltFont("LITT.CHR");
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh adapter for each case, so GraphResult reports only this case's registration.
    graphics_test::StartAdapter("ega");
    std::string bad = Damage(good, c);
    EXPECT_EQ(Register(bad), c.result);
    int e = GraphResult();
    EXPECT_EQ(e, c.result);
    EXPECT_FALSE(GraphErrorMsg(e).empty());
    // Each refusal must have a message of its own, not the message that GrOk gives.
    EXPECT_NE(GraphErrorMsg(e), GraphErrorMsg(GrOk));
  }
  EXPECT_EQ(GraphErrorMsg(GrInvalidFont), "Font file damaged");
  // A null image of length zero is refused as damaged, like any other bad image.
  EXPECT_EQ(RegisterFont(nullptr, 0), GrInvalidFont);
}

// A refused image must not replace a font that is already registered. The width of "ABC" at size 4
// is measured before and after the refusal and must match.
TEST(GraphicsFonts, RefusedImageLeavesTheRegisteredFontInUse) {
  graphics_test::StartAdapter("ega");
  std::string good = BuiltFont("LITT.CHR");
  ASSERT_EQ(Register(good), SmallFont);
  SetTextStyle(SmallFont, HorizDir, 4);
  int before = TextWidth("ABC");
  std::string bad = good;
  // This is the same damage as the "last glyph without its end" case.
  bad[bad.size() - 2] = 5;
  EXPECT_LT(Register(bad), 0);
  SetTextStyle(SmallFont, HorizDir, 4);
  EXPECT_EQ(TextWidth("ABC"), before);
}

// Each printable character from '!' to '~' must light at least one bit of its 8 rows. The 0x81
// mask is the leftmost and rightmost bit of a row, and both must stay clear so that neighbouring
// letters never touch.
TEST(GraphicsFonts, DefaultFontDrawsEveryPrintableCharacterApartFromBlank) {
  for (int c = 33; c < 127; ++c) {
    const std::uint8_t* rows = DefaultGlyph(static_cast<unsigned char>(c));
    int bits = 0;
    for (int r = 0; r < 8; ++r) bits += __builtin_popcount(rows[r]);
    EXPECT_GT(bits, 0) << static_cast<char>(c);
    for (int r = 0; r < 8; ++r) EXPECT_EQ(rows[r] & 0x81, 0) << static_cast<char>(c);  // a gap each side
  }
  for (int r = 0; r < 8; ++r) EXPECT_EQ(DefaultGlyph(' ')[r], 0);
}

}  // namespace
