// The graphics state of the run and the plotting layer every chart draws
// through: set-up at the first use of graphics, three chart panels, three
// world-coordinate windows, drawing in world coordinates and the two axes.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace charts {

// Graphics state, held for the whole run.
struct GraphicsState {
  bool ready = false;         // GraphicsInit has run
  int graphDriver = 0;        // the adapter InitGraph chose
  int graphMode = 0;          // its mode
  int maxX = 0, maxY = 0;     // the last pixel column and row
  int drawColor = 0;          // colour of lines and texts
  int backColor = 0;          // colour pixel value 0 shows as; 0 leaves the adapter's
  std::vector<char> fontImage;  // "LITT.CHR", registered in place, kept to the end
};
extern GraphicsState Graphics;

// A rectangle of the screen that one chart draws in.
struct ChartPanel {
  int x1 = 0, y1 = 0;   // top-left pixel
  int x2 = 0, y2 = 0;   // bottom-right pixel
  std::string title;    // up to 80 characters, on the title bar
  bool titled = false;  // a 9-pixel title bar at the top
};

// The world window mapped onto a panel.
struct ChartScale {
  double xmin = 0, ymin = 0;  // lands on the panel's left and bottom
  double xmax = 1, ymax = 1;  // lands on the panel's right and top
};

constexpr int ChartSlots = 3;
extern std::array<ChartPanel, ChartSlots + 1> Panels;  // 1..3
extern std::array<ChartScale, ChartSlots + 1> Scales;  // 1..3
extern int CurrentPanel;
extern int CurrentScale;

// Start-up: font, adapter, colours and the text colour schemes. Leaves the
// screen in graphics mode; ends the program when either step fails.
void GraphicsInit();
// Into graphics mode with the chosen colours on a cleared screen.
void EnterGraphics();

void SetPanel(int k, int x1, int y1, int x2, int y2);
void SetPanelTitle(int k, std::string_view title);
void SelectPanel(int k);
void PanelTitleOn();
void PanelTitleOff();
void DrawPanel();
void SetScale(int k, double xmin, double ymin, double xmax, double ymax);
void SelectScale(int k);

// Pixel column or row of a world value in the current panel and scale.
int MapX(double x);
int MapY(double y);
void WorldLine(double x1, double y1, double x2, double y2);
// Small-font text starting at the point, centred on it vertically.
void WorldText(double x, double y, double size, std::string_view text);
void WorldRect(double x1, double y1, double x2, double y2, bool fill);

// The time axis under 52 weekly slots at x = 1 (oldest) to 52 (newest).
void DrawWeekAxis(double axisY, double lowY, const std::string& prevYearText, const std::string& yearText,
                  int lastWeek);
// The value axis at x = 0; top is one more than a multiple of ten.
void DrawPriceAxis(double bottom, double top);
// A value axis label in 4 characters, right-aligned: the number itself when
// it fits, else rounded to thousands, millions, ... ("44K", "1.2M").
std::string AxisLabel(double value);

}  // namespace charts
