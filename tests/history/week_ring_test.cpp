// The ring through a year with a week 53: 1993 ends on Friday 31 December,
// its week 53. Weeks are posted one by one into 1994 and, after each, every
// week held is addressed by its date and compared with a model of the ring
// kept here: the 52 newest weeks, newest first, as the readers walk them.
#include <algorithm>
#include <map>

#include "fixture.h"
#include "history/history.h"
#include "holdings/corrections.h"
#include "holdings/session.h"
#include "platform/screen.h"
#include "store/real6.h"
#include "store/years.h"
#include "ui/week_slots.h"

using history_test::Name;
using history_test::Symbol;
using history_test::ValueKeys;
using history_test::WeekKeys;
using testing_support::TextAt;

namespace {

struct WeekRing : history_test::HistoryTest {};

// Every week of 1993 (53) and of 1994 (52), oldest first, as week codes.
std::vector<int> Weeks9394() {
  std::vector<int> weeks;
  for (int w = 1; w <= 53; ++w) weeks.push_back(9300 + w);
  for (int w = 1; w <= 52; ++w) weeks.push_back(9400 + w);
  return weeks;
}

// The ring as the readers take it: the newest week in slot lastWeek mod 100
// (52 for week 53), each older one a slot before, from slot 1 round to 52.
int ReaderSlot(int lastWeek, int back) {
  int newest = lastWeek % 100 == 53 ? 52 : lastWeek % 100;
  return ((newest - 1 - back) % 52 + 52) % 52 + 1;
}

// What the ring should hold: the closes of the weeks posted, and the list of
// weeks up to the newest, a week never posted counting as empty.
struct Model {
  std::vector<int> weeks;          // every week up to the newest, oldest first
  std::map<int, double> closes;    // the weeks posted
  double Back(int back) const {    // close of the week back weeks before the newest
    if (back >= static_cast<int>(weeks.size())) return 0;
    auto at = closes.find(weeks[weeks.size() - 1 - static_cast<size_t>(back)]);
    return at == closes.end() ? 0 : at->second;
  }
  int Week(int back) const { return weeks[weeks.size() - 1 - static_cast<size_t>(back)]; }
};

std::string Money(double v) { return std::to_string(static_cast<int>(v)); }

// The close a week is posted with: its week code, so every week differs.
double CloseOf(int code) { return code; }

void ExpectRingIsModel(const store::HistoryRecord& h, const Model& m) {
  for (int back = 0; back < 52; ++back) {
    int slot = ReaderSlot(h.lastWeek, back);
    EXPECT_EQ(h.close[slot], m.Back(back)) << back << " weeks back, slot " << slot;
    EXPECT_EQ(h.high[slot], m.Back(back) == 0 ? 0 : m.Back(back) + 1) << back << " weeks back";
  }
}

// Posts every week of 1993 and 1994 but those in skip; after each post
// every week held is overwritten by its date in a copy of the ring, which
// must change that week and no other, and the week before the oldest held
// asks to start afresh.
void WalkTheRing(WeekRing& t, const std::vector<int>& skip) {
  store::HistoryRecord h;
  h.symbol = Symbol("IBM");
  Model m;
  for (int code : Weeks9394()) {
    m.weeks.push_back(code);
    if (std::find(skip.begin(), skip.end(), code) != skip.end()) continue;
    SCOPED_TRACE("posted " + std::to_string(code));
    double close = CloseOf(code);
    t.Run(ValueKeys(Money(close + 1), Money(close - 1), Money(close), "5"),
          [&] { history::PostWeek(h, code / 100, code % 100, Symbol("IBM"), Name("Intl Business")); });
    m.closes[code] = close;
    ASSERT_EQ(h.lastWeek, code);
    ExpectRingIsModel(h, m);
    for (int back = 0; back < 52 && back < static_cast<int>(m.weeks.size()); ++back) {
      int week = m.Week(back);
      store::HistoryRecord copy = h;
      std::string answer = m.Back(back) != 0 ? "y" : "";  // an empty week is filled without a question
      t.Run(ValueKeys("8", "6", "7", "1") + answer,
            [&] { history::PostWeek(copy, week / 100, week % 100, Symbol("IBM"), Name("X")); });
      int slot = ReaderSlot(h.lastWeek, back);
      for (int s = 1; s <= 52; ++s)
        EXPECT_EQ(copy.close[s], s == slot ? 7 : h.close[s]) << "week " << week << " corrected, slot " << s;
    }
    if (m.weeks.size() > 52) {
      int gone = m.Week(52);
      store::HistoryRecord copy = h;
      t.RunUntilOut(ValueKeys("8", "6", "7", "1"),
                    [&] { history::PostWeek(copy, gone / 100, gone % 100, Symbol("IBM"), Name("X")); });
      EXPECT_EQ(TextAt(10, 18, 61), "This week is more than one year older than the current record") << gone;
      EXPECT_EQ(copy, h);
    }
  }
}

TEST_F(WeekRing, EveryWeekHeldIsAddressedByItsDateThroughWeek53) { WalkTheRing(*this, {}); }

// A week 53 that is never posted leaves an empty week in its place.
TEST_F(WeekRing, AWeek53NeverPostedCountsAsAnEmptyWeek) { WalkTheRing(*this, {9353, 9401, 9402}); }

// The index ring: the question shows the close of the week asked about.
TEST_F(WeekRing, IndexClosesAreAddressedByTheirDate) {
  store::IndexRecord x;
  x.symbol = "DJIA";
  x.name = Name("Dow Jones");
  Model m;
  for (int code : Weeks9394()) {
    SCOPED_TRACE("posted " + std::to_string(code));
    m.weeks.push_back(code);
    Run(Money(CloseOf(code)) + "<Enter>y", [&] { history::PostIndexWeek(x, 1, 1, 93, code / 100, code % 100); });
    m.closes[code] = CloseOf(code);
    for (int back = 0; back < 52 && back < static_cast<int>(m.weeks.size()); ++back) {
      int week = m.Week(back);
      store::IndexRecord copy = x;
      Run("7<Enter>yy", [&] { history::PostIndexWeek(copy, 1, 1, 93, week / 100, week % 100); });
      EXPECT_EQ(TextAt(7, 18, 66), "DATA ALREADY PRESENT FOR THIS DATE =" + platform::FormatReal(m.Back(back), 12, 2) +
                                       " OVERWRITE ? (Y/N)")
          << week;
      int slot = ReaderSlot(x.lastWeek, back);
      for (int s = 1; s <= 52; ++s) EXPECT_EQ(copy.close[s], s == slot ? 7 : x.close[s]) << week << " slot " << s;
    }
    if (m.weeks.size() > 52) {
      store::IndexRecord copy = x;
      int gone = m.Week(52);
      Run("7<Enter>yn", [&] { history::PostIndexWeek(copy, 1, 1, 93, gone / 100, gone % 100); });
      EXPECT_EQ(TextAt(17, 18, 46), "Old Date - Do You Wish To Reinitialize?  (Y/N)") << gone;
    }
  }
}

// The history of 1993 posted through week 53 (and a week or a year of
// 1994), written to a data set with one holding of it.
struct Posted {
  int lastWeek;
  store::HistoryRecord h;
};

Posted PostThrough(int lastWeek) {
  Posted p{lastWeek, {}};
  p.h.symbol = Symbol("IBM");
  for (int code : Weeks9394()) {
    if (code > lastWeek) break;
    double close = CloseOf(code);
    testing_support::StartScreen(ValueKeys(Money(close + 1), Money(close - 1), Money(close), "5"));
    history::PostWeek(p.h, code / 100, code % 100, Symbol("IBM"), Name("Intl Business"));
  }
  return p;
}

// The close of week code in a ring, found by walking back from the newest.
int SlotHolding(const store::HistoryRecord& h, int code) {
  for (int back = 0; back < 52; ++back)
    if (h.close[ReaderSlot(h.lastWeek, back)] == CloseOf(code)) return ReaderSlot(h.lastWeek, back);
  return 0;
}

// The X-dividend of 7/23/93 and a 2 for 1 split of that date change the
// weeks up to 23 July and none after, however far the ring has moved on.
TEST_F(WeekRing, XDividendAndSplitChangeTheWeeksOnAndBeforeTheirDate) {
  for (int lastWeek : {9353, 9401, 9420, 9428}) {  // 9428: 23 July is the oldest week held
    SCOPED_TRACE(lastWeek);
    Fresh();
    Posted p = PostThrough(lastWeek);
    set.stkhis.push_back(p.h);
    set.Holding("IBM", 1, 1);
    set.Write(dir.path);
    Run("<Enter>" + WeekKeys("7/23/93") + "930<Enter>y", history::AdjustForXDividend);  // week 30, closing at 9330
    store::HistoryRecord x = Histories()[1];
    for (int code : Weeks9394()) {
      int slot = code <= lastWeek ? SlotHolding(p.h, code) : 0;
      if (slot == 0) continue;
      double factor = code <= 9330 ? (9330.0 - 930) / 9330 : 1;
      EXPECT_EQ(x.close[slot], store::RoundToReal6(p.h.close[slot] * factor)) << code;
    }

    set.stkhis[1] = p.h;
    set.Write(dir.path);
    testing_support::StartScreen("<Enter>7<Enter>23<Enter>93<Enter>2<Enter>1<Enter>y");
    holdings::RecordStockSplit();
    holdings::CloseSessionFiles();
    store::HistoryRecord s = Histories()[1];
    for (int code : Weeks9394()) {
      int slot = code <= lastWeek ? SlotHolding(p.h, code) : 0;
      if (slot == 0) continue;
      EXPECT_EQ(s.close[slot], p.h.close[slot] / (code <= 9330 ? 2 : 1)) << code;
    }
    EXPECT_SOUND(dir.path);
  }
}

// Week 1 of 1993 leaves the ring when week 53 comes in: an X-dividend of its
// date is refused, and One Stock 1 Week asks to start afresh.
TEST_F(WeekRing, TheWeekPushedOutByWeek53IsNoLongerHeld) {
  Posted p = PostThrough(9353);
  set.stkhis.push_back(p.h);
  set.Holding("IBM", 1, 1);
  set.Write(dir.path);
  Run("<Enter>" + WeekKeys("1/1/93") + "x", history::AdjustForXDividend);
  EXPECT_EQ(TextAt(12, 10, 57), "Date specified is not within the range of your historical");
  Run("<Enter>" + WeekKeys("1/8/93") + "1<Enter>y", history::AdjustForXDividend);  // week 2 still is
  EXPECT_EQ(Histories()[1].close[1], store::RoundToReal6(9302.0 * ((9302.0 - 1) / 9302)));

  RunUntilOut("<Enter>" + WeekKeys("1/1/93") + ValueKeys("1", "1", "1", "1"), history::UpdateOneStock);
  EXPECT_EQ(TextAt(10, 18, 61), "This week is more than one year older than the current record");
  Run("<Enter>" + WeekKeys("12/24/93") + ValueKeys("3", "1", "2", "1") + "y", history::UpdateOneStock);
  store::HistoryRecord h = Histories()[1];
  EXPECT_EQ(h.close[51], 2);     // week 52, one slot down
  EXPECT_EQ(h.close[52], 9353);  // week 53 stays
  EXPECT_SOUND(dir.path);
}

struct SlotCase {
  int lastWeek, week;
  int slot;  // 0 = not held
};

TEST(WeekSlots, TheSlotOfAWeekFollowsFromItsDistanceToTheNewest) {
  EXPECT_EQ(store::WeeksIn(88), 53);   // 1 January a Friday
  EXPECT_EQ(store::WeeksIn(89), 52);
  EXPECT_EQ(store::WeeksIn(93), 53);
  EXPECT_EQ(store::WeeksIn(100), 53);  // begins on a Saturday, leap: 30 and 31 December
  EXPECT_EQ(store::WeeksIn(126), 52);
  EXPECT_EQ(store::WeeksIn(127), 53);  // 31 December 2027 is a Friday
  EXPECT_EQ(store::WeeksIn(32), 52);   // 1932 as the rule counts it from 1933
  const SlotCase cases[] = {
      {8910, 8910, 10}, {8910, 8811, 0},  {8910, 8812, 11}, {8910, 8853, 52}, {8910, 8911, 0},
      {9010, 8911, 11}, {9010, 8910, 0},  {8951, 8901, 1},  {9353, 9353, 52}, {9353, 9352, 51},
      {9353, 9329, 28}, {9353, 9301, 0},  {9353, 9302, 1},  {9401, 9353, 52}, {9401, 9302, 0},
      {9452, 9401, 1},  {9452, 9353, 0},  {9420, 9329, 28}, {0, 8910, 0},
  };
  for (const SlotCase& c : cases) EXPECT_EQ(ui::SlotOfWeek(c.lastWeek, c.week), c.slot) << c.lastWeek << " " << c.week;
  EXPECT_EQ(ui::WeeksBetween(9352, 9401), 2);
  EXPECT_EQ(ui::WeeksBetween(9401, 9352), -2);
  EXPECT_EQ(ui::WeekBefore(9401, 1), 9353);
  EXPECT_EQ(ui::WeekBefore(9401, 2), 9352);
  EXPECT_EQ(ui::WeekBefore(9002, 3), 8951);
}

}  // namespace
