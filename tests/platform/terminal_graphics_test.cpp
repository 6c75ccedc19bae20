// The terminal's view of the graphics screen: the picture's place, the bands
// sent as sixels or symbols and only when they change, and reading the
// terminal's device attributes with keys typed meanwhile kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/terminal/graphics_view.h"
#include "platform/terminal/terminal.h"

using namespace platform::terminal;

namespace {

constexpr std::uint32_t kPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

struct Picture {
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(640 * 480, 0);
  std::uint32_t palette[16];
  Picture() {
    std::copy(kPalette, kPalette + 16, palette);
    for (int x = 0; x < 640; ++x) pixels[240 * 640 + x] = 14;  // a line across the middle
  }
  Frame Get() { return Frame{&pixels, 640, 480, palette}; }
};

int Count(const std::string& s, const std::string& what) {
  int n = 0;
  for (std::size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

// Cursor placements "ESC [ row ; col H", one per band sent.
int BandsSent(const std::string& s) {
  int n = 0;
  for (std::size_t p = s.find("\x1b["); p != std::string::npos; p = s.find("\x1b[", p + 1)) {
    std::size_t q = p + 2;
    while (q < s.size() && (isdigit(static_cast<unsigned char>(s[q])) || s[q] == ';')) ++q;
    if (q < s.size() && s[q] == 'H' && s.find(';', p) < q) ++n;
  }
  return n;
}

TEST(TerminalGraphics, ThePictureKeepsTheScreensShapeAndIsCentred) {
  PictureLayout l = FitPicture(80, 25, 0, 0, PictureKind::Symbols);  // cells assumed 1:2
  EXPECT_EQ(l.cols, 66);
  EXPECT_EQ(l.rows, 25);
  EXPECT_EQ(l.col, 7);
  EXPECT_EQ(l.row, 0);
  PictureLayout wide = FitPicture(200, 50, 9, 18, PictureKind::Sixels);
  EXPECT_EQ(wide.rows, 49);  // the last row stays free
  EXPECT_NEAR(wide.cols * 9.0 / (wide.rows * 18.0), 4.0 / 3.0, 0.05);
  EXPECT_EQ(wide.col, (200 - wide.cols) / 2);
  EXPECT_EQ(RowsPerBand(wide, PictureKind::Sixels), 1);  // 18 pixels: three sixel rows
  EXPECT_EQ(RowsPerBand(FitPicture(80, 24, 6, 13, PictureKind::Sixels), PictureKind::Sixels), 6);
}

TEST(TerminalGraphics, SymbolsFillEveryRowThenOnlyChangedRowsAreSentAgain) {
  Picture pic;
  PictureShown shown;
  PictureLayout l = FitPicture(80, 25, 0, 0, PictureKind::Symbols);
  std::string first = UpdatePicture(shown, PictureKind::Symbols, 256, l, pic.Get());
  EXPECT_EQ(BandsSent(first), l.rows);
  EXPECT_NE(first.find("\x1b[2J"), std::string::npos);
  // Each row ends at the picture's right edge: cols symbols of 1 to 3 bytes.
  std::string row = first.substr(first.find("\x1b[1;8H"));
  row = row.substr(0, row.find("\x1b[2;8H"));
  EXPECT_GE(row.size(), static_cast<std::size_t>(l.cols));
  EXPECT_EQ(UpdatePicture(shown, PictureKind::Symbols, 256, l, pic.Get()), "");

  pic.pixels[5 * 640 + 100] = 12;  // a pixel in the top row of cells
  std::string update = UpdatePicture(shown, PictureKind::Symbols, 256, l, pic.Get());
  EXPECT_EQ(BandsSent(update), 1);
  EXPECT_EQ(update.find("\x1b[1;8H"), 0u) << update;
  EXPECT_EQ(update.find("\x1b[2J"), std::string::npos);

  pic.palette[0] = 0x0000AA;  // a new background colour changes every row
  EXPECT_EQ(BandsSent(UpdatePicture(shown, PictureKind::Symbols, 256, l, pic.Get())), l.rows);
}

TEST(TerminalGraphics, SixelBandsAreWholeImagesAndANewSizeStartsAfresh) {
  Picture pic;
  PictureShown shown;
  PictureLayout l = FitPicture(100, 40, 6, 13, PictureKind::Sixels);
  std::string first = UpdatePicture(shown, PictureKind::Sixels, 256, l, pic.Get());
  int bands = (l.rows + 5) / 6;
  EXPECT_EQ(BandsSent(first), bands);
  EXPECT_EQ(Count(first, "\x1bP"), bands);
  EXPECT_EQ(Count(first, "\x1b\\"), bands);
  EXPECT_EQ(UpdatePicture(shown, PictureKind::Sixels, 256, l, pic.Get()), "");

  PictureLayout bigger = FitPicture(120, 50, 6, 13, PictureKind::Sixels);
  std::string again = UpdatePicture(shown, PictureKind::Sixels, 256, bigger, pic.Get());
  EXPECT_EQ(again.find("\x1b[0m\x1b[2J"), 0u);
  EXPECT_EQ(BandsSent(again), (bigger.rows + 5) / 6);
}

TEST(TerminalGraphics, AnEmptyFramebufferSendsNothing) {
  std::vector<std::uint8_t> none;
  PictureShown shown;
  Frame frame{&none, 640, 480, kPalette};
  EXPECT_EQ(UpdatePicture(shown, PictureKind::Symbols, 16, FitPicture(80, 25, 0, 0, PictureKind::Symbols), frame), "");
}

TEST(TerminalGraphics, DeviceAttributesListSixelsAsAttributeFour) {
  EXPECT_TRUE(ReplyListsSixels("\x1b[?63;1;2;4;6;9;15;22c"));
  EXPECT_TRUE(ReplyListsSixels("\x1b[?62;4c"));
  EXPECT_FALSE(ReplyListsSixels("\x1b[?62;1;2;6;22c"));
  EXPECT_FALSE(ReplyListsSixels("\x1b[?4;6c"));  // 4 there is the terminal's class
  EXPECT_FALSE(ReplyListsSixels("\x1b[?1;2c"));
  EXPECT_FALSE(ReplyListsSixels(""));
}

TEST(TerminalGraphics, TheAttributesReplyIsTakenOutOfKeysTypedAroundIt) {
  int toProgram[2], fromProgram[2];
  ASSERT_EQ(pipe(toProgram), 0);
  ASSERT_EQ(pipe(fromProgram), 0);
  std::string sent = "ab\x1b[?62;4;22cq";
  ASSERT_EQ(write(toProgram[1], sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
  std::string typed;
  std::string reply = AskDeviceAttributes(toProgram[0], fromProgram[1], 5000, typed);
  EXPECT_EQ(reply, "\x1b[?62;4;22c");
  EXPECT_EQ(typed, "abq");
  char query[8] = {};
  EXPECT_EQ(read(fromProgram[0], query, sizeof query), 3);
  EXPECT_STREQ(query, "\x1b[c");

  // No answer: everything that came was typed.
  ASSERT_EQ(write(toProgram[1], "\x1b[A", 3), 3);
  EXPECT_EQ(AskDeviceAttributes(toProgram[0], fromProgram[1], 50, typed), "");
  EXPECT_EQ(typed, "\x1b[A");
  for (int fd : {toProgram[0], toProgram[1], fromProgram[0], fromProgram[1]}) close(fd);
}

}  // namespace
