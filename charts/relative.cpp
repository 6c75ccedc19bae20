// The relative performance charts: the running relative gain of one series
// over another, week by week over the weeks both hold, in a band from -1 to
// +1 that a line leaving at one edge re-enters at the other.
#include "charts/charts.h"
#include "charts/plot.h"
#include "charts/series.h"
#include "platform/graphics.h"
#include "ui/key_press.h"

namespace charts {

int MatchWeeks(int start, int end, const store::WeekArray& a, const store::WeekArray& b, WeekList& slots) {
  int n = 0;
  int i = start - 1;
  // An end outside the ring is never reached: one pass of the ring, and no weeks.
  for (int looked = 0; looked < store::WeekSlots; ++looked) {
    if (++i > store::WeekSlots) i = 1;
    if (a[i] > 0 && b[i] > 0) slots[++n] = i;
    if (i == end) return n;
  }
  return 0;
}

double RelativeGain(double aFrom, double aTo, double bFrom, double bTo) {
  double rB = bTo / bFrom, rA = aTo / aFrom;
  double g = rA / rB - 1;
  return g < 0 ? -(rB / rA - 1) : g;
}

void RelativePerformanceChart(int kind) {
  Series a, b;
  if (!ChooseSeries(kind == 3 ? 2 : 1, kind == 3 ? "Plot Index" : "Plot Security", a)) return;
  if (!ChooseSeries(kind == 2 ? 1 : 2, kind == 2 ? "Versus Security" : "Versus Index", b)) return;
  Window w;
  if (!CommonWindow(a.lastWeek, b.lastWeek, w)) return;
  AlignSlots(a, b);
  WeekList slots{};
  int n = MatchWeeks(w.start, w.end, a.close, b.close, slots);
  if (n < 2) return ChartMessage(10, 12, "Insufficient matching data.  Press any key to Continue");

  EnterGraphics();
  SetPanel(1, 0, 0, Graphics.maxX, Graphics.maxY);
  SetPanelTitle(1, a.name + " vs " + b.name);
  SetScale(1, -3, -1.2, 53, 1);
  SelectScale(1);
  SelectPanel(1);
  PanelTitleOn();
  DrawPanel();
  DrawWeekAxis(-1, -1.2, w.prevYearText, w.yearText, w.end);
  WorldLine(0, -1, 0, 1);
  WorldText(-2, 0.5, 4, "+");
  WorldText(-2, -0.5, 4, "-");
  platform::SetLineStyle(platform::DashedLn, 0, platform::NormWidth);
  WorldLine(0, 0, 53, 0);
  platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);

  double prev = 0;
  for (int k = 1; k < n; ++k) {
    int s = slots[k], t = slots[k + 1];
    double g = RelativeGain(a.close[s], a.close[t], b.close[s], b.close[t]);
    double x1 = s - w.end, x2 = t - w.end;
    if (x1 < 1) x1 += 52;
    if (x2 < 1) x2 += 52;
    double cum = prev + g;
    if (cum >= -1 && cum <= 1) {
      WorldLine(x1, prev, x2, cum);
    } else if (cum > 1) {
      cum -= 2;
      double xm = (1 - prev) / g + x1;
      WorldLine(x1, prev, xm, 1);
      WorldLine(xm, -1, x2, cum);
    } else if (cum < -1) {
      cum += 2;
      double xm = (-1 - prev) / g + x1;
      WorldLine(x1, prev, xm, -1);
      WorldLine(xm, 1, x2, cum);
    }
    prev = cum;
  }
  ui::ReadKeyPress();
  platform::RestoreCrtMode();
}

}  // namespace charts
