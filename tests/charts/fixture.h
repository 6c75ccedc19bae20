// The fixture of the chart tests: a hand-made data set of holdings, price
// histories and market indexes in a temporary directory that is also the
// current directory, graphics set up on the 640 x 350 adapter, and the
// texts and pixels a chart drew.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "charts/plot.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "store/records.h"
#include "support/data_set.h"
#include "support/support.h"
#include "ui/menu.h"

namespace charts_test {

using holdings_test::Name;
using holdings_test::Symbol;

// Weekly values of a history by plot position (1 oldest .. 52 newest).
struct Weeks {
  std::vector<double> high, low, close, volume;  // 52 each, 0 = no data
};

// The files of a hand-made set, written by Write.
struct Set {
  std::vector<store::SecurityRecord> portmas{store::SecurityHeader(0)};
  std::vector<store::LotRecord> pursale{store::LotHeader(0)};
  std::vector<store::HistoryRecord> stkhis{store::HistoryHeader(0)};
  std::vector<store::IndexRecord> indexes;

  // A holding with one lot, in symbol order; returns its record number.
  int Holding(const std::string& symbol, int historyRec, const std::string& name) {
    store::SecurityRecord h{Symbol(symbol), 1, Name(name), static_cast<int16_t>(pursale.size()),
                            static_cast<int16_t>(historyRec), 0};
    pursale.push_back(store::LotRecord{Symbol(symbol), 1, 10, 89, 1000, 10, 100, 1, 100, 0, 0});
    portmas.push_back(h);
    return static_cast<int>(portmas.size() - 1);
  }
  // A history of closes by slot (index 0 unused); high and low 1 either
  // side of the close, volume 10 where there is a close.
  int History(const std::string& symbol, int lastWeek, const store::WeekArray& close) {
    store::HistoryRecord h;
    h.symbol = Symbol(symbol);
    h.lastWeek = static_cast<int16_t>(lastWeek);
    for (int w = 1; w <= store::WeekSlots; ++w) {
      h.close[w] = close[w];
      if (close[w] > 0) {
        h.high[w] = close[w] + 1;
        h.low[w] = close[w] - 1;
        h.volume[w] = 10;
      }
    }
    stkhis.push_back(h);
    return static_cast<int>(stkhis.size() - 1);
  }
  // An index, in symbol order.
  void Index(const std::string& symbol, const std::string& name, int lastWeek, const store::WeekArray& close) {
    store::IndexRecord x;
    x.symbol = symbol;
    x.symbol.resize(store::IndexSymbolLength, ' ');
    x.name = Name(name);
    x.close = close;
    x.lastWeek = static_cast<int16_t>(lastWeek);
    indexes.push_back(x);
  }
  void Write(const std::string& dir) {
    store::SetHeaderCount(portmas[0], static_cast<int>(portmas.size() - 1));
    store::SetHeaderCount(pursale[0], static_cast<int>(pursale.size() - 1));
    store::SetHeaderCount(stkhis[0], static_cast<int>(stkhis.size() - 1));
    holdings_test::WriteAll(dir + "/portmas.dat", portmas);
    holdings_test::WriteAll(dir + "/pursale.dat", pursale);
    holdings_test::WriteAll(dir + "/stkhis.dat", stkhis);
    holdings_test::WriteAll(dir + "/index.dat", indexes);
    holdings_test::UseDataSet(dir);
  }
};

// Graphics on an adapter of the given kind, set up as start-up does, then
// back in text mode.
inline void StartGraphics(const std::string& kind = "ega") {
  setenv("TALLIMER_GRAPHICS", kind.c_str(), 1);
  platform::CloseGraph();
  charts::Graphics = charts::GraphicsState();
  charts::GraphicsInit();
  platform::RestoreCrtMode();
  unsetenv("TALLIMER_GRAPHICS");
}

struct ChartTest : ::testing::Test {
  testing_support::TempDir dir;
  std::string oldCwd;
  Set set;

  void SetUp() override {
    char buf[4096];
    oldCwd = getcwd(buf, sizeof buf) ? buf : ".";
    ASSERT_EQ(chdir(dir.path.c_str()), 0);
    // The font is looked for in the current directory first.
    testing_support::WriteFile(dir.File("LITT.CHR"),
                               testing_support::ReadFile(std::string(TALLIMER_BINARY_DIR) + "/LITT.CHR"));
    holdings_test::WriteFreshSet(dir.path);
    holdings_test::UseDataSet(dir.path);
    ui::InitSchemes();
    ui::MenuBuffer.instruction = "Use cursor keys to find option.  Press return to select option.";
    StartGraphics();
  }
  void TearDown() override {
    if (platform::InGraphicsMode()) platform::RestoreCrtMode();
    if (chdir(oldCwd.c_str()) != 0) ADD_FAILURE() << "cannot return to " << oldCwd;
  }
  // Runs one operation on the keys, which it must use up exactly.
  void Run(const std::string& keys, const std::function<void()>& operation) {
    testing_support::StartScreen(keys);
    operation();
    EXPECT_EQ(platform::headless::KeysLeft(), 0) << "keys left over from " << keys;
  }
  // Runs it until the keys run out, leaving the screen as it then was.
  void RunUntilOut(const std::string& keys, const std::function<void()>& operation) {
    testing_support::StartScreen(keys);
    EXPECT_THROW(operation(), platform::headless::OutOfKeys);
  }
};

// The texts drawn in graphics mode, as "text" fields only.
inline std::vector<std::string> Texts() {
  std::vector<std::string> out;
  for (const platform::DrawnText& t : platform::DrawnTexts()) out.push_back(t.text);
  return out;
}
// The first drawn text equal to text; fails the test when there is none.
inline platform::DrawnText Drawn(const std::string& text) {
  for (const platform::DrawnText& t : platform::DrawnTexts())
    if (t.text == text) return t;
  ADD_FAILURE() << "not drawn: \"" << text << "\"";
  return {};
}
inline int Beeps() { return static_cast<int>(platform::headless::Tones().size()); }

}  // namespace charts_test
