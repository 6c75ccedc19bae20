// The terminal's view of the graphics screen: the picture's place, the bands
// sent as sixels or symbols and only when they change, and reading the
// terminal's device attributes with keys typed meanwhile kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/terminal/graphics_view.h"
#include "platform/terminal/terminal.h"

using namespace platform::terminal;

namespace {

// One 0xRRGGBB value per colour index 0 to 15; each pixel byte of a Frame indexes this table.
constexpr std::uint32_t kPalette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// A 640 x 480 picture with one palette index per pixel, all 0 except the line below.
struct Picture {
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(640 * 480, 0);
  std::uint32_t palette[16];
  Picture() {
    std::copy(kPalette, kPalette + 16, palette);
    // Row 240 begins at offset 240 * 640, so this sets colour 14 across the whole of the middle
    // row.
    for (int x = 0; x < 640; ++x) pixels[240 * 640 + x] = 14;  // a line across the middle
  }
  // The Frame points at this object's own vector and palette, so it is valid only while the
  // Picture lives, and later changes to pixels or palette reach the next UpdatePicture.
  Frame Get() { return Frame{&pixels, 640, 480, palette}; }
};

// Counts matches that may overlap, because the search restarts one byte after each hit; for
// example, Count("aaa", "aa") is 2.
int Count(const std::string& s, const std::string& what) {
  int n = 0;
  for (std::size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

// Cursor placements "ESC [ row ; col H", one per band sent.
int BandsSent(const std::string& s) {
  // A match needs only digits and semicolons between "ESC [" and 'H', plus at least one ';'. So
  // "\x1b[2J", "\x1b[0m" and a bare "\x1b[H" are not counted.
  int n = 0;
  for (std::size_t p = s.find("\x1b["); p != std::string::npos; p = s.find("\x1b[", p + 1)) {
    std::size_t q = p + 2;
    while (q < s.size() && (isdigit(static_cast<unsigned char>(s[q])) || s[q] == ';')) ++q;
    // s.find(';', p) < q checks that the semicolon lies inside this sequence and not in a later
    // one.
    if (q < s.size() && s[q] == 'H' && s.find(';', p) < q) ++n;
  }
  return n;
}

// With a cell size of 0 x 0 the cells are taken as 1:2. The picture is then 66 x 25 cells, and 66
// / (25 * 2) = 1.32 is close to 4:3. It is centred from column (80 - 66) / 2 = 7.
TEST(TerminalGraphics, ThePictureKeepsTheScreensShapeAndIsCentred) {
  PictureLayout l = FitPicture(80, 25, 0, 0, PictureKind::Symbols);  // cells assumed 1:2
  EXPECT_EQ(l.cols, 66);
  EXPECT_EQ(l.rows, 25);
  EXPECT_EQ(l.col, 7);
  EXPECT_EQ(l.row, 0);
  // With 9 x 18 pixel cells, 4:3 over 49 rows needs about 49 * 18 * 4 / 3 / 9 = 130.7 columns,
  // which the NEAR check allows for.
  PictureLayout wide = FitPicture(200, 50, 9, 18, PictureKind::Sixels);
  EXPECT_EQ(wide.rows, 49);  // the last row stays free
  EXPECT_NEAR(wide.cols * 9.0 / (wide.rows * 18.0), 4.0 / 3.0, 0.05);
  EXPECT_EQ(wide.col, (200 - wide.cols) / 2);
  // A sixel row is 6 pixels high. An 18-pixel cell row is three sixel rows, so one cell row makes
  // a band; with 13-pixel cells the bands are six rows, 78 pixels, thirteen sixel rows.
  EXPECT_EQ(RowsPerBand(wide, PictureKind::Sixels), 1);  // 18 pixels: three sixel rows
  EXPECT_EQ(RowsPerBand(FitPicture(80, 24, 6, 13, PictureKind::Sixels), PictureKind::Sixels), 6);
}

// The first update clears the screen and places the cursor once for every cell row. With nothing
// changed, the second update returns an empty string.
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

  // 480 pixels over 25 rows is 19.2 pixels a row, so pixel row 5 falls in cell row 0, and only
  // that row is sent again, without a screen clear.
  pic.pixels[5 * 640 + 100] = 12;  // a pixel in the top row of cells
  std::string update = UpdatePicture(shown, PictureKind::Symbols, 256, l, pic.Get());
  EXPECT_EQ(BandsSent(update), 1);
  EXPECT_EQ(update.find("\x1b[1;8H"), 0u) << update;
  EXPECT_EQ(update.find("\x1b[2J"), std::string::npos);

  // Every pixel uses some palette entry, and colour 0 fills nearly all of them, so changing entry
  // 0 sends every row.
  pic.palette[0] = 0x0000AA;  // a new background colour changes every row
  EXPECT_EQ(BandsSent(UpdatePicture(shown, PictureKind::Symbols, 256, l, pic.Get())), l.rows);
}

// Each band is its own sixel image, opened by "ESC P" and ended by "ESC \". A layout of a new size
// starts with an attribute reset and a screen clear.
TEST(TerminalGraphics, SixelBandsAreWholeImagesAndANewSizeStartsAfresh) {
  Picture pic;
  PictureShown shown;
  PictureLayout l = FitPicture(100, 40, 6, 13, PictureKind::Sixels);
  std::string first = UpdatePicture(shown, PictureKind::Sixels, 256, l, pic.Get());
  // Rounds up: 6 rows a band, so for example 25 rows would need 5 bands.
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

// An empty pixel vector gives no output, even on the first update.
TEST(TerminalGraphics, AnEmptyFramebufferSendsNothing) {
  std::vector<std::uint8_t> none;
  PictureShown shown;
  Frame frame{&none, 640, 480, kPalette};
  EXPECT_EQ(UpdatePicture(shown, PictureKind::Symbols, 16, FitPicture(80, 25, 0, 0, PictureKind::Symbols), frame), "");
}

// Attribute 4 counts only after the first number, which is the terminal's class, so "?4;6c" lists
// no sixels.
TEST(TerminalGraphics, DeviceAttributesListSixelsAsAttributeFour) {
  EXPECT_TRUE(ReplyListsSixels("\x1b[?63;1;2;4;6;9;15;22c"));
  EXPECT_TRUE(ReplyListsSixels("\x1b[?62;4c"));
  EXPECT_FALSE(ReplyListsSixels("\x1b[?62;1;2;6;22c"));
  EXPECT_FALSE(ReplyListsSixels("\x1b[?4;6c"));  // 4 there is the terminal's class
  EXPECT_FALSE(ReplyListsSixels("\x1b[?1;2c"));
  EXPECT_FALSE(ReplyListsSixels(""));
}

TEST(TerminalGraphics, TheAttributesReplyIsTakenOutOfKeysTypedAroundIt) {
  // The pipes take the terminal's place: toProgram carries what the terminal sends, and
  // fromProgram receives the query.
  int toProgram[2], fromProgram[2];
  ASSERT_EQ(pipe(toProgram), 0);
  ASSERT_EQ(pipe(fromProgram), 0);
  std::string sent = "ab\x1b[?62;4;22cq";
  ASSERT_EQ(write(toProgram[1], sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
  std::string typed;
  // The reply is cut out of the bytes around it. "ab" before it and "q" after it go into typed,
  // and the query written is the 3-byte "\x1b[c".
  std::string reply = AskDeviceAttributes(toProgram[0], fromProgram[1], 5000, typed);
  EXPECT_EQ(reply, "\x1b[?62;4;22c");
  EXPECT_EQ(typed, "abq");
  // The buffer starts zeroed, so after the 3-byte read EXPECT_STREQ sees a terminated string.
  char query[8] = {};
  EXPECT_EQ(read(fromProgram[0], query, sizeof query), 3);
  EXPECT_STREQ(query, "\x1b[c");

  // No answer: everything that came was typed.
  ASSERT_EQ(write(toProgram[1], "\x1b[A", 3), 3);
  // With a short limit and no reply, "\x1b[A" is returned as typed keys, even though it looks like
  // a sequence.
  EXPECT_EQ(AskDeviceAttributes(toProgram[0], fromProgram[1], 50, typed), "");
  EXPECT_EQ(typed, "\x1b[A");
  for (int fd : {toProgram[0], toProgram[1], fromProgram[0], fromProgram[1]}) close(fd);
}

// A chart's lettering on an 80 x 25 terminal: 640 x 480 pixels on 66 x 25
// cells from column 7.
struct Lettering {
  // The layout the struct comment gives: 66 x 25 cells from column 7 of an 80-column terminal.
  PictureLayout layout = FitPicture(80, 25, 0, 0, PictureKind::Symbols);
  std::vector<platform::TextRun> runs;
  void Add(int left, int top, int right, int bottom, const std::string& text, int colour = 15, bool vertical = false) {
    runs.push_back(platform::TextRun{left, top, right, bottom, vertical, colour, text});
  }
  // Row r of the placed text, blanks and all, as far as the terminal goes.
  std::string Row(int r) {
    // The row starts as 80 dots so that unplaced cells show. Placed columns count from the
    // picture's left edge, hence the added layout.col.
    std::string s(80, '.');
    for (const TextCell& c : PlaceTexts(runs, layout, 640, 480, 80))
      if (c.row == r) s[static_cast<std::size_t>(layout.col + c.col)] = c.ch;
    return s;
  }
};

TEST(TerminalGraphics, OneLineOfLetteringStaysOnItsRowPieceAfterPiece) {
  Lettering l;
  // The function key menu on the bottom row: four labels of 18 characters
  // drawn 160 pixels apart, where the cells give 16.5 characters.
  for (int k = 0; k < 4; ++k) l.Add(k * 160, 472, k * 160 + 143, 479, "F" + std::to_string(k + 1) + "->Label nr " + std::to_string(k) + "  ");
  // Row 24, since 472 * 25 / 480 = 24.6. Each label starts at the floor of k * 160 * 66 / 640,
  // which is 0, 16, 33 and 49. The 16-character labels fit at those places, leaving one free cell
  // at 32.
  EXPECT_EQ(l.Row(24).substr(7), "F1->Label nr 0  F2->Label nr 1  .F3->Label nr 2  F4->Label nr 3  ........");
  // A prompt and the number typed after it, drawn in the other order.
  Lettering p;
  // By its pixels the 7 would start at cell 328 * 66 / 640 = 33, inside the prompt, yet the row
  // expects it one blank after the prompt.
  p.Add(328, 472, 335, 479, "7");
  p.Add(0, 472, 319, 479, "Enter Number of Weeks for Moving Average");
  EXPECT_EQ(p.Row(24).substr(7, 43), "Enter Number of Weeks for Moving Average 7.");
}

TEST(TerminalGraphics, LetteringOnAnotherLineMovesToAFreeRowAndMarksGiveWay) {
  Lettering l;
  l.Add(100, 100, 300, 108, "Y = 1.5 * X + 2");
  // Pixel rows 100 and 106 both fall in cell row 5 (100 * 25 / 480 = 5.2 and 106 * 25 / 480 =
  // 5.5), so the second text has to go to row 6.
  l.Add(100, 106, 250, 114, "Correlation = 90%");  // 8 pixels lower: the same row of cells
  l.Add(120, 104, 126, 110, "+");                    // a plotted mark where the text is
  int row = 100 * 25 / 480;
  EXPECT_NE(l.Row(row).find("Y = 1.5 * X + 2"), std::string::npos) << l.Row(row);
  EXPECT_NE(l.Row(row + 1).find("Correlation = 90%"), std::string::npos) << l.Row(row + 1);
  std::string both = l.Row(row) + l.Row(row + 1);
  EXPECT_EQ(std::count(both.begin(), both.end(), '+'), 2) << both;  // the equation's own, not the mark
}

TEST(TerminalGraphics, VerticalLetteringStandsInAColumnAndTextStopsAtTheEdge) {
  Lettering l;
  // A vertical run starts in cell column 12 * 66 / 640 = 1 and stacks its letters down that
  // column.
  l.Add(12, 200, 20, 240, "ABC", 15, true);
  int col = 12 * 66 / 640;
  std::string column;
  for (int r = 0; r < 25; ++r) column += l.Row(r)[static_cast<std::size_t>(l.layout.col + col)];
  EXPECT_NE(column.find("ABC"), std::string::npos) << column;
  Lettering edge;
  edge.Add(600, 0, 639, 7, "A long title that cannot fit");
  EXPECT_EQ(edge.Row(0).size(), 80u);
  // The title starts at cell 600 * 66 / 640 = 61, terminal column 68. That leaves 80 - 68 = 12
  // columns, exactly "A long title", so the text is cut at the terminal's edge and not at the
  // picture's.
  EXPECT_EQ(edge.Row(0).substr(7 + 600 * 66 / 640), "A long title");
}

TEST(TerminalGraphics, ChartTextIsSentAsTextAndAChangeSendsItsRowAgain) {
  Picture pic;
  PictureShown shown;
  PictureLayout l = FitPicture(80, 25, 0, 0, PictureKind::Symbols);
  // One text run on the bottom row of pixels, which is placed at terminal row 25, column 8, in the
  // colour set by the SGR string shown.
  std::vector<platform::TextRun> runs{{0, 472, 223, 479, false, 15, "Press F4 When Done"}};
  Frame frame = pic.Get();
  frame.texts = &runs;
  frame.termCols = 80;
  // A frame carrying texts sends them as characters after the bands, and an unchanged second
  // update sends nothing.
  std::string first = UpdatePicture(shown, PictureKind::Symbols, 16, l, frame);
  EXPECT_NE(first.find("\x1b[25;8H\x1b[0;97;40mPress F4 When Done"), std::string::npos);
  EXPECT_EQ(UpdatePicture(shown, PictureKind::Symbols, 16, l, frame), "");
  runs[0].text = "Press F3 When Done";
  std::string update = UpdatePicture(shown, PictureKind::Symbols, 16, l, frame);
  // A changed text sends three placements: its band, the margin after the band, and the text.
  EXPECT_EQ(BandsSent(update), 3);  // the band, the margin after it, its text
  EXPECT_NE(update.find("Press F3 When Done"), std::string::npos);
  // Without colours the text is plain; outside UTF-8 symbols are ASCII.
  PictureShown plain;
  frame.unicode = false;
  std::string ascii = UpdatePicture(plain, PictureKind::Symbols, 2, l, frame);
  EXPECT_NE(ascii.find("\x1b[0mPress F3 When Done"), std::string::npos);
  for (unsigned char c : ascii) ASSERT_LT(c, 128);
}

TEST(TerminalGraphics, KittyAndItermAreFoundAsAnsweredOrByName) {
  // A kitty reply counts only when it says OK; an error reply or a device-attributes reply alone
  // does not.
  EXPECT_TRUE(ReplyListsKitty("\x1b_Gi=31;OK\x1b\\\x1b[?62;22c"));
  EXPECT_FALSE(ReplyListsKitty("\x1b_Gi=31;ENOENT:no such\x1b\\"));
  EXPECT_FALSE(ReplyListsKitty("\x1b[?62;4c"));
  // A kitty OK wins over sixels listed in the same reply. Without it, attribute 4 gives sixels.
  // The second or third argument naming iTerm gives Iterm2, even with an empty reply. "tmux" with
  // no attribute 4 gives symbols.
  EXPECT_EQ(PictureKindFor("\x1b_Gi=31;OK\x1b\\\x1b[?62;4c", nullptr, nullptr), PictureKind::Kitty);
  EXPECT_EQ(PictureKindFor("\x1b[?62;4c", nullptr, nullptr), PictureKind::Sixels);
  EXPECT_EQ(PictureKindFor("\x1b[?62;22c", "iTerm.app", nullptr), PictureKind::Iterm2);
  EXPECT_EQ(PictureKindFor("", nullptr, "iTerm2"), PictureKind::Iterm2);
  EXPECT_EQ(PictureKindFor("\x1b[?62;22c", "tmux", nullptr), PictureKind::Symbols);
}

TEST(TerminalGraphics, TheKittyAnswerIsTakenOutBeforeTheAttributes) {
  int toProgram[2], fromProgram[2];
  ASSERT_EQ(pipe(toProgram), 0);
  ASSERT_EQ(pipe(fromProgram), 0);
  std::string sent = "a\x1b_Gi=31;OK\x1b\\b\x1b[?62;22c";
  ASSERT_EQ(write(toProgram[1], sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
  std::string typed;
  // The extra query, 6 bytes, is written before "\x1b[c", making the 9 bytes read below. Both
  // answers come back together with "a" and "b" taken out as typed keys.
  EXPECT_EQ(AskDeviceAttributes(toProgram[0], fromProgram[1], 5000, typed, "\x1b_Gq\x1b\\"),
            "\x1b_Gi=31;OK\x1b\\\x1b[?62;22c");
  EXPECT_EQ(typed, "ab");
  char query[16] = {};
  EXPECT_EQ(read(fromProgram[0], query, sizeof query), 9);
  EXPECT_STREQ(query, "\x1b_Gq\x1b\\\x1b[c");
  for (int fd : {toProgram[0], toProgram[1], fromProgram[0], fromProgram[1]}) close(fd);
}

TEST(TerminalCells, WithoutColoursTheBarIsReverseAndBrightTextBold) {
  struct Case {
    int attr;
    bool reverse, bold;
  } cases[] = {{0x03, false, false}, {0x30, true, false}, {0x0A, false, true}, {0x0E, false, true}, {0x1F, true, true}};
  for (const Case& c : cases) {
    MonoLook look = MonoAttributes(c.attr);
    EXPECT_EQ(look.reverse, c.reverse) << c.attr;
    EXPECT_EQ(look.bold, c.bold) << c.attr;
  }
}

TEST(TerminalCells, BoxDrawingHasTheTerminalsLineDrawing) {
  std::string frame;
  // The double-line frame and the single-line frame, then the cross, give the same DEC
  // line-drawing letters, since that character set has only single lines.
  for (unsigned char c : {201, 205, 187, 186, 200, 188, 218, 196, 191, 179, 192, 217, 197}) frame += LineDrawingFor(c);
  EXPECT_EQ(frame, "lqkxmjlqkxmjn");
  // LineDrawingFor gives 0 for a byte that has no line-drawing form.
  EXPECT_EQ(LineDrawingFor('A'), 0);
  EXPECT_EQ(LineDrawingFor(130), 0);  // a letter with an accent has none
}

}  // namespace
