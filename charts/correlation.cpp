// The correlation chart: the least-squares line that predicts a security's
// or an index's closes from an index's over the weeks both hold, shown as a
// scatter with the line, its equation and R squared, then week by week
// against the actual closes with a band of one standard error.
#include <cmath>
#include <cstdint>

#include "charts/charts.h"
#include "charts/plot.h"
#include "charts/series.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "ui/key_press.h"
#include "ui/menu.h"

namespace charts {
namespace {

// One week both series hold.
struct Point {
  int p = 0;       // plot position, the last common week at 52
  double x = 0;    // the index's close
  double y = 0;    // the explained series' close
};

// The fitted line and what the screens draw from it.
struct Fit {
  double b = 0, a = 0;     // slope and intercept
  double rSquared = 0;     // coefficient of determination, per cent
  double sd = 0;           // standard error of the estimate
};

void GuardMessage(const std::string& line1, const std::string& line2) {
  ui::SetScheme(4);
  platform::ClrScr();
  platform::GotoXY(1, 12);
  platform::WriteLn(line1);
  if (!line2.empty()) platform::Write(line2);
  ui::ReadKeyPress();
}

void ZeroCorrelation() {
  GuardMessage("          Correlation for this data is ZERO and cannot be plotted.",
               "                         Press a key to continue");
}

void Band(const Point* pts, int n, const Fit& f, double shift) {
  for (int k = 2; k <= n; ++k)
    WorldLine(pts[k - 1].p, f.b * pts[k - 1].x + f.a + shift, pts[k].p, f.b * pts[k].x + f.a + shift);
}

// Axis bounds as the price chart makes them, with sd taken off or
// added a second time as the second screen has always done.
void SecondRange(double minY, double maxY, double sd, double& lo, double& hi, double& pad) {
  lo = std::trunc(minY - sd) - 1;
  std::int64_t t = static_cast<std::int64_t>(std::trunc(lo - sd)) + 9;
  lo = lo < 10 ? 0 : static_cast<double>(t - (t % 10) - 10);
  hi = std::trunc(maxY + sd) + 1;
  t = static_cast<std::int64_t>(std::trunc(hi + sd)) + 9;
  hi = hi < 10 ? 11 : static_cast<double>(t - (t % 10) + 1);
  pad = lo - (hi - lo) * 0.1;
}

}  // namespace

void CorrelationChart(int kind) {
  Series ys, xs;
  if (!ChooseSeries(kind, kind == 1 ? "Plot Security" : "Plot Index ", ys)) return;
  if (!ChooseSeries(2, "Versus Index", xs)) return;
  Window w;
  if (!CommonWindow(ys.lastWeek, xs.lastWeek, w)) return;
  AlignSlots(ys, xs);

  WeekList slots{};
  int n = MatchWeeks(w.start, w.end, ys.close, xs.close, slots);
  Point pts[store::WeekSlots + 1];
  double sx = 0, sy = 0, sxy = 0, sxx = 0, syy = 0;
  double minX = HUGE_VAL, maxX = 0, minY = HUGE_VAL, maxY = 0;  // any close lies below the minima
  for (int k = 1; k <= n; ++k) {
    int i = slots[k];
    Point& q = pts[k];
    q.p = i - w.end < 1 ? i - w.end + 52 : i - w.end;
    q.x = xs.close[i];
    q.y = ys.close[i];
    sx += q.x, sy += q.y, sxy += q.x * q.y, sxx += q.x * q.x, syy += q.y * q.y;
    minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
  }
  if (n < 3)
    return GuardMessage("Minimum of 3 data points required for correlation.  Press any key to Continue", "");
  double varX = n * sxx - sx * sx, varY = n * syy - sy * sy, cov = n * sxy - sx * sy;
  // Equal values can leave rounding dust instead of an exact zero, and sums
  // of the largest storable values overflow.
  if (!(varX > 0) || !(varY > 0) || cov == 0 || !std::isfinite(varX * varY) || !std::isfinite(cov) ||
      !(maxX > minX) || !(maxY > minY))
    return ZeroCorrelation();

  Fit f;
  f.b = cov / varX;
  f.a = sy / n - (f.b * sx) / n;
  double r = cov / std::sqrt(varX * varY);
  f.rSquared = 100 * r * r;
  double ss = 0;
  for (int k = 1; k <= n; ++k) ss += std::pow(pts[k].y - (f.b * pts[k].x + f.a), 2);
  f.sd = std::sqrt(ss / (n - 2));
  double actualMaxY = maxY;
  if (!PriceFits(actualMaxY + 2 * f.sd + 1)) return ShowTooLarge();

  if (maxX / minX > maxY / minY) maxY = minY * maxX / minX;
  else maxX = minX * maxY / minY;
  double x1 = minX, y1 = f.b * minX + f.a, x2 = maxX, y2 = f.b * maxX + f.a;
  if (y1 < minY) y1 = minY, x1 = (minY - f.a) / f.b;
  if (y2 > maxY) y2 = maxY, x2 = (maxY - f.a) / f.b;

  int maxXPixel = Graphics.maxX, maxYPixel = Graphics.maxY;
  EnterGraphics();
  SetPanel(1, 0, 0, maxXPixel, maxYPixel);
  SetPanelTitle(1, ys.name + " vs " + xs.name);
  double spanX = maxX - minX, spanY = maxY - minY;
  SetScale(1, minX - 0.05 * spanX, minY - 0.06 * spanY, maxX + 0.02 * spanX, maxY + 0.12 * spanY);
  SelectScale(1);
  SelectPanel(1);
  PanelTitleOn();
  DrawPanel();
  platform::SetTextStyle(platform::SmallFont, platform::HorizDir, 4);
  platform::SetTextJustify(platform::LeftText, platform::CenterText);
  std::string equation = ys.name + " = " + platform::FormatReal(f.b, 7, 3) + " * " + xs.name + "+ " +
                         platform::FormatReal(f.a, 7, 2);
  int ex = MapX(minX), ey = MapY(maxY) - 15;
  platform::OutTextXY(ex, ey, equation.substr(0, 80));
  platform::OutTextXY(ex, ey + 8, "Correlation =" + platform::FormatReal(f.rSquared, 5, 1) + "%");
  platform::SetTextStyle(platform::SmallFont, platform::VertDir, 4);
  platform::SetTextJustify(platform::CenterText, platform::CenterText);
  platform::OutTextXY(16, maxYPixel / 2, ys.name);
  platform::SetTextStyle(platform::SmallFont, platform::HorizDir, 4);
  platform::OutTextXY(maxXPixel / 2, maxYPixel - 6, xs.name);
  for (int k = 1; k <= n; ++k) platform::OutTextXY(MapX(pts[k].x), MapY(pts[k].y), "+");
  WorldLine(minX, minY, maxX, maxY);
  WorldLine(minX, minY, maxX, minY);
  WorldLine(minX, minY, minX, maxY);
  WorldLine(minX, maxY, maxX, maxY);
  WorldLine(maxX, maxY, maxX, minY);
  platform::SetLineStyle(platform::DashedLn, 0, platform::NormWidth);
  WorldLine(x1, y1, x2, y2);
  platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);
  ui::ReadKeyPress();

  double lo, hi, pad;
  SecondRange(minY, actualMaxY, f.sd, lo, hi, pad);
  platform::ClearDevice();
  SetPanel(2, 0, 0, maxXPixel, maxYPixel);
  SetPanelTitle(2, ys.name);
  SetScale(2, -3, pad, 53, hi);
  SelectScale(2);
  SelectPanel(2);
  PanelTitleOn();
  DrawPanel();
  DrawWeekAxis(lo, pad, w.prevYearText, w.yearText, w.end);
  DrawPriceAxis(lo, hi);
  platform::SetTextJustify(platform::CenterText, platform::CenterText);
  for (int k = 1; k <= n; ++k) platform::OutTextXY(MapX(pts[k].p), MapY(pts[k].y), "+");
  Band(pts, n, f, 0);
  platform::SetLineStyle(platform::CenterLn, 0, platform::NormWidth);
  Band(pts, n, f, f.sd);
  Band(pts, n, f, -f.sd);
  platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);
  double ly = hi - (hi - pad) * 0.025;
  WorldText(0.5, ly, 4, "+ Actual Price");
  WorldLine(9, ly, 11, ly);
  WorldText(11.5, ly, 4, "Predicted Price");
  platform::SetLineStyle(platform::CenterLn, 0, platform::NormWidth);
  WorldLine(21, ly, 23, ly);
  platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);
  WorldText(23.5, ly, 4, "+/- 1 Standard Deviation");
  ui::ReadKeyPress();
  platform::RestoreCrtMode();
}

}  // namespace charts
