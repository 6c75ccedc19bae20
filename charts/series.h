// What the charts read: a security's price history or a market index's
// closes, checked before use, and the window of weeks two series share.
#pragma once
#include <string>

#include "store/records.h"

namespace charts {

// One series of weekly closes, as the relative and correlation charts use it.
struct Series {
  std::string name;        // security or index name, up to 25 characters
  store::WeekArray close{};  // weekly closes by week of year, slots 1..52
  int lastWeek = 0;        // year x 100 + week of the newest close
};

// The weeks two series share: the ring from start to end.
struct Window {
  int start = 1;           // oldest shared slot
  int end = 52;            // newest shared slot, plotted at x = 52
  int year = 0;            // four-digit year of the newest shared week
  std::string yearText;    // year, 4 characters
  std::string prevYearText;  // year - 1, 4 characters
};

// Reads "stkhis.dat" record rec; on a link outside the file or a newest week
// that is no week, shows the damage and returns false.
bool ReadHistory(int rec, store::HistoryRecord& h);
// Picks a security (kind 1) or a market index (kind 2) and loads its
// closes; false after the message that says why none could be had.
bool ChooseSeries(int kind, const std::string& title, Series& s);
// The shared window of two series, a plotted against b; false after "No
// mathing Data" when their newest weeks lie a year or more apart.
bool CommonWindow(int lastA, int lastB, Window& w);
// Puts the newer series' closes into the slots of the older one's ring, so
// that a slot holds the same week in both when only one of them has passed
// a week 53; in years without one every slot stays as it is.
void AlignSlots(Series& a, Series& b);
// "No data available for " and the name, then the key wait.
void NoDataFor(const std::string& name);
// A one-line message on a cleared text screen, then a key.
void ChartMessage(int x, int y, const std::string& text);

// The largest whole part plus 10 of a price the value axis takes: its
// labels and the cursor's read-out (12 characters with cents) stay whole.
constexpr double ChartPriceLimit = 999999999;
// Whether a price fits the range arithmetic of the value axis; when not,
// ShowTooLarge says so.
bool PriceFits(double price);
void ShowTooLarge();

}  // namespace charts
