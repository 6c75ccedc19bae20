// Report set-up screens driven by keys, and the sorted work file checked
// against a stable sort of what was inserted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/screen.h"
#include "store/file_set.h"
#include "store/real6.h"
#include "store/record_io.h"
#include "support/support.h"
#include "ui/menu.h"
#include "ui/report_setup.h"

using platform::headless::OutOfKeys;
using testing_support::StartScreen;
using testing_support::TempDir;
using testing_support::TextAt;

namespace {

// Number of tones the headless platform has recorded.
size_t Beeps() { return platform::headless::Tones().size(); }

TEST(WaitForKey, AsksAndTakesOneKeyPress) {
  ui::InitSchemes();
  StartScreen("<Down>x");
  // WaitForKey reads exactly one key press and leaves x queued. It draws its prompt in yellow on
  // row 25 and leaves the attribute at 0x03.
  ui::WaitForKey();
  EXPECT_EQ(TextAt(27, 25, 25), "Press Any Key To Continue");
  EXPECT_EQ(platform::AttrAt(27, 25), 0x0E);
  EXPECT_EQ(platform::TextAttr(), 0x03);
  EXPECT_EQ(platform::headless::KeysLeft(), 1);  // the arrow, both its codes
}

struct DestinationRun {
  bool toPrinter;
  size_t beeps;
};

DestinationRun RunDestination(const std::string& keys) {
  ui::InitSchemes();
  StartScreen(keys);
  bool toPrinter = false;
  ui::ChooseDestination(toPrinter);
  return {toPrinter, Beeps()};
}

TEST(ChooseDestination, KeysAndBeeps) {
  struct Case {
    const char* keys;
    bool toPrinter;
    size_t beeps;
  };
  // The bar starts on PRINTER, so <Enter> alone picks it. Moving past either end beeps and stays
  // put, and <Up>, <Down>, F2, x and <Space> each beep once without moving. F1 also opens help,
  // and the first <Enter> after it only closes the help.
  const Case cases[] = {
      {"<Enter>", true, 0},
      {"<Right><Enter>", false, 0},
      {"<Left><Enter>", true, 1},
      {"<Right><Right><Enter>", false, 1},
      {"<Right><Left><Enter>", true, 0},
      {"<Up><Down><F2>x<Space><Enter>", true, 5},
      {"<Right>?<Left><Enter>", false, 0},      // "?" shows help; its closing key is not a move
      {"<Right><F1><Enter><Enter>", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    DestinationRun r = RunDestination(c.keys);
    EXPECT_EQ(r.toPrinter, c.toPrinter);
    EXPECT_EQ(r.beeps, c.beeps);
  }
}

// Rows 15 and 24 are filled first so the test can see ChooseDestination blank them.
TEST(ChooseDestination, DrawsTheChoiceAndClearsThePeriodPrompts) {
  ui::InitSchemes();
  StartScreen("");
  platform::GotoXY(28, 15);
  platform::Write(std::string(30, 'Q'));
  platform::GotoXY(22, 24);
  platform::Write(std::string(50, 'H'));
  bool toPrinter = false;
  EXPECT_THROW(ui::ChooseDestination(toPrinter), OutOfKeys);
  // toPrinter follows the highlighted choice while a key is awaited: true on PRINTER, false after
  // <Right>.
  EXPECT_TRUE(toPrinter);
  EXPECT_EQ(TextAt(28, 15, 30), std::string(30, ' '));
  EXPECT_EQ(TextAt(22, 24, 50), std::string(50, ' '));
  EXPECT_EQ(TextAt(10, 25, 64), "Use Cursor Keys To Select Option. Press Return To Execute Option");
  EXPECT_EQ(platform::AttrAt(10, 25), 0x0E);
  EXPECT_EQ(TextAt(33, 14, 14), "Send Report To");
  EXPECT_EQ(platform::AttrAt(33, 14), 0x03);
  EXPECT_EQ(TextAt(32, 16, 16), "PRINTER   SCREEN");
  // The highlighted choice is drawn in 0x30 and the other in 0x03.
  EXPECT_EQ(platform::AttrAt(32, 16), 0x30);
  EXPECT_EQ(platform::AttrAt(42, 16), 0x03);

  StartScreen("<Right>");
  EXPECT_THROW(ui::ChooseDestination(toPrinter), OutOfKeys);
  EXPECT_FALSE(toPrinter);
  EXPECT_EQ(platform::AttrAt(32, 16), 0x03);
  EXPECT_EQ(platform::AttrAt(38, 16), 0x03);
  EXPECT_EQ(platform::AttrAt(42, 16), 0x30);
  EXPECT_EQ(platform::AttrAt(47, 16), 0x30);
}

// -1 marks outputs ChoosePeriod did not set.
struct Period {
  int bm = -1, bd = -1, by = -1, em = -1, ed = -1, ey = -1;
  double beginKey = -1, endKey = -1;
  bool toPrinter = false, ok = false;
};

// A run of its own on a fixed day: nothing typed yet, today as given.
void FreshRun(const char* today = "12/31/99") {
  // The default end date follows this variable in the tests below. Clearing TypedPeriod stops a
  // period typed in an earlier test from being offered.
  setenv("TALLIMER_TODAY", today, 1);
  ui::TypedPeriod = {};
}

// freshRun false keeps the day and any period typed in the previous run, as the typed-period test
// needs.
Period RunPeriod(const std::string& keys, bool freshRun = true) {
  if (freshRun) FreshRun();
  ui::InitSchemes();
  StartScreen(keys);
  Period p;
  ui::ChoosePeriod(p.bm, p.bd, p.by, p.em, p.ed, p.ey, p.beginKey, p.endKey, p.toPrinter, p.ok,
                   "DIVIDEND INCOME SUMMARY");
  return p;
}

TEST(ChoosePeriod, ShowsTheDefaults) {
  FreshRun();
  ui::InitSchemes();
  StartScreen("");
  Period p;
  EXPECT_THROW(ui::ChoosePeriod(p.bm, p.bd, p.by, p.em, p.ed, p.ey, p.beginKey, p.endKey,
                                p.toPrinter, p.ok, "DIVIDEND INCOME SUMMARY"),
               OutOfKeys);
  EXPECT_EQ(TextAt(28, 1, 23), "DIVIDEND INCOME SUMMARY");
  EXPECT_EQ(platform::AttrAt(28, 1), 0x0E);
  EXPECT_EQ(TextAt(28, 15, 26), "Accept Default Dates?  Y/N");
  // Defaults are 1/1/85 through the given today.
  EXPECT_EQ(TextAt(26, 8, 29), "For Period Beginning  1/ 1/85");
  EXPECT_EQ(TextAt(26, 10, 29), "Through              12/31/99");
  EXPECT_EQ(platform::AttrAt(26, 8), 0x03);
}

TEST(ChoosePeriod, AcceptingTheDefaultsAsksForTheDestination) {
  // y and Y both accept. In the third case, keys that are neither Y nor N are passed over without
  // a tone until the y.
  for (const char* yes : {"y", "Y", "x<Down>1<Enter>y"}) {
    SCOPED_TRACE(yes);
    Period p = RunPeriod(std::string(yes) + "<Right><Enter>");
    EXPECT_TRUE(p.ok);
    // Keys are (year - 1900) * 10000 + month * 100 + day, so 1/1/85 is 850101. The begin fields 1,
    // 1, 85 pack to 10185.
    EXPECT_EQ(p.beginKey, 850101.0);
    EXPECT_EQ(p.endKey, 991231.0);
    EXPECT_EQ(p.bm * 10000 + p.bd * 100 + p.by, 10185);
    EXPECT_EQ(p.em * 10000 + p.ed * 100 + p.ey, 123199);
    EXPECT_FALSE(p.toPrinter);
    EXPECT_EQ(Beeps(), 0u);
    EXPECT_EQ(TextAt(33, 14, 14), "Send Report To");
    EXPECT_EQ(TextAt(28, 15, 27), std::string(27, ' '));
  }
}

TEST(ChoosePeriod, TheDefaultEndIsToday) {
  FreshRun("12/13/26");
  Period p = RunPeriod("y<Enter>", false);
  EXPECT_TRUE(p.ok);
  EXPECT_EQ(TextAt(26, 10, 29), "Through              12/13/26");
  EXPECT_EQ(p.beginKey, 850101.0);
  // Year 26 is read as 2026, so the key is 126 * 10000 + 1213 = 1261213, while the end fields keep
  // the two-digit year.
  EXPECT_EQ(p.endKey, 1261213.0);
  EXPECT_EQ(p.em * 10000 + p.ed * 100 + p.ey, 121326);
}

TEST(ChoosePeriod, ATypedPeriodIsOfferedForTheNextReport) {
  FreshRun("12/13/26");
  // Begin 3/1/24 and end 6/30/25 are confirmed and sent to the printer.
  Period typed = RunPeriod("n3<Enter>1<Enter>24<Enter>6<Enter>30<Enter>25<Enter>y<Enter>", false);
  ASSERT_TRUE(typed.ok);
  // Left at its first field, a period typed later does not replace it.
  EXPECT_FALSE(RunPeriod("n\\<Enter>", false).ok);
  Period next = RunPeriod("y<Enter>", false);
  EXPECT_TRUE(next.ok);
  EXPECT_EQ(TextAt(26, 8, 29), "For Period Beginning  3/ 1/24");
  EXPECT_EQ(TextAt(26, 10, 29), "Through               6/30/25");
  // Both keys match the typed period: (2024 - 1900) * 10000 + 301 = 1240301.
  EXPECT_EQ(next.beginKey, typed.beginKey);
  EXPECT_EQ(next.endKey, typed.endKey);
  EXPECT_EQ(next.beginKey, 1240301.0);
  EXPECT_EQ(next.endKey, 1250630.0);
}

TEST(ChoosePeriod, TypedDatesAcrossTheCentury) {
  // Year 0 is 2000, giving keys 100 * 10000 + 101 and 100 * 10000 + 1231. <Enter> on the
  // destination keeps PRINTER.
  Period p = RunPeriod("n1<Enter>1<Enter>0<Enter>12<Enter>31<Enter>0<Enter>y<Enter>");
  EXPECT_TRUE(p.ok);
  EXPECT_TRUE(p.toPrinter);
  EXPECT_EQ(p.beginKey, 1000000.0 + 100 + 1);
  EXPECT_EQ(p.endKey, 1000000.0 + 1200 + 31);
  EXPECT_EQ(p.by, 0);
  EXPECT_EQ(p.ey, 0);
  EXPECT_EQ(TextAt(22, 24, 50), std::string(50, ' '));  // the date hint is gone
}

TEST(ChoosePeriod, BeginAfterEndIsAskedAgainWithoutAMessage) {
  // 1/1/99 to 1/1/98, confirmed: both fields are asked again.
  const std::string wrong = "N<Enter><Enter>99<Enter>1<Enter>1<Enter>98<Enter>y";
  ui::InitSchemes();
  StartScreen(wrong);
  Period p;
  EXPECT_THROW(ui::ChoosePeriod(p.bm, p.bd, p.by, p.em, p.ed, p.ey, p.beginKey, p.endKey,
                                p.toPrinter, p.ok, "T"),
               OutOfKeys);
  // The refused dates stay on screen, the confirm prompt and the destination heading are cleared,
  // and no tone sounds.
  EXPECT_EQ(TextAt(47, 8, 8), " 1/ 1/99");
  EXPECT_EQ(platform::AttrAt(47, 8), 0x30);  // the begin month asked again
  EXPECT_EQ(TextAt(47, 10, 8), " 1/ 1/98");
  EXPECT_EQ(TextAt(28, 15, 30), std::string(30, ' '));
  EXPECT_EQ(TextAt(33, 14, 14), std::string(14, ' '));
  EXPECT_EQ(Beeps(), 0u);

  // After the refusal the begin fields come first again. The begin year becomes 97 while the end
  // stays 1/1/98, so the period is accepted.
  p = RunPeriod(wrong + "<Enter><Enter>97<Enter><Enter><Enter><Enter>y<Enter>");
  EXPECT_TRUE(p.ok);
  EXPECT_EQ(p.beginKey, 970101.0);
  EXPECT_EQ(p.endKey, 980101.0);
}

TEST(ChoosePeriod, EqualDatesAreAPeriod) {
  // Begin and end both 1/1/90 are accepted; only a later begin is refused.
  Period p = RunPeriod("n<Enter><Enter>90<Enter>1<Enter>1<Enter>90<Enter>y<Enter>");
  EXPECT_TRUE(p.ok);
  EXPECT_EQ(p.beginKey, p.endKey);
}

TEST(ChoosePeriod, NotConfirmedStartsAgainFromTheBeginDate) {
  // Six <Enter>s keep the defaults and n rejects them. Asking restarts at the begin month, where 2
  // makes the begin 2/1/85.
  Period p = RunPeriod("n<Enter><Enter><Enter><Enter><Enter><Enter>n"
                       "2<Enter><Enter><Enter><Enter><Enter><Enter>y<Enter>");
  EXPECT_TRUE(p.ok);
  EXPECT_EQ(p.beginKey, 850201.0);
  EXPECT_EQ(p.endKey, 991231.0);
}

TEST(ChoosePeriod, BackslashLeavesWithoutAskingTheDestination) {
  // A backslash at the begin month, begin day, end month or end year each leaves with ok false,
  // the destination never drawn, and every key used.
  for (const char* keys : {"n\\<Enter>", "n<Enter>\\<Enter>", "n<Enter><Enter><Enter>\\<Enter>",
                           "n<Enter><Enter><Enter><Enter><Enter>\\<Enter>"}) {
    SCOPED_TRACE(keys);
    Period p = RunPeriod(keys);
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(TextAt(33, 14, 14), std::string(14, ' '));
    EXPECT_EQ(platform::headless::KeysLeft(), 0);
  }
}

// Each test runs in a current directory of its own, where a user's own
// work.dat may stand.
class WorkFile : public ::testing::Test {
 protected:
  // Saves the current directory, moves into one temporary directory and points the data path at
  // another, so the test can check that neither receives the work file.
  void SetUp() override {
    char buf[4096];
    ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
    saved = buf;
    ASSERT_EQ(chdir(dir.path.c_str()), 0);
    store::DatabasePath = elsewhere.Dos();
    ui::OpenWorkFile(work);
  }
  // Restores the directory so later tests do not keep running inside this test's temporary one.
  void TearDown() override {
    if (platform::IsOpen(work)) platform::Close(work);
    EXPECT_EQ(chdir(saved.c_str()), 0);
  }
  // InsertWorkRecord places the record in key order and updates count through the reference.
  void Insert(double key, int recNo, int kind = 1, const std::string& name = "NAME",
              int portfolio = 1) {
    ui::InsertWorkRecord(work, key, recNo, kind, count, name, portfolio);
  }
  // FileSize counts records: two inserts give 2.
  std::vector<store::WorkRecord> Contents() {
    std::vector<store::WorkRecord> all(platform::FileSize(work));
    for (size_t i = 0; i < all.size(); ++i) store::ReadRecord(work, static_cast<long>(i), all[i]);
    return all;
  }
  std::vector<int> RecNos() {
    std::vector<int> r;
    for (const store::WorkRecord& w : Contents()) r.push_back(w.recNo);
    return r;
  }

  TempDir dir, elsewhere;
  std::string saved;
  platform::RecordFile work;
  int count = 0;
};

// Keys 5, 3, 5, 1 read back as 1, 3, 5, 5, with the two fives in insertion order and all their
// fields intact.
TEST_F(WorkFile, EqualKeysKeepTheirInsertionOrder) {
  Insert(5, 1, 2, "FIRST FIVE", 3);
  Insert(3, 2);
  Insert(5, 3, 1, "SECOND FIVE", 4);
  Insert(1, 4);
  EXPECT_EQ(count, 4);
  std::vector<store::WorkRecord> all = Contents();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].key, 1);
  EXPECT_EQ(all[1].key, 3);
  EXPECT_EQ(all[2].key, 5);
  EXPECT_EQ(all[3].key, 5);
  EXPECT_EQ(all[2].recNo, 1);
  EXPECT_EQ(all[2].kind, 2);
  EXPECT_EQ(all[2].name, "FIRST FIVE");
  EXPECT_EQ(all[2].portfolio, 3);
  EXPECT_EQ(all[3].recNo, 3);
  EXPECT_EQ(all[3].name, "SECOND FIVE");
  EXPECT_EQ(all[3].portfolio, 4);
}

// A work.dat of the user's in the current directory is left as it was, and none appears in the
// data path. DropWorkFile closes the file.
TEST_F(WorkFile, TouchesNoFileInTheCurrentDirectoryOrTheDataPath) {
  testing_support::WriteFile(dir.File("work.dat"), "the user's own");
  ui::OpenWorkFile(work);
  Insert(1, 1);
  Insert(2, 2);
  EXPECT_EQ(platform::FileSize(work), 2);
  ui::DropWorkFile(work);
  EXPECT_FALSE(platform::IsOpen(work));
  EXPECT_EQ(testing_support::ReadFile(dir.File("work.dat")), "the user's own");
  EXPECT_EQ(access(elsewhere.File("work.dat").c_str(), F_OK), -1);
}

TEST_F(WorkFile, KeysEqualOnceStoredCountAsEqual) {
  // The stored form of 0.1 differs from the double 0.1, yet the two sort as equal keys, so all
  // four records keep insertion order.
  double stored = store::RoundToReal6(0.1);
  ASSERT_NE(stored, 0.1);
  Insert(0.1, 1);
  Insert(stored, 2);
  Insert(0.1, 3);
  Insert(stored, 4);
  EXPECT_EQ(RecNos(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(WorkFile, MatchesAStableSortInEveryOrder) {
  struct Order {
    const char* name;
    std::vector<double> keys;
  };
  // A fixed seed makes every run see the same keys.
  std::mt19937 rng(1985);
  std::vector<double> random, fewKeys, ascending, descending, mostly;
  for (int i = 0; i < 3000; ++i) {
    // Multiples of 1/8 are exact binary fractions, which lets the stored keys be compared with ==
    // below.
    random.push_back(std::uniform_int_distribution<int>(0, 100000)(rng) / 8.0);
    fewKeys.push_back(std::uniform_int_distribution<int>(1, 4)(rng));
    // i / 3 makes runs of three equal keys, testing stability within ascending and descending
    // input.
    ascending.push_back(i / 3);
    descending.push_back(3000 - i / 3);
    // Every tenth key is random and the rest ascend.
    mostly.push_back(i % 10 == 0 ? std::uniform_int_distribution<int>(0, 3000)(rng) : i);
  }
  const Order orders[] = {{"random", random},       {"few keys", fewKeys},
                          {"ascending", ascending}, {"descending", descending},
                          {"mostly ascending", mostly}};
  for (const Order& o : orders) {
    SCOPED_TRACE(o.name);
    // Reopened for each order; the size check relies on the file starting empty with count reset.
    ui::OpenWorkFile(work);
    count = 0;
    std::vector<std::pair<double, int>> want;
    for (size_t i = 0; i < o.keys.size(); ++i) {
      Insert(o.keys[i], static_cast<int>(i));
      want.push_back({o.keys[i], static_cast<int>(i)});
    }
    std::stable_sort(want.begin(), want.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<store::WorkRecord> all = Contents();
    ASSERT_EQ(all.size(), want.size());
    EXPECT_EQ(count, static_cast<int>(want.size()));
    size_t wrong = 0;
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].key != want[i].first || all[i].recNo != want[i].second) ++wrong;
    EXPECT_EQ(wrong, 0u);
  }
}

// EXPECT_EXIT runs Insert in a child process that must exit with RangeExitCode and print "out of
// range". The child works on the same file on disk, so finding only records 1 and 2 afterwards
// shows nothing was written first.
TEST_F(WorkFile, UnstorableKeyEndsTheProgramBeforeTouchingTheFile) {
  Insert(5, 1);
  Insert(7, 2);
  platform::Seek(work, 2);
  for (double bad : {-std::numeric_limits<double>::infinity(), -1e99,
                     std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EXIT(Insert(bad, 3), ::testing::ExitedWithCode(store::RangeExitCode), "out of range");
  }
  EXPECT_EQ(RecNos(), (std::vector<int>{1, 2}));
}

}  // namespace
