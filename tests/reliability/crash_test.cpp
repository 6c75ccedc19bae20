// Every writing operation is all or nothing: the program is ended at each of
// its changes to the disk in turn (TALLIMER_CRASH_AT), or each change fails as
// on a full disk (TALLIMER_FAIL_AT); the next start must find the seven data
// files exactly as they were before an operation or after it, and sound.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "holdings/keys.h"
#include "support/data_set.h"
#include "store/file_set.h"
#include "support/support.h"

using holdings_test::Downs;
using holdings_test::NewStockKeys;
using holdings_test::PurchaseKeys;
using holdings_test::SaleKeys;
using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

constexpr int kKilled = 128 + 9;  // the shell's status for a program ended by SIGKILL
const char* const kSetNames[] = {"portdir", "portmas", "pursale", "stkhis", "stkinc", "assets", "index"};

std::string Item(int n) { return Downs(n - 1) + "<Enter>"; }
// A week-ending date, accepted; the four prices of a week, accepted.
std::string Week(const std::string& date) { return holdings_test::DateKeys(date) + "y"; }
std::string Values(double high, double low, double close, double volume) {
  std::string keys;
  for (double v : {high, low, close, volume}) {
    char text[32];
    std::snprintf(text, sizeof text, "%g<Enter>", v);
    keys += text;
  }
  return keys + "y";
}
const std::string kReturnToDos = Item(9);

// The seven data files and the seven backups, by name.
struct Files {
  std::map<std::string, std::string> data, backup;
  bool operator==(const Files&) const = default;
};

std::map<std::string, std::string> SetOf(const std::string& dir, const std::string& ext) {
  std::map<std::string, std::string> f;
  for (const char* name : kSetNames) {
    std::string path = dir + "/" + name + "." + ext;
    f[name] = fs::exists(path) ? ReadFile(path) : "<missing>";
  }
  return f;
}

Files DataFiles(const std::string& dir) { return {SetOf(dir, "dat"), SetOf(dir, "bak")}; }

void CopyDir(const std::string& from, const std::string& to) {
  for (const auto& e : fs::directory_iterator(from))
    fs::copy_file(e.path(), to + "/" + e.path().filename().string(), fs::copy_options::overwrite_existing);
}

// Two portfolios, IBM with two lots in MAIN and KO in Growth, as a user makes them.
std::string BaseSet(const TempDir& dir) {
  holdings_test::WriteFreshSet(dir.path);
  const std::string keys =
      Item(1) + Item(1) + "Growth<Enter>y" + Item(3) + Item(2) + Item(1) +
      NewStockKeys("ibm", "Intl Business Mach") + Item(1) + PurchaseKeys("1/10/89", "5000", "50", "100", "2.50") +
      Item(2) + Item(1) + Item(1) + PurchaseKeys("7/7/91", "3000", "30", "60", "2.50") + Item(1) +
      NewStockKeys("ko", "Coca Cola") + Item(2) + PurchaseKeys("3/15/88", "3000", "30", "100", "1.20") + Item(6) +
      kReturnToDos;
  auto r = RunProgram("tallimer", dir.path, keys, {dir.path});
  return r.status == 0 ? "" : "setting up the base set ended with " + std::to_string(r.status) + ": " + r.err;
}

struct Operation {
  const char* name;
  std::vector<std::string> steps;  // main-menu key runs, each one operation
};

const std::vector<Operation>& Operations() {
  static const std::vector<Operation> ops = {
      {"buy new (inserted first)",
       {Item(2) + Item(1) + NewStockKeys("aaa", "Alpha") + Item(2) + PurchaseKeys("2/2/02", "100", "1", "10", "0") +
        Item(6)}},
      {"buy existing (lot chained)", {Item(2) + Item(2) + Item(1) + Item(1) + PurchaseKeys("5/5/05", "400", "4", "8", "1") + Item(6)}},
      {"buy existing (new holding)", {Item(2) + Item(2) + Item(2) + Item(1) + PurchaseKeys("5/5/05", "400", "4", "8", "1") + Item(6)}},
      {"sell first in first out", {Item(2) + Item(3) + Item(1) + SaleKeys("8/1/96", "9000", "45", "120") + "n" + Item(6)}},
      {"sell chosen lots",
       {Item(2) + Item(3) + Item(1) + SaleKeys("8/1/96", "1000", "10", "110") + "yy" + Item(2) + "<Enter>y" + Item(1) +
        "<Enter>y" + Item(6)}},
      {"dividend rate", {Item(2) + Item(4) + Item(1) + "1.75<Enter>y" + Item(6)}},
      {"split", {Item(2) + Item(5) + Item(1) + "6<Enter>15<Enter>97<Enter>2<Enter>1<Enter>y" + Item(6)}},
      {"create portfolio", {Item(1) + Item(1) + "Income<Enter>y" + Item(3)}},
      {"rename portfolio", {Item(1) + Item(2) + Item(2) + "Growth Fund<Enter>y" + Item(3)}},
      {"backup", {Item(8) + Item(2) + "y" + Item(6)}},
      {"restore after a purchase",
       {Item(2) + Item(1) + NewStockKeys("aaa", "Alpha") + Item(2) + PurchaseKeys("2/2/02", "100", "1", "10", "0") +
            Item(6),
        Item(8) + Item(5) + "y" + Item(6)}},
      {"initialise", {Item(8) + Item(3) + "y" + Item(6)}},
      {"prices of all stocks and indexes for a week",
       {Item(3) + Item(1) + Week("3/17/89") + "y" + Values(41, 39, 40, 1200) + "y" + Values(30, 29, 29.5, 800) + Item(9)}},
      {"backfill of a stock across a year end",
       {Item(3) + Item(3) + "<Enter>y" + Week("12/24/93") + Values(61, 59, 60, 100) + Values(62, 60, 61, 100) +
        Values(63, 61, 62, 100) + "\\<Enter>" + Item(9)}},
      {"index defined, posted, another defined and deleted",
       {Item(3) + Item(6) + "djia<Enter>Dow Jones<Enter>y" + Item(9),
        Item(3) + Item(4) + "<Enter>" + Week("3/17/89") + "2250.25<Enter>y" + Item(9),
        Item(3) + Item(6) + "sp<Enter>S and P<Enter>y" + Item(9), Item(3) + Item(7) + "<Enter>y" + Item(9)}},
      {"X-dividend adjustment",
       {Item(3) + Item(2) + "<Enter>y" + Week("3/17/89") + Values(41, 39, 40, 1200) + Item(9),
        Item(3) + Item(8) + "<Enter>" + Week("3/17/89") + "0.50<Enter>y" + Item(9)}},
      {"purge, one holding retained and one deleted", {Item(8) + Item(4) + "y<Enter><Right><Enter>n" + Item(6)}},
      {"dividend payment, then another linked to it",
       {Item(4) + "<Enter>3<Enter>15<Enter>95<Enter>12.50<Enter>y", Item(4) + "<Enter>6<Enter>15<Enter>95<Enter>13<Enter>y"}},
      {"asset and liability, update, delete",
       {Item(5) + Item(1) + "A-1<Enter>Savings<Enter>1000<Enter>y<Enter>" + Item(7),
        Item(5) + Item(2) + "L-1<Enter>Car loan<Enter>1500<Enter>y<Down><Enter>" + Item(7),
        Item(5) + Item(3) + "<Enter><Enter><Enter><Enter>2000<Enter>y" + Item(7),
        Item(5) + Item(5) + "<Enter><Enter>y" + Item(7)}},
  };
  return ops;
}

struct Outcome {
  int status = 0;
  std::string err, note;
  Files files;
  bool sound = false;
};

// One run of steps in a copy of base with env set; then what the next open
// rolls back, and a plain start that must go through.
Outcome RunAndRecover(const std::string& base, const std::string& steps,
                      const std::vector<std::pair<std::string, std::string>>& env) {
  TempDir dir;
  CopyDir(base, dir.path);
  Outcome o;
  auto r = RunProgram("tallimer", dir.path, steps + kReturnToDos, {dir.path}, env);
  o.status = r.status;
  o.err = r.err;
  testing_support::UseDatabasePath(dir.Dos());
  store::OpenAndCheckFiles();
  o.note = store::RecoveryNote;
  o.files = DataFiles(dir.path);
  o.sound = check::CheckDataSet(dir.Dos()).Sound();
  EXPECT_FALSE(fs::exists(dir.File("tallimer.jnl")));
  auto again = RunProgram("tallimer", dir.path, kReturnToDos, {dir.path});
  EXPECT_EQ(again.status, 0) << again.err;
  return o;
}

class EveryChange : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    base_ = new TempDir;
    setupError_ = BaseSet(*base_);
  }
  static void TearDownTestSuite() {
    delete base_;
    base_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(setupError_, ""); }

  // The states an operation may leave: before it, and after each of its steps.
  static std::vector<Files> States(const Operation& op) {
    std::vector<Files> states{DataFiles(base_->path)};
    std::string keys;
    for (const std::string& step : op.steps) {
      keys += step;
      TempDir dir;
      CopyDir(base_->path, dir.path);
      auto r = RunProgram("tallimer", dir.path, keys + kReturnToDos, {dir.path});
      EXPECT_EQ(r.status, 0) << op.name << ": " << r.err;
      states.push_back(DataFiles(dir.path));
    }
    EXPECT_NE(states.front(), states.back()) << op.name << " changed nothing";
    return states;
  }

  static TempDir* base_;
  static std::string setupError_;
};

TempDir* EveryChange::base_ = nullptr;
std::string EveryChange::setupError_;

// Data files and backups each as one of the states (a backup set may also be
// the one the start-up backup made of the data before the operation).
bool OneOf(const Files& f, const std::vector<Files>& states) {
  bool data = false, backup = f.backup == states.front().data;
  for (const Files& s : states) {
    data |= f.data == s.data;
    backup |= f.backup == s.backup;
  }
  return data && backup;
}

// The run is ended at each change in turn until it gets through; then each
// of those changes fails in turn.
TEST_P(EveryChange, LeavesTheFilesBeforeOrAfterTheOperation) {
  const Operation& op = Operations()[GetParam()];
  SCOPED_TRACE(op.name);
  const std::vector<Files> states = States(op);
  std::string keys;
  for (const std::string& step : op.steps) keys += step;
  bool undoneSeen = false;
  int changes = 0;
  for (int n = 1;; ++n) {
    SCOPED_TRACE("TALLIMER_CRASH_AT=" + std::to_string(n));
    Outcome o = RunAndRecover(base_->path, keys, {{"TALLIMER_CRASH_AT", std::to_string(n)}});
    ASSERT_TRUE(o.status == kKilled || o.status == 0) << o.status << " " << o.err;
    EXPECT_TRUE(OneOf(o.files, states));
    EXPECT_TRUE(o.sound);
    undoneSeen |= o.note.find("An interrupted change was undone") != std::string::npos;
    if (o.status == 0) break;
    changes = n;
    ASSERT_LT(n, 400) << "the operation never completes";
  }
  EXPECT_GT(changes, 10) << "fewer changes than the start-up backup alone makes";
  EXPECT_TRUE(undoneSeen);
  for (int n = 1; n <= changes; ++n) {
    SCOPED_TRACE("TALLIMER_FAIL_AT=" + std::to_string(n));
    Outcome o = RunAndRecover(base_->path, keys, {{"TALLIMER_FAIL_AT", std::to_string(n)}});
    EXPECT_TRUE(OneOf(o.files, states));
    EXPECT_TRUE(o.sound);
    // A failure after the operation stood (removing an old copy) is no failure of it.
    if (o.status == 0) continue;
    ASSERT_EQ(o.status, 101) << o.err;
    EXPECT_NE(o.err.find("I/O error 101 (disk full or write failure) on "), std::string::npos) << o.err;
    EXPECT_TRUE(o.err.find(".dat") != std::string::npos || o.err.find(".bak") != std::string::npos ||
                o.err.find(".jnl") != std::string::npos)
        << o.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, EveryChange, ::testing::Range(0, static_cast<int>(Operations().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           std::string name;
                           for (char c : std::string(Operations()[info.param].name))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace
