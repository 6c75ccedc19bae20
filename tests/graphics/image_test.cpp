// Image strips: what is saved comes back pixel for pixel, also where the
// strip reaches past the screen's edge, and the put operations combine.
#include <gtest/gtest.h>

#include <vector>

#include "helpers.h"
#include "platform/graphics.h"

namespace {

using namespace platform;
using graphics_test::PixelRow;
using graphics_test::StartAdapter;

void Scribble() {
  for (int i = 0; i < 40; ++i) {
    SetColor(i % 15 + 1);
    Line(i * 7 % 600, i * 13 % 300, (i * 31 + 50) % 600, (i * 17 + 40) % 300);
  }
}

struct StripCase {
  const char* name;    // what the case shows
  int x1, y1, x2, y2;  // the strip
};

TEST(GraphicsImage, CursorStripIsPutBackUnchanged) {
  const StripCase cases[] = {
      {"two rows across a chart", 40, 100, 600, 101},
      {"one pixel", 5, 5, 5, 5},
      {"the whole screen", 0, 0, 639, 349},
      {"reaching past the right edge", 630, 10, 660, 11},
  };
  for (const StripCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartAdapter("ega");
    Scribble();
    std::vector<std::uint8_t> before = FrameBuffer();
    std::vector<unsigned char> strip(ImageSize(c.x1, c.y1, c.x2, c.y2));
    GetImage(c.x1, c.y1, c.x2, c.y2, strip.data());
    SetColor(15);
    Line(c.x1, c.y1, c.x2, c.y1);  // the cursor line over the strip
    PutImage(c.x1, c.y1, strip.data(), NormalPut);
    EXPECT_TRUE(FrameBuffer() == before);
  }
}

TEST(GraphicsImage, ImageSizeCoversEveryPixel) {
  StartAdapter("ega");
  EXPECT_EQ(ImageSize(0, 0, 0, 0), 4u + 1u);
  EXPECT_EQ(ImageSize(40, 100, 600, 101), 4u + 561u * 2u);
  EXPECT_EQ(ImageSize(600, 101, 40, 100), ImageSize(40, 100, 600, 101));
}

TEST(GraphicsImage, PutOperationsCombineWithTheScreen) {
  struct Case {
    int op;           // the put operation
    const char* row;  // after putting "5.3" over "6 6 ."
  };
  const Case cases[] = {{NormalPut, "5.3"}, {XorPut, "363"}, {OrPut, "763"}, {AndPut, "4.."}, {NotPut, "AFC"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    StartAdapter("ega");
    PutPixel(0, 0, 5);
    PutPixel(2, 0, 3);
    std::vector<unsigned char> img(ImageSize(0, 0, 2, 0));
    GetImage(0, 0, 2, 0, img.data());
    ClearDevice();
    PutPixel(0, 0, 6);
    PutPixel(1, 0, 6);
    PutImage(0, 0, img.data(), c.op);
    EXPECT_EQ(PixelRow(0, 2, 0), c.row);
  }
}

}  // namespace
