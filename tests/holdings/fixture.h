// The fixture of the security screen tests: a data set in a temporary
// directory that is also the current directory (where "work.dat" goes).
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "support/data_set.h"
#include "holdings/session.h"
#include "keys.h"
#include "platform/headless/headless.h"
#include "store/file_set.h"
#include "support/support.h"
#include "ui/menu.h"

namespace holdings_test {

struct HoldingsTest : ::testing::Test {
  testing_support::TempDir dir;
  std::string oldCwd;

  void SetUp() override {
    char buf[4096];
    oldCwd = getcwd(buf, sizeof buf) ? buf : ".";
    ASSERT_EQ(chdir(dir.path.c_str()), 0);
    Fresh();
  }
  // A freshly initialised set again, for the next case of a table.
  void Fresh() {
    WriteFreshSet(dir.path);
    UseDataSet(dir.path);
    ui::InitSchemes();
    ui::MenuBuffer.instruction = "Use cursor keys to highlight option.  Press RETURN to select option.";
  }
  void TearDown() override {
    holdings::CloseSessionFiles();
    if (chdir(oldCwd.c_str()) != 0) ADD_FAILURE() << "cannot return to " << oldCwd;
  }

  // Runs one operation on the keys, which it must use up exactly.
  void Run(const std::string& keys, const std::function<void()>& operation) {
    testing_support::StartScreen(keys);
    operation();
    holdings::CloseSessionFiles();
    EXPECT_EQ(platform::headless::KeysLeft(), 0) << "keys left over from " << keys;
  }
  // Runs it until the keys run out, leaving the screen as it then was.
  void RunUntilOut(const std::string& keys, const std::function<void()>& operation) {
    testing_support::StartScreen(keys);
    EXPECT_THROW(operation(), platform::headless::OutOfKeys);
    holdings::CloseSessionFiles();
  }

  std::vector<store::SecurityRecord> Holdings() { return ReadAll<store::SecurityRecord>(dir.File("portmas.dat")); }
  std::vector<store::LotRecord> Lots() { return ReadAll<store::LotRecord>(dir.File("pursale.dat")); }
  std::vector<store::HistoryRecord> Histories() { return ReadAll<store::HistoryRecord>(dir.File("stkhis.dat")); }
  bool WorkFileExists() { return access(dir.File("work.dat").c_str(), F_OK) == 0; }

  // Portfolios 1..n ("MAIN", "P2", ...), in memory and on disk.
  void SetPortfolios(int n) {
    store::Directory.count = static_cast<uint8_t>(n);
    for (int k = 2; k <= n; ++k) store::Directory.names[k] = Folio("P" + std::to_string(k));
    WriteAll(dir.File("portdir.dat"), std::vector{store::Directory});
  }
};

}  // namespace holdings_test
