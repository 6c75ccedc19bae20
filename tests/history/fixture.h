// The fixture of the price history screen tests: a small hand-made data set
// (holdings with one lot each, histories, indexes) in a temporary directory
// that is also the current directory, and running a screen on a key script.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "holdings/keys.h"
#include "platform/headless/headless.h"
#include "store/records.h"
#include "support/data_set.h"
#include "support/support.h"
#include "ui/menu.h"

namespace history_test {

using holdings_test::Name;
using holdings_test::Symbol;

// The files of a hand-made set, written by Write.
struct Set {
  std::vector<store::SecurityRecord> portmas{store::SecurityHeader(0)};
  std::vector<store::LotRecord> pursale{store::LotHeader(0)};
  std::vector<store::HistoryRecord> stkhis{store::HistoryHeader(0)};
  std::vector<store::IndexRecord> indexes;
  int portfolios = 1;

  // A holding with one lot of 100 shares; holdings go in in symbol order.
  int Holding(const std::string& symbol, int portfolio, int historyRec = 0, const std::string& name = "Test Co") {
    store::SecurityRecord h{Symbol(symbol), static_cast<uint8_t>(portfolio), Name(name),
                            static_cast<int16_t>(pursale.size()), static_cast<int16_t>(historyRec), 0};
    store::LotRecord lot{Symbol(symbol), 1, 10, 89, 1000, 10, 100, 1, 100, 0, 0};
    portmas.push_back(h);
    pursale.push_back(lot);
    if (portfolio > portfolios) portfolios = portfolio;
    return static_cast<int>(portmas.size() - 1);
  }
  // A history whose every slot holds a week (high 100 + slot, low 50 +
  // slot, close 75 + slot, volume slot); returns its record number.
  int History(const std::string& symbol, int lastWeek) {
    store::HistoryRecord h;
    h.symbol = Symbol(symbol);
    h.lastWeek = static_cast<int16_t>(lastWeek);
    for (int w = 1; w <= store::WeekSlots; ++w) {
      h.high[w] = 100 + w;
      h.low[w] = 50 + w;
      h.close[w] = 75 + w;
      h.volume[w] = w;
    }
    stkhis.push_back(h);
    return static_cast<int>(stkhis.size() - 1);
  }
  void Index(const std::string& symbol, const std::string& name, int lastWeek = 0) {
    store::IndexRecord x;
    x.symbol = symbol;
    x.symbol.resize(store::IndexSymbolLength, ' ');
    x.name = Name(name);
    x.lastWeek = static_cast<int16_t>(lastWeek);
    indexes.push_back(x);
  }
  void Write(const std::string& dir) {
    store::PortfolioDirectory d = store::InitialDirectory();
    d.count = static_cast<uint8_t>(portfolios);
    for (int k = 2; k <= portfolios; ++k) d.names[k] = holdings_test::Folio("P" + std::to_string(k));
    store::SetHeaderCount(portmas[0], static_cast<int>(portmas.size() - 1));
    store::SetHeaderCount(pursale[0], static_cast<int>(pursale.size() - 1));
    store::SetHeaderCount(stkhis[0], static_cast<int>(stkhis.size() - 1));
    holdings_test::WriteAll(dir + "/portdir.dat", std::vector{d});
    holdings_test::WriteAll(dir + "/portmas.dat", portmas);
    holdings_test::WriteAll(dir + "/pursale.dat", pursale);
    holdings_test::WriteAll(dir + "/stkhis.dat", stkhis);
    holdings_test::WriteAll(dir + "/index.dat", indexes);
    holdings_test::UseDataSet(dir);
  }
};

struct HistoryTest : ::testing::Test {
  testing_support::TempDir dir;
  std::string oldCwd;
  Set set;

  void SetUp() override {
    char buf[4096];
    oldCwd = getcwd(buf, sizeof buf) ? buf : ".";
    ASSERT_EQ(chdir(dir.path.c_str()), 0);
    Fresh();
  }
  // A freshly initialised set and an empty Set again, for the next case.
  void Fresh() {
    holdings_test::WriteFreshSet(dir.path);
    holdings_test::UseDataSet(dir.path);
    set = Set();
    ui::InitSchemes();
    ui::MenuBuffer.instruction = "Use cursor keys to find option.  Press return to select option.";
  }
  void TearDown() override {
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

  std::vector<store::SecurityRecord> Holdings() { return holdings_test::ReadAll<store::SecurityRecord>(dir.File("portmas.dat")); }
  std::vector<store::HistoryRecord> Histories() { return holdings_test::ReadAll<store::HistoryRecord>(dir.File("stkhis.dat")); }
  std::vector<store::IndexRecord> Indexes() { return holdings_test::ReadAll<store::IndexRecord>(dir.File("index.dat")); }
};

// "3/17/89" typed into the week-ending form and confirmed.
inline std::string WeekKeys(const std::string& date) { return holdings_test::DateKeys(date) + "y"; }
// One week's high, low, close and volume, confirmed.
inline std::string ValueKeys(const std::string& high, const std::string& low, const std::string& close,
                             const std::string& volume) {
  return high + "<Enter>" + low + "<Enter>" + close + "<Enter>" + volume + "<Enter>y";
}

}  // namespace history_test
