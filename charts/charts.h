// The analysis charts: the charts menu of the main menu and the chart
// screens it runs, all reading the weekly histories and drawing in graphics
// mode through the plotting layer.
#pragma once
#include <array>
#include <string>

#include "store/records.h"

namespace charts {

void ChartsMenu();
void PriceVolumeChart();
// kind 1 security against index, 2 security against security, 3 index against index.
void RelativePerformanceChart(int kind);
// kind 1 security against index, 2 index against index.
void CorrelationChart(int kind);

// The price/volume screen's parts, also run on their own by the tests.
int FunctionKeyMenu(const std::string* labels, int n);
void MovingAverage(int s, const store::HistoryRecord& h);
void ValueCursor(int k, double top, double bottom);

// Price range of the value axis from the smallest low and largest high.
struct PriceRange {
  double bottom = 0;  // axis bottom, a multiple of ten or 0
  double top = 0;     // one more than a multiple of ten, or 11
  double pad = 0;     // bottom of the window, a tenth of the range lower
};
PriceRange PriceRangeOf(double minLow, double maxHigh);
double VolumeTop(double maxVol);

// Slots of the ring in time order, 1..n used.
using WeekList = std::array<int, store::WeekSlots + 1>;
// The slots from start round to end (both included) where both closes are
// above 0; their count. An end the ring never reaches gives none.
int MatchWeeks(int start, int end, const store::WeekArray& a, const store::WeekArray& b, WeekList& slots);
// One week's gain of a over b: falling behind by a factor f counts -(f - 1)
// as getting ahead by f counts f - 1.
double RelativeGain(double aFrom, double aTo, double bFrom, double bTo);

}  // namespace charts
