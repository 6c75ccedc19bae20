// What the price/volume chart costs to draw through the plotting layer:
// panels, both axes, 52 price bars with close ticks, 52 filled volume bars
// and a moving-average line, on the 640 x 480 screen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <string>

#include "charts/plot.h"
#include "platform/graphics.h"

namespace {

// Graphics as the charts menu sets them up; the font is found beside the
// build tree's program, one level up from bench/.
bool Start() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return false;
  std::string exe(buf, static_cast<size_t>(n));
  if (chdir(exe.substr(0, exe.rfind('/')).c_str()) != 0 || chdir("..") != 0) return false;
  charts::GraphicsInit();
  return true;
}

void DrawPriceVolume() {
  using namespace charts;
  EnterGraphics();
  SetPanel(1, 0, 0, Graphics.maxX, static_cast<int>(Graphics.maxY * 0.75));
  SetPanelTitle(1, "ACME       Acme Anvils");
  SetScale(1, -3, 16.9, 53, 51);
  SetPanel(2, 0, static_cast<int>(Graphics.maxY * 0.75), Graphics.maxX, static_cast<int>(Graphics.maxY * 0.95));
  SetScale(2, -3, 0, 53, 120);
  SelectScale(1);
  SelectPanel(1);
  PanelTitleOn();
  DrawPanel();
  DrawWeekAxis(20, 16.9, "1988", "1989", 45);
  DrawPriceAxis(20, 51);
  for (int x = 1; x <= 52; ++x) {
    double close = 35 + 8 * std::sin(x / 6.0);
    WorldLine(x, close - 2, x, close + 2);
    WorldLine(x - 0.3, close, x + 0.3, close);
  }
  platform::SetLineStyle(platform::CenterLn, 0, platform::NormWidth);
  for (int x = 4; x < 52; ++x) WorldLine(x, 35 + 7 * std::sin(x / 6.0), x + 1, 35 + 7 * std::sin((x + 1) / 6.0));
  platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);
  SelectScale(2);
  SelectPanel(2);
  PanelTitleOff();
  DrawPanel();
  WorldLine(0, 0, 0, 120);
  for (int x = 1; x <= 52; ++x) WorldRect(x - 0.5, 10 + (x * 37) % 90, x + 0.5, 0, true);
}

void BM_PriceVolumeChart(benchmark::State& state) {
  if (!Start()) {
    state.SkipWithError("no graphics");
    return;
  }
  for (auto _ : state) DrawPriceVolume();
}
BENCHMARK(BM_PriceVolumeChart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
