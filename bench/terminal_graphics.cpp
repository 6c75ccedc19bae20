// What showing a full chart in the terminal costs: encoding the whole 640 x
// 480 screen as coloured symbols (80 x 25 and a large window) or as sixels,
// the update after a cursor moves one step, which sends only the bands it
// crosses, and the whole way from the key to a chart on the terminal
// (drawing, placing its text, encoding, writing), which should stay under
// 50 ms at 80 x 25 and under 100 ms at 200 x 60.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/terminal/graphics_view.h"

namespace {

using namespace platform;
using namespace platform::terminal;

// A chart's worth of drawing: panels, filled bars, a price line and texts.
void DrawChart() {
  setenv("TALLIMER_GRAPHICS", "vga", 1);
  int driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  SetBkColor(1);
  SetColor(15);
  Rectangle(0, 0, GetMaxX(), 319);
  Rectangle(0, 320, GetMaxX(), GetMaxY() - 10);
  for (int w = 0; w < 52; ++w) {
    int x = 40 + w * 11, h = 20 + (w * 37) % 100;
    SetFillStyle(SolidFill, 3);
    Rectangle(x, 460 - h, x + 8, 460);
    FloodFill(x + 4, 459, 15);
  }
  SetColor(14);
  MoveTo(40, 200);
  for (int w = 1; w < 52; ++w) LineTo(40 + w * 11, 160 + static_cast<int>(60 * std::sin(w / 5.0)));
  SetColor(10);
  for (int i = 0; i < 30; ++i) OutTextXY(5 + (i % 6) * 100, 10 + (i / 6) * 60, "Week 52  12.34");
}

Frame CurrentFrame(std::uint32_t (&palette)[16]) {
  for (int i = 0; i < 16; ++i) palette[i] = ShownColour(i);
  return Frame{&FrameBuffer(), GetMaxX() + 1, GetMaxY() + 1, palette};
}

void FullChart(benchmark::State& state, PictureKind kind, int cols, int rows, int cw, int ch, int colours) {
  DrawChart();
  std::uint32_t palette[16];
  Frame frame = CurrentFrame(palette);
  PictureLayout layout = FitPicture(cols, rows, cw, ch, kind);
  std::size_t bytes = 0;
  for (auto _ : state) {
    PictureShown shown;
    bytes = UpdatePicture(shown, kind, colours, layout, frame).size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_SymbolsFullChart80x25(benchmark::State& state) { FullChart(state, PictureKind::Symbols, 80, 25, 0, 0, 256); }
void BM_SymbolsFullChart200x60Truecolour(benchmark::State& state) {
  FullChart(state, PictureKind::Symbols, 200, 60, 0, 0, 1 << 24);
}
void BM_SixelsFullChart120x50(benchmark::State& state) { FullChart(state, PictureKind::Sixels, 120, 50, 9, 18, 256); }

// A vertical cursor line moving one step: its old and new columns change.
void BM_SixelsCursorStep(benchmark::State& state) {
  DrawChart();
  std::uint32_t palette[16];
  Frame frame = CurrentFrame(palette);
  PictureLayout layout = FitPicture(120, 50, 9, 18, PictureKind::Sixels);
  PictureShown shown;
  UpdatePicture(shown, PictureKind::Sixels, 256, layout, frame);
  int x = 100;
  for (auto _ : state) {
    SetColor(0);
    Line(x, 20, x, 300);
    x = x == 100 ? 108 : 100;
    SetColor(13);
    Line(x, 20, x, 300);
    benchmark::DoNotOptimize(UpdatePicture(shown, PictureKind::Sixels, 256, layout, frame));
  }
}

// From the key: the chart is drawn afresh, its text placed over the symbols
// and every byte written to a terminal (here /dev/null).
void KeyToChart(benchmark::State& state, PictureKind kind, int cols, int rows, int cw, int ch, int colours) {
  std::FILE* terminal = std::fopen("/dev/null", "w");
  PictureLayout layout = FitPicture(cols, rows, cw, ch, kind);
  std::size_t bytes = 0;
  for (auto _ : state) {
    DrawChart();
    std::uint32_t palette[16];
    Frame frame = CurrentFrame(palette);
    std::vector<TextRun> texts;
    if (kind == PictureKind::Symbols) texts = TextRuns();
    frame.texts = &texts;
    frame.termCols = cols;
    PictureShown shown;
    std::string out = UpdatePicture(shown, kind, colours, layout, frame);
    std::fwrite(out.data(), 1, out.size(), terminal);
    std::fflush(terminal);
    bytes = out.size();
  }
  std::fclose(terminal);
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_KeyToChartSymbols80x25(benchmark::State& state) { KeyToChart(state, PictureKind::Symbols, 80, 25, 0, 0, 256); }
void BM_KeyToChartSymbols200x60Truecolour(benchmark::State& state) {
  KeyToChart(state, PictureKind::Symbols, 200, 60, 0, 0, 1 << 24);
}
void BM_KeyToChartSixels80x25(benchmark::State& state) { KeyToChart(state, PictureKind::Sixels, 80, 25, 6, 13, 256); }
void BM_KeyToChartSixels200x60(benchmark::State& state) { KeyToChart(state, PictureKind::Sixels, 200, 60, 9, 18, 256); }
void BM_KeyToChartKitty200x60(benchmark::State& state) { KeyToChart(state, PictureKind::Kitty, 200, 60, 9, 18, 256); }

BENCHMARK(BM_KeyToChartSymbols80x25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyToChartSymbols200x60Truecolour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyToChartSixels80x25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyToChartSixels200x60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyToChartKitty200x60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SymbolsFullChart80x25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SymbolsFullChart200x60Truecolour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SixelsFullChart120x50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SixelsCursorStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
