// Reading the series the charts plot: histories and indexes behind range
// checks, the pickers that choose them, and the shared window of two series.
#include "charts/series.h"

#include <cmath>
#include <cstdlib>

#include "platform/files.h"
#include "platform/screen.h"
#include "store/file_set.h"
#include "store/record_io.h"
#include "ui/key_press.h"
#include "ui/menu.h"
#include "ui/pickers.h"
#include "ui/report_setup.h"
#include "ui/week_slots.h"

namespace charts {
namespace {

// Series names are cut to this many characters.
constexpr int kNameCapacity = 25;

// A newest week that the ring can be read from: year x 100 + week 0..53.
bool UsableLastWeek(int lastWeek) { return lastWeek >= 0 && lastWeek % 100 <= 53; }

// Index records are numbered from 0 and history records from 1; either way the file is closed
// before a bad link is reported.
bool ReadIndex(int recNo, store::IndexRecord& x) {
  platform::RecordFile f;
  platform::Reset(f, store::FileNames[store::IndexDat], store::RecordSize<store::IndexRecord>);
  bool inFile = recNo >= 0 && recNo < platform::FileSize(f);
  if (inFile) store::ReadRecord(f, recNo, x);
  platform::Close(f);
  if (!inFile) {
    ui::EndForDamage("index.dat", "a link out of range");
    return false;
  }
  if (UsableLastWeek(x.lastWeek)) return true;
  ui::EndForDamage("index.dat", "a wrong week");
  return false;
}

// The substr keeps at most the first four characters.
std::string Year4(int year) { return platform::FormatInt(year, 4).substr(0, 4); }

}  // namespace

void NoDataFor(const std::string& name) {
  ui::SetScheme(4);
  platform::ClrScr();
  platform::WriteAt(19, 10, "No data available for " + name);
  ui::WaitForKey();
}

bool ReadHistory(int rec, store::HistoryRecord& h) {
  platform::RecordFile f;
  platform::Reset(f, store::FileNames[store::StkHisDat], store::RecordSize<store::HistoryRecord>);
  bool inFile = rec >= 1 && rec < platform::FileSize(f);
  if (inFile) store::ReadRecord(f, rec, h);
  platform::Close(f);
  if (!inFile) {
    ui::EndForDamage("stkhis.dat", "a link out of range");
    return false;
  }
  if (UsableLastWeek(h.lastWeek)) return true;
  ui::EndForDamage("stkhis.dat", "a wrong week");
  return false;
}

bool ChooseSeries(int kind, const std::string& title, Series& s) {
  if (kind == 1) {
    int firstLot = 0, historyRec = 0, firstIncome = 0, recNo = 0, groupSize = 0;
    std::string symbol, name;
    ui::PickSecurity(firstLot, historyRec, firstIncome, recNo, groupSize, symbol, name, title);
    if (recNo == 0 && name.empty()) return false;  // a damaged file, already told
    if (historyRec == 0) {
      NoDataFor(name);
      return false;
    }
    store::HistoryRecord h;
    if (!ReadHistory(historyRec, h)) return false;
    s.name = name.substr(0, kNameCapacity);
    // The whole array of closes is copied; the history's other fields are not kept.
    s.close = h.close;
    s.lastWeek = h.lastWeek;
    return true;
  }
  // A recNo that PickIndex leaves at -1 is taken as no index to choose.
  int recNo = -1;
  ui::PickIndex(recNo, title);
  if (recNo == -1) {
    ui::SetScheme(4);
    platform::ClrScr();
    platform::WriteAt(1, 10, "          No market indexes available");
    platform::WriteAt(1, 11, "          Press any key to continue");
    ui::ReadKeyPress();
    return false;
  }
  store::IndexRecord x;
  if (!ReadIndex(recNo, x)) return false;
  s.name = x.name.substr(0, kNameCapacity);
  s.close = x.close;
  s.lastWeek = x.lastWeek;
  return true;
}

bool CommonWindow(int lastA, int lastB, Window& w) {
  // Newest weeks 100 or more apart in year x 100 + week form lie a year or more apart.
  if (std::abs(lastB - lastA) >= 100) {
    ChartMessage(10, 12, "No mathing Data.  Press any key to Continue");
    return false;
  }
  // The older newest week ends the window and the slot after the newer one's newest week starts
  // it; e.g. weeks 20 and 30 of one year give start 31 and end 20, read round the ring.
  if (lastB < lastA) {
    w.end = lastB % 100;
    w.start = lastA % 100 + 1;
    w.year = lastB / 100 + 1900;
  } else {
    w.end = lastA % 100;
    w.start = lastB % 100 + 1;
    w.year = lastA / 100 + 1900;
  }
  // Past week 52 the start wraps to slot 1, and a week-53 end is plotted at 52.
  if (w.start > 52) w.start = 1;
  if (w.end == 53) w.end = 52;
  w.yearText = Year4(w.year);
  w.prevYearText = Year4(w.year - 1);
  return true;
}

void AlignSlots(Series& a, Series& b) {
  Series& older = a.lastWeek <= b.lastWeek ? a : b;
  Series& newer = &older == &a ? b : a;
  auto held = [](int lastWeek) { return lastWeek > 0 && lastWeek % 100 >= 1 && lastWeek % 100 <= 53; };
  // Both newest weeks need a week part of 1..53; otherwise the closes stay where they are.
  if (!held(older.lastWeek) || !held(newer.lastWeek)) return;
  store::WeekArray moved{};
  const int newest = ui::NewestSlot(older.lastWeek);
  for (int j = 1; j <= store::WeekSlots; ++j) {
    int week = ui::WeekBefore(older.lastWeek, (newest - j + store::WeekSlots) % store::WeekSlots);
    int from = ui::SlotOfWeek(newer.lastWeek, week);
    // For each older slot j, ui::WeekBefore gives a week counted from the older newest week and
    // ui::SlotOfWeek its slot in the newer ring; a 0 slot leaves 0, which MatchWeeks skips as no
    // close.
    moved[j] = from ? newer.close[from] : 0;
  }
  newer.close = moved;
}

void ChartMessage(int x, int y, const std::string& text) {
  ui::SetScheme(4);
  platform::ClrScr();
  platform::WriteAt(x, y, text);
  ui::ReadKeyPress();
}

// e.g. 999999989.5 fits, since 999999989 + 10 reaches the limit exactly, while 999999990 does not.
bool PriceFits(double price) { return std::trunc(price) + 10 <= ChartPriceLimit; }

void ShowTooLarge() { ChartMessage(10, 12, "Prices too large to chart.  Press any key to Continue"); }

}  // namespace charts
