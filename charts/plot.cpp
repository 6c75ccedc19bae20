// Graphics set-up and the plotting layer: world coordinates mapped onto the
// chart panels, and the week and value axes the charts share.
#include "charts/plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/command_line.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/graphics_files.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "ui/key_press.h"
#include "ui/menu.h"

namespace charts {

// Set up once by GraphicsInit and read by every chart; ready tells ChartsMenu whether start-up has
// already run.
GraphicsState Graphics;
// Index 0 of Panels and Scales is never used, because Slot maps every panel or scale number into
// 1..3.
std::array<ChartPanel, ChartSlots + 1> Panels;
std::array<ChartScale, ChartSlots + 1> Scales;
int CurrentPanel = 1;
int CurrentScale = 1;

namespace {

constexpr int kTitleBar = 9;
constexpr size_t kTitleCapacity = 80;

// Nearest integer, halves away from zero, kept inside 16 bits so that a
// value far outside the window still gives a pixel position.
int Nearest(double v) {
  // NaN compares unequal to itself, so a NaN coordinate becomes pixel 0 rather than reaching the
  // conversion.
  if (!(v == v)) return 0;
  return static_cast<int>(std::clamp(std::round(v), -32768.0, 32767.0));
}

// Out-of-range numbers are not rejected: 0 or -5 gives slot 1, and 7 gives slot 3.
int Slot(int k) { return std::clamp(k, 1, ChartSlots); }

void LoadFont() {
  const char* name = "LITT.CHR";
  std::string path = platform::FindDataFile(name);
  if (path.empty()) platform::IoFail(platform::ioerr::FileNotFound, name);
  // The font is registered in place from fontImage, so the vector must not be resized or freed
  // after this.
  if (!platform::ReadWholeFile(path, Graphics.fontImage)) platform::IoFail(platform::ioerr::ReadPastEnd, name);
  int r = platform::RegisterFont(Graphics.fontImage.data(), static_cast<long>(Graphics.fontImage.size()));
  if (r < 0) {
    int e = platform::GraphResult();
    // A negative GraphResult is the more specific error; otherwise the negative code from
    // RegisterFont is reported.
    std::string message = "ERROR REGISTERING FONT: " + platform::GraphErrorMsg(e < 0 ? e : r);
    platform::WriteLn(message);
    // The terminal wipes its screen on the way out, so the words must outlive it.
    platform::Shutdown();
    std::fprintf(stderr, "%s: %s (%s)\n", platform::cli::CommandName, message.c_str(), path.c_str());
    platform::Exit(1);
  }
}

}  // namespace

void GraphicsInit() {
  LoadFont();
  // Detect lets InitGraph pick the adapter; it writes the chosen driver and mode back into
  // Graphics, where EnterGraphics later reuses graphMode.
  Graphics.graphDriver = platform::Detect;
  platform::InitGraph(Graphics.graphDriver, Graphics.graphMode, "");
  int e = platform::GraphResult();
  // A negative result means no usable graphics: the code is shown on the text screen, a key is
  // awaited and the run ends with status 1.
  if (e < 0) {
    platform::WriteAt(20, 12, "Unable to initialize your graphics card");
    platform::WriteAt(20, 13, "See System Requirements in User's Manual");
    platform::WriteAt(20, 15, "Graphics Error Code = " + std::to_string(e));
    ui::ReadKeyPress();
    platform::Exit(1);
  }
  Graphics.maxX = platform::GetMaxX();
  Graphics.maxY = platform::GetMaxY();
  ui::Schemes[3].foreground = 10;
  ui::Schemes[1].foreground = 3;
  ui::Schemes[4].foreground = 14;
  ui::Schemes[2].background = 3;
  int c = platform::GetMaxColor();
  // A two-colour adapter gets background 0 and drawing colour 1 with no colour calls; otherwise
  // the background is colour 1 and lines use the highest colour.
  if (c == 1) {
    Graphics.backColor = 0;
    Graphics.drawColor = 1;
  } else {
    Graphics.backColor = 1;
    Graphics.drawColor = c;
    platform::SetColor(Graphics.drawColor);
    platform::SetBkColor(Graphics.backColor);
  }
  Graphics.ready = true;
}

void EnterGraphics() {
  platform::SetGraphMode(Graphics.graphMode);
  platform::SetColor(Graphics.drawColor);
  // A background of 0 keeps the adapter's own, as GraphicsInit does on two-colour adapters.
  if (Graphics.backColor != 0) platform::SetBkColor(Graphics.backColor);
}

void SetPanel(int k, int x1, int y1, int x2, int y2) {
  ChartPanel& p = Panels[Slot(k)];
  p.x1 = x1;
  p.y1 = y1;
  p.x2 = x2;
  p.y2 = y2;
}

void SetPanelTitle(int k, std::string_view title) { Panels[Slot(k)].title = title.substr(0, kTitleCapacity); }
void SelectPanel(int k) { CurrentPanel = Slot(k); }
// Both switches act on the current panel, so SelectPanel must come first.
void PanelTitleOn() { Panels[CurrentPanel].titled = true; }
void PanelTitleOff() { Panels[CurrentPanel].titled = false; }

void DrawPanel() {
  const ChartPanel& p = Panels[CurrentPanel];
  // A titled panel is two boxes: a 9-pixel bar from y1 and the body below it. The title is centred
  // on the screen's middle column, not the panel's.
  if (p.titled) {
    platform::Rectangle(p.x1, p.y1, p.x2, p.y1 + kTitleBar);
    platform::Rectangle(p.x1, p.y1 + kTitleBar, p.x2, p.y2);
    platform::SetTextStyle(platform::DefaultFont, platform::HorizDir, 1);
    platform::SetTextJustify(platform::CenterText, platform::CenterText);
    platform::OutTextXY(platform::GetMaxX() / 2, p.y1 + 5, p.title);
  } else {
    platform::Rectangle(p.x1, p.y1, p.x2, p.y2);
  }
}

void SetScale(int k, double xmin, double ymin, double xmax, double ymax) {
  Scales[Slot(k)] = ChartScale{xmin, ymin, xmax, ymax};
}

void SelectScale(int k) { CurrentScale = Slot(k); }

int MapX(double x) {
  const ChartPanel& p = Panels[CurrentPanel];
  const ChartScale& s = Scales[CurrentScale];
  // Pixels per world unit across the panel, so xmin lands on x1 and xmax on x2; e.g. panel 0..639
  // with scale -3..53 gives 639/56 = 11.41, and x = 0 lands on column 34.
  double f = (p.x2 - p.x1) / (s.xmax - s.xmin);
  return p.x1 + Nearest((x - s.xmin) * f);
}

int MapY(double y) {
  const ChartPanel& p = Panels[CurrentPanel];
  const ChartScale& s = Scales[CurrentScale];
  int t = p.titled ? kTitleBar : 0;
  // rows is negative, so larger values rise up the screen and ymax lands on y1 plus the title bar;
  // e.g. a titled panel on rows 0..359 gives rows = 9 - 360 = -351, ymax on row 9 and ymin on row
  // 360.
  int rows = p.titled ? (p.y1 + kTitleBar) - (p.y2 + 1) : p.y1 - p.y2 + 1;
  double f = rows / (s.ymax - s.ymin);
  return p.y1 + t + Nearest((y - s.ymax) * f);
}

void WorldLine(double x1, double y1, double x2, double y2) { platform::Line(MapX(x1), MapY(y1), MapX(x2), MapY(y2)); }

void WorldText(double x, double y, double size, std::string_view text) {
  platform::SetTextStyle(platform::SmallFont, platform::HorizDir, Nearest(size));
  platform::SetTextJustify(platform::LeftText, platform::CenterText);
  platform::OutTextXY(MapX(x), MapY(y), text);
}

void WorldRect(double x1, double y1, double x2, double y2, bool fill) {
  int px1 = MapX(x1), py1 = MapY(y1), px2 = MapX(x2), py2 = MapY(y2);
  platform::Rectangle(px1, py1, px2, py2);
  // The fill starts at the centre and takes the current colour, the one the rectangle was just
  // drawn in, as its border.
  if (fill) platform::FloodFill((px1 + px2) / 2, (py1 + py2) / 2, platform::GetColor());
}

void DrawWeekAxis(double axisY, double lowY, const std::string& prevYearText, const std::string& yearText,
                  int lastWeek) {
  static constexpr const char* kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // r is the gap from the axis down to lowY; ticks, month names and year names sit one third, one
  // fifth and seven tenths of the way down.
  double r = axisY - lowY;
  double tickY = axisY - 0.333 * r, monthY = axisY - 0.2 * r, yearY = axisY - 0.7 * r;
  WorldLine(0, axisY, 53, axisY);
  // x is where January of the newest year falls, e.g. lastWeek 20 puts the year change at 32, the
  // previous year's name at 16 and the newest year's at 42.
  double x = 52 - lastWeek;
  if (x < 0) x = 0;
  if (lastWeek >= 52) {
    WorldText(25, yearY, 4, yearText);
  } else {
    WorldText(x / 2, yearY, 4, prevYearText);
    WorldText((52 - x) / 2 + x, yearY, 4, yearText);
    WorldLine(x, axisY, x, lowY);
  }
  for (int m = 0; m < 12; ++m) {
    WorldLine(x, axisY, x, tickY);
    // Each month starts days/7 weeks after the last and wraps past 52; e.g. from x = 32, May
    // starts at 49.14 and June wraps to 1.57. A name that would pass 51.8 is drawn at 0.
    WorldText(x + 1.5 < 51.8 ? x + 1.5 : 0, monthY, 4, kMonths[m]);
    x += kDays[m] / 7.0;
    if (x > 52) x -= 52;
  }
}

void DrawPriceAxis(double bottom, double top) {
  WorldLine(0, bottom, 0, top);
  // top - bottom - 1 splits into ten ticks because top is one above a multiple of ten; e.g. bottom
  // 20 and top 61 give step 4, ticks at 20..60 and labels at 20, 28, .. 60.
  double step = (top - bottom - 1) / 10;
  for (int k = 0; k <= 10; ++k) {
    double y = k * step + bottom;
    WorldLine(-0.2, y, 0, y);
  }
  for (int k = 0; k <= 5; ++k) {
    double y = 2 * step * k + bottom;
    WorldText(-2.5, y, 4, AxisLabel(y));
  }
}

std::string AxisLabel(double value) {
  std::string plain = platform::FormatReal(value, 4, 0);
  // e.g. 44000 tries 44.0K, too long, then 44K, padded to four characters; 999999 fails both
  // thousands forms and becomes 1.0M.
  if (plain.size() <= 4) return plain;
  // Thousands, millions, billions, trillions: the first that fits, with a
  // decimal when it fits too; rounded, never cut.
  static constexpr struct {
    double unit;
    char suffix;
  } kUnits[] = {{1e3, 'K'}, {1e6, 'M'}, {1e9, 'B'}, {1e12, 'T'}};
  for (const auto& u : kUnits) {
    for (int decimals : {1, 0}) {
      std::string text = platform::FormatReal(value / u.unit, 0, decimals) + u.suffix;
      if (text.size() <= 4) return std::string(4 - text.size(), ' ') + text;
    }
  }
  return "****";  // beyond any price the charts accept
}

}  // namespace charts
