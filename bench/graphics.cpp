// What a full chart costs: panels, axes with their ticks and labels, 52
// filled volume bars, price and moving-average lines and a few dozen texts
// in the small font on the 640 x 480 screen (draw), the PNG snapshot of it
// (snapshot), and both as one key wait of a chart shows them (chart).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/graphics_files.h"

namespace {

using namespace platform;

// The build's small font, beside the program's parent (bench/ in the build tree).
bool RegisterSmallFont() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return false;
  std::string exe(buf, static_cast<size_t>(n));
  std::string path = FindDataFile("LITT.CHR");
  if (path.empty()) path = exe.substr(0, exe.rfind('/')) + "/../LITT.CHR";
  static std::vector<char> image;  // registered fonts are drawn from in place
  return ReadWholeFile(path, image) && RegisterFont(image.data(), static_cast<long>(image.size())) == SmallFont;
}

void StartScreen() {
  setenv("TALLIMER_GRAPHICS", "vga", 1);
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
}

// The pixel column of a week, between the value axis and the right edge.
int px(double week) {
  const int x0 = 40, x1 = GetMaxX() - 10;
  return x0 + static_cast<int>(std::lround(week * (x1 - x0) / 53.0));
}

void DrawChart() {
  SetGraphMode(HiMode);
  SetColor(15);
  SetBkColor(1);
  const int maxX = GetMaxX(), maxY = GetMaxY();
  const int top = 0, split = maxY * 2 / 3, bottom = maxY - 10;
  Rectangle(0, top, maxX, top + 9);  // titled price panel
  Rectangle(0, top + 9, maxX, split);
  Rectangle(0, split + 1, maxX, bottom);  // volume panel
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetTextJustify(CenterText, CenterText);
  OutTextXY(maxX / 2, top + 5, "ACME TOOL WORKS  Price History");
  const int x0 = 40, x1 = maxX - 10;
  // Axes, ticks and labels.
  Line(x0, top + 10, x0, split - 20);
  Line(x0, split - 20, x1, split - 20);
  SetTextStyle(SmallFont, HorizDir, 4);
  SetTextJustify(LeftText, CenterText);
  for (int k = 0; k <= 10; ++k) {
    int y = split - 20 - k * (split - 40) / 10;
    Line(x0 - 3, y, x0, y);
    if (k % 2 == 0) OutTextXY(4, y, std::to_string(20 + 3 * k));
  }
  const char* months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  for (int m = 0; m < 12; ++m) {
    int x = px(m * 4.35);
    Line(x, split - 20, x, split - 16);
    OutTextXY(x + 4, split - 10, months[m]);
  }
  OutTextXY(px(20), split - 3, "1993");
  OutTextXY(px(45), split - 3, "1994");
  // 52 weekly high-low bars with closes, and the price line.
  int prevX = 0, prevY = 0;
  for (int w = 1; w <= 52; ++w) {
    double close = 35 + 10 * std::sin(w / 6.0);
    int x = px(w), yh = split - 20 - static_cast<int>((close + 2 - 20) * (split - 40) / 31);
    int yl = split - 20 - static_cast<int>((close - 2 - 20) * (split - 40) / 31);
    int yc = (yh + yl) / 2;
    Line(x, yh, x, yl);
    Line(x, yc, x + 2, yc);
    if (w > 1) Line(prevX, prevY, x, yc);
    prevX = x;
    prevY = yc;
  }
  SetLineStyle(CenterLn, 0, NormWidth);  // a moving average
  for (int w = 4; w < 52; ++w) Line(px(w), split / 2 + w % 7, px(w + 1), split / 2 + (w + 1) % 7);
  SetLineStyle(SolidLn, 0, NormWidth);
  // Volume bars, each filled from its centre.
  for (int w = 1; w <= 52; ++w) {
    int h = 10 + (w * 37) % 80;
    int xa = px(w) - 3, xb = px(w) + 3;
    Rectangle(xa, bottom - 1 - h, xb, bottom - 1);
    FloodFill((xa + xb) / 2, bottom - 1 - h / 2, GetColor());
  }
  SetTextStyle(SmallFont, HorizDir, 4);
  for (int k = 0; k <= 5; ++k) OutTextXY(4, bottom - k * 18, std::to_string(k * 200));
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetTextJustify(LeftText, BottomText);
  const char* keys[] = {"F1->Moving Average", "F2->Price Cursor  ", "F3->Volume Cursor ", "F4->Charts Menu   "};
  for (int k = 0; k < 4; ++k) OutTextXY(k * (maxX / 4), maxY, keys[k]);
}

std::string SnapshotPath() { return (std::filesystem::temp_directory_path() / "tallimer-bench-chart.png").string(); }

void BM_DrawChart(benchmark::State& state) {
  StartScreen();
  if (!RegisterSmallFont()) state.SkipWithError("LITT.CHR not found beside the build");
  for (auto _ : state) {
    DrawChart();
    benchmark::DoNotOptimize(FrameBuffer().data());
  }
  state.counters["texts"] = static_cast<double>(DrawnTexts().size());
}

void BM_Snapshot(benchmark::State& state) {
  StartScreen();
  RegisterSmallFont();
  DrawChart();
  std::string path = SnapshotPath();
  for (auto _ : state)
    if (!WritePng(path)) state.SkipWithError("the PNG could not be written");
  std::remove(path.c_str());
}

void BM_ChartAndSnapshot(benchmark::State& state) {
  StartScreen();
  if (!RegisterSmallFont()) state.SkipWithError("LITT.CHR not found beside the build");
  std::string path = SnapshotPath();
  for (auto _ : state) {
    DrawChart();
    if (!WritePng(path)) state.SkipWithError("the PNG could not be written");
  }
  std::remove(path.c_str());
}

BENCHMARK(BM_DrawChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartAndSnapshot)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
