// The graphics device: a 16-colour framebuffer with the drawing operations the
// charts and the logo use, adapter detection (TALLIMER_GRAPHICS), stroked and
// bitmap fonts, result codes with their messages, and the record of texts
// drawn that the headless front end logs.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Adapters, chosen by InitGraph when asked to detect.
constexpr int Detect = 0;
constexpr int VgaAdapter = 1;   // 640 x 480, 16 colours
constexpr int EgaAdapter = 2;   // 640 x 350, 16 colours
constexpr int MonoAdapter = 3;  // 640 x 200, 2 colours
constexpr int HiMode = 0;       // each adapter's one mode

// Result codes.
constexpr int GrOk = 0;
constexpr int GrNoInitGraph = -1;
constexpr int GrNotDetected = -2;
constexpr int GrFontNotFound = -8;
constexpr int GrError = -11;
constexpr int GrInvalidFont = -13;
constexpr int GrInvalidFontNum = -14;

// Fonts, directions, justification.
constexpr int DefaultFont = 0, TriplexFont = 1, SmallFont = 2;
constexpr int HorizDir = 0, VertDir = 1;
constexpr int LeftText = 0, CenterText = 1, RightText = 2;
constexpr int BottomText = 0, TopText = 2;  // CenterText between them

// Line styles and widths; a user pattern's most significant bit is the
// first pixel of every 16.
constexpr int SolidLn = 0, DottedLn = 1, CenterLn = 2, DashedLn = 3, UserBitLn = 4;
constexpr int NormWidth = 1;

// Fill patterns (only the two the program uses) and image put operations.
constexpr int EmptyFill = 0, SolidFill = 1;
constexpr int NormalPut = 0, XorPut = 1, OrPut = 2, AndPut = 3, NotPut = 4;

// Set-up and modes. InitGraph detects the adapter when driver is Detect and
// enters graphics mode; on failure driver is set to the (negative) result.
void InitGraph(int& driver, int& mode, const std::string& driverPath);
void SetGraphMode(int mode);  // clears the screen and resets colours and styles
void RestoreCrtMode();        // back to the text screen; the picture is kept
void CloseGraph();            // also forgets the stroked fonts
bool InGraphicsMode();
int GraphResult();            // the last result, then GrOk
std::string GraphErrorMsg(int code);

// Colours and size.
int GetMaxX();
int GetMaxY();
int GetMaxColor();
void SetColor(int colour);
int GetColor();
void SetBkColor(int colour);  // the colour pixel value 0 shows as
int GetBkColor();
void ClearDevice();           // all pixels 0, pointer to (0, 0), texts log emptied
void PutPixel(int x, int y, int colour);
int GetPixel(int x, int y);   // 0 outside the screen

// Lines and shapes in the current colour and line style.
void SetLineStyle(int style, unsigned pattern, int thickness);
void MoveTo(int x, int y);
int GetX();
int GetY();
void Line(int x1, int y1, int x2, int y2);
void LineTo(int x, int y);
void LineRel(int dx, int dy);
void Rectangle(int x1, int y1, int x2, int y2);
void SetFillStyle(int pattern, int colour);
// Fills from (x, y) outwards up to pixels of the border colour.
void FloodFill(int x, int y, int border);

// Image strips: ImageSize bytes hold the rectangle's pixels.
unsigned ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, void* bitmap);
void PutImage(int x, int y, const void* bitmap, int op);

// Text. A stroked font is found by registration or, on first use, as its
// data file (see graphics_files.h); when neither has it the default font is
// used and the result is GrFontNotFound.
int RegisterFont(const void* image, long size);  // font number, or a negative result
void SetTextStyle(int font, int direction, int size);
void SetTextJustify(int horiz, int vert);
void OutTextXY(int x, int y, std::string_view text);
void OutText(std::string_view text);             // at the pointer, which moves on when left-justified
int TextWidth(std::string_view text);
int TextHeight(std::string_view text);

// Every text drawn since the screen was last cleared, for the headless log.
struct DrawnText {
  int x = 0, y = 0;       // the point it was drawn at
  int font = 0;           // DefaultFont, TriplexFont or SmallFont as drawn
  int size = 0;           // the size given to SetTextStyle
  int direction = 0;      // HorizDir or VertDir
  int horiz = 0, vert = 0;  // justification
  int colour = 0;         // the drawing colour
  std::string text;       // verbatim
};
const std::vector<DrawnText>& DrawnTexts();
// "text X Y FONT SIZE DIRECTION HJUSTIFY VJUSTIFY COLOUR: TEXT" per text.
std::string DrawnTextLines();

// A text as it stands on the screen now, for a front end that writes chart
// text as text of its own.
struct TextRun {
  int left = 0, top = 0, right = 0, bottom = 0;  // the pixels it covers, inclusive
  bool vertical = false;  // the run goes up the screen
  int colour = 0;         // the drawing colour
  std::string text;       // verbatim
};
// The texts drawn since the screen was last cleared, oldest first, less those
// erased since: a text drawn in the colour of the background takes away every
// earlier one it touches, and one drawn again at the same place the older one.
std::vector<TextRun> TextRuns();

// The framebuffer: one byte per pixel, rows top first (empty before InitGraph).
const std::vector<std::uint8_t>& FrameBuffer();
// The colour a pixel value shows as, 0xRRGGBB (value 0 shows the background).
std::uint32_t ShownColour(int value);

// Writes the screen as a PNG; false when the file cannot be written.
bool WritePng(const std::string& hostPath);
// At a key wait in graphics mode with TALLIMER_SNAPSHOTS=DIR: the next
// numbered PNG in DIR. Returns its file name, or "" when none is written.
std::string SnapshotAtKeyWait();

}  // namespace platform
