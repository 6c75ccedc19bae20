// The price/volume chart: weekly high-low bars with close ticks over a
// volume histogram, and its commands: a moving average of the closes and
// the price and volume read-out cursors.
#include <cmath>
#include <cstdint>
#include <vector>

#include "charts/charts.h"
#include "charts/plot.h"
#include "charts/series.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "ui/key_press.h"
#include "ui/menu.h"
#include "ui/pickers.h"

namespace charts {
namespace {

constexpr double kNoData = 0.001;  // a slot at or below this holds no week

// The slot after slot, round the ring.
int NextSlot(int slot) { return slot >= store::WeekSlots ? 1 : slot + 1; }

// Draws text in the background colour, which hides it, and keeps the drawing colour.
void EraseText(int x, int y, const std::string& text) {
  int colour = platform::GetColor();
  platform::SetColor(platform::GetBkColor());
  platform::OutTextXY(x, y, text);
  platform::SetColor(colour);
}

// Bottom-left anchoring puts text drawn at y = maxY on the screen's last row, where key labels,
// prompts and read-outs go.
void BottomLineStyle() {
  platform::SetTextStyle(platform::DefaultFont, platform::HorizDir, 1);
  platform::SetTextJustify(platform::LeftText, platform::BottomText);
}

// A whole number of weeks: digits with an optional sign, and above 0.
bool ParseWeeks(const std::string& text, int& n) {
  // text must not be empty; its one caller always supplies at least one key. "+5" gives 5, while
  // "+", "0", "-3" and "1x" all fail.
  size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (i == text.size()) return false;
  int v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
  }
  n = text[0] == '-' ? -v : v;
  return n > 0;
}

void DrawPriceBars(int s, const store::HistoryRecord& h) {
  int slot = s;
  // The walk starts at slot s, the oldest week, so x runs from the oldest week at 1 to the newest
  // at 52; weeks without a close leave a gap.
  for (int x = 1; x <= store::WeekSlots; ++x, slot = NextSlot(slot)) {
    if (h.close[slot] <= kNoData) continue;
    WorldLine(x, h.low[slot], x, h.high[slot]);
    WorldLine(x - 0.3, h.close[slot], x + 0.3, h.close[slot]);
  }
}

void DrawVolumeBars(int s, const store::HistoryRecord& h) {
  int slot = s;
  for (int x = 1; x <= store::WeekSlots; ++x, slot = NextSlot(slot))
    if (h.volume[slot] > kNoData) WorldRect(x - 0.5, h.volume[slot], x + 0.5, 0, true);
}

}  // namespace

PriceRange PriceRangeOf(double minLow, double maxHigh) {
  PriceRange r;
  // e.g. minLow 23.7 and maxHigh 57.2: bottom 22 rounds down to 20, top 58 rounds up to 61, and
  // pad = 20 - 4.1 = 15.9 leaves room under the bars for the week axis.
  minLow = std::trunc(minLow) - 1;
  std::int64_t t = static_cast<std::int64_t>(minLow) + 9;
  // Below 10 the bottom is simply 0, so a negative minLow never reaches the remainder.
  r.bottom = minLow < 10 ? 0 : static_cast<double>(t - (t % 10) - 10);
  maxHigh = std::trunc(maxHigh) + 1;
  t = static_cast<std::int64_t>(maxHigh) + 9;
  r.top = maxHigh < 10 ? 11 : static_cast<double>(t - (t % 10) + 1);
  r.pad = r.bottom - (r.top - r.bottom) * 0.1;
  return r;
}

double VolumeTop(double maxVol) {
  // 20% headroom over the tallest bar, and at least 1, so an all-zero volume still gives the panel
  // a height.
  double top = std::trunc(maxVol * 1.2);
  return top < 1 ? 1 : top;
}

void PriceVolumeChart() {
  int firstLot = 0, historyRec = 0, firstIncome = 0, recNo = 0, groupSize = 0;
  std::string symbol, name;
  ui::PickSecurity(firstLot, historyRec, firstIncome, recNo, groupSize, symbol, name, "Select Security To Chart");
  if (recNo == 0 && name.empty()) return;  // a damaged file, already told
  if (historyRec == 0) return NoDataFor(name);
  store::HistoryRecord h;
  if (!ReadHistory(historyRec, h)) return;

  // No low yet: any stored price is below it.
  double minLow = HUGE_VAL, maxHigh = 0, maxVol = 0;
  for (int i = 1; i <= store::WeekSlots; ++i) {
    if (h.low[i] > kNoData && h.low[i] < minLow) minLow = h.low[i];
    if (h.high[i] > maxHigh) maxHigh = h.high[i];
    if (h.volume[i] > maxVol) maxVol = h.volume[i];
  }
  // Highs without a single low are no more chartable than no highs at all.
  if (maxHigh == 0 || minLow == HUGE_VAL) {
    platform::WriteAt(15, 10, "History record is empty.  Press a key to continue.");
    ui::ReadKeyPress();
    return;
  }
  if (!PriceFits(maxHigh) || !PriceFits(minLow)) return ShowTooLarge();
  PriceRange range = PriceRangeOf(minLow, maxHigh);
  double volTop = VolumeTop(maxVol);
  // lastWeek is year x 100 + week, so a value ending in 20 gives w = 20 and s = 21, the oldest
  // slot; weeks 52 and 53 make slot 1 the oldest.
  int year = h.lastWeek / 100 + 1900;
  int w = h.lastWeek % 100;
  int s = w + 1 > store::WeekSlots ? 1 : w + 1;

  EnterGraphics();
  int maxX = Graphics.maxX, maxY = Graphics.maxY;
  // The price panel takes the top three quarters, volume the next fifth, and the last twentieth
  // stays free for the bottom line; x from -3 leaves room for value labels at -2.5.
  SetPanel(1, 0, 0, maxX, static_cast<int>(maxY * 0.75));
  SetPanelTitle(1, symbol + " " + name);
  SetScale(1, -3, range.pad, 53, range.top);
  SetPanel(2, 0, static_cast<int>(maxY * 0.75), maxX, static_cast<int>(maxY * 0.95));
  SetScale(2, -3, 0, 53, volTop);

  SelectScale(1);
  SelectPanel(1);
  PanelTitleOn();
  DrawPanel();
  DrawWeekAxis(range.bottom, range.pad, platform::FormatInt(year - 1, 4).substr(0, 4),
               platform::FormatInt(year, 4).substr(0, 4), w);
  DrawPriceAxis(range.bottom, range.top);
  DrawPriceBars(s, h);

  SelectScale(2);
  SelectPanel(2);
  PanelTitleOff();
  DrawPanel();
  WorldLine(0, 0, 0, volTop);
  DrawVolumeBars(s, h);

  static const std::string kLabels[4] = {"F1->Moving Average", "F2->Price Cursor  ", "F3->Volume Cursor ",
                                         "F4->Charts Menu   "};
  for (;;) {
    // Any result other than 1..3, which with four labels is F4, leaves the chart and returns to
    // text mode.
    switch (FunctionKeyMenu(kLabels, 4)) {
      case 1: MovingAverage(s, h); break;
      case 2: ValueCursor(1, range.top, range.bottom); break;
      case 3: ValueCursor(2, volTop, 0); break;
      default:
        platform::RestoreCrtMode();
        return;
    }
  }
}

int FunctionKeyMenu(const std::string* labels, int n) {
  BottomLineStyle();
  int maxX = platform::GetMaxX(), maxY = platform::GetMaxY();
  // Labels share the last row in equal widths, e.g. 639 / 4 = 159 pixels each for four labels.
  for (int k = 1; k <= n; ++k) platform::OutTextXY((k - 1) * (maxX / n), maxY, labels[k - 1]);
  int choice = 0;
  while (choice == 0) {
    unsigned char key = platform::ReadKey();
    // Only extended keys count: a 0 byte is followed by the scan code, and F1..Fn map to 1..n; any
    // other key beeps and the wait goes on.
    int f = key == 0 ? platform::ReadKey() - platform::key::F1 + 1 : 0;
    if (f >= 1 && f <= n) choice = f;
    else ui::Beep();
  }
  for (int k = 1; k <= n; ++k) EraseText((k - 1) * (maxX / n), maxY, labels[k - 1]);
  return choice;
}

void MovingAverage(int s, const store::HistoryRecord& h) {
  const std::string prompt = "Enter Number of Weeks for Moving Average";
  int maxY = platform::GetMaxY();
  BottomLineStyle();
  platform::OutTextXY(0, maxY, prompt);
  int entryX = platform::TextWidth(prompt + " ");
  int n = 0;
  std::string text;
  for (;;) {
    platform::MoveTo(entryX, maxY);
    // The first key is always kept and a second is added unless it is Enter, so at most two
    // characters, 1..99 weeks, are taken; a bad entry is erased and asked for again.
    text = std::string(1, static_cast<char>(ui::ReadKeyPress()));
    platform::OutText(text);
    unsigned char second = ui::ReadKeyPress();
    if (second != platform::key::Enter) {
      text += static_cast<char>(second);
      platform::OutText(text.substr(1));
    }
    if (ParseWeeks(text, n)) break;
    EraseText(entryX, maxY, text);
  }
  EraseText(0, maxY, prompt + " " + text);

  SelectScale(1);
  SelectPanel(1);
  platform::SetLineStyle(platform::CenterLn, 0, platform::NormWidth);
  std::vector<double> kept(store::WeekSlots + 1);
  int count = 0;
  double sum = 0, px = 0;
  int slot = s;
  // count numbers the weeks with a close and kept holds them by that number; past the first n,
  // each week drops kept[count - n] from the sum and adds its own. E.g. n = 3 with closes 10, 11,
  // 12, 13 draws (3, 11) to (4, 12).
  for (int x = 1; x <= store::WeekSlots; ++x, slot = NextSlot(slot)) {
    double close = h.close[slot];
    if (close <= kNoData) continue;
    ++count;
    // The line starts at the week of the n-th close; with fewer than n weeks nothing is drawn.
    if (count <= n) {
      sum += close;
      px = x;
    } else {
      double prev = sum / n;
      sum = n * prev - kept[count - n] + close;
      WorldLine(px, prev, x, sum / n);
      px = x;
    }
    kept[count] = close;
  }
  platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);
}

void ValueCursor(int k, double top, double bottom) {
  const std::string prompt = "Press F4 When Done    Value=";
  int maxY = platform::GetMaxY();
  BottomLineStyle();
  platform::OutTextXY(0, maxY, prompt);
  int w = platform::TextWidth(prompt);
  SelectScale(k);
  SelectPanel(k);
  int yBottom = MapY(bottom), yTop = MapY(top), xLeft = MapX(0), xRight = MapX(52.5);
  // Value per pixel row between the axis ends; e.g. a range of 41 across 164 rows gives 0.25 per
  // row.
  double step = (top - bottom) / (yBottom > yTop ? yBottom - yTop : 1);
  double value = (top - bottom) / 2 + bottom;
  int y = MapY(value);
  std::string half = " +/-" + platform::FormatReal(step / 2, 10, 2);
  platform::OutTextXY(w + platform::TextWidth(std::string(12, ' ')), maxY, half);

  // The two rows under the cursor line are saved before it is drawn and put back before each move,
  // so the bars beneath reappear.
  std::vector<std::uint8_t> strip(platform::ImageSize(xLeft, y, xRight, y + 1));
  platform::GetImage(xLeft, y, xRight, y + 1, strip.data());
  platform::Line(xLeft, y, xRight, y);
  std::string valueText;
  for (;;) {
    valueText = platform::FormatReal(value, 12, 2);
    platform::OutTextXY(w, maxY, valueText);
    unsigned char key;
    // Ordinary keys are dropped silently; only an extended key's scan code is looked at.
    do key = platform::ReadKey();
    while (key != 0);
    unsigned char scan = platform::ReadKey();
    EraseText(w, maxY, valueText);
    if (scan == platform::key::F1 + 3) break;
    // Up moves one row up the screen and raises the value by step, Down the reverse; other keys,
    // or a move past either axis end, beep.
    int move = scan == platform::key::Up ? -1 : scan == platform::key::Down ? 1 : 0;
    if (move == 0 || y + move < yTop || y + move > yBottom) {
      ui::Beep();
      continue;
    }
    platform::PutImage(xLeft, y, strip.data(), platform::NormalPut);
    y += move;
    value -= move * step;
    platform::GetImage(xLeft, y, xRight, y + 1, strip.data());
    platform::Line(xLeft, y, xRight, y);
  }
  // Restores the strip and clears the whole bottom line: prompt, value and +/- text.
  platform::PutImage(xLeft, y, strip.data(), platform::NormalPut);
  EraseText(0, maxY, prompt + valueText + half);
}

}  // namespace charts
