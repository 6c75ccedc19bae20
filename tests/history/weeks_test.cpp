// The week-ending form and the 52-slot ring: where PostWeek and
// PostIndexWeek put a week, what they clear, and when they ask first.
#include "fixture.h"
#include "history/history.h"
#include "history/weeks.h"
#include "platform/screen.h"

using history_test::Name;
using history_test::Symbol;
using history_test::ValueKeys;
using history_test::WeekKeys;
using testing_support::TextAt;

namespace {

// The cases drive the week form and the posting functions through the fixture's key runs. Most of
// them work on records held in memory and never on the data files.
struct HistoryWeeks : history_test::HistoryTest {};

// Each case pairs a typed date with the week-end date the form settles on, and with the year and
// week number it stores.
struct WeekCase {
  const char* typed;  // the date typed
  const char* shown;  // the date shown at (45, 5) afterwards
  int year, week;
};

TEST_F(HistoryWeeks, TheWeekIsShownByItsFriday) {
  const WeekCase cases[] = {
      {"3/20/89", " 3/17/89", 89, 11},   // a Monday: the Friday before
      {"3/17/89", " 3/17/89", 89, 11},   // the Friday itself
      {"1/1/93", " 1/ 1/93", 93, 1},     // a Friday, the first of 1993
      {"1/1/88", " 1/ 1/88", 88, 1},
      {"1/2/87", " 1/ 2/87", 87, 1},
      {"1/1/87", "12/26/86", 86, 52},    // a Thursday: the last week of 1986
      {"12/31/93", "12/31/93", 93, 53},  // 1993 has 53 Fridays
      {"1/10/00", " 1/ 8/ 0", 100, 2},   // 2000 begins on a Saturday: its weeks end on Saturdays
      {"3/3/00", " 2/26/ 0", 100, 9},    // a Friday: the Saturday before
      {"3/4/00", " 3/ 4/ 0", 100, 10},   // the leap day counts
  };
  for (const WeekCase& c : cases) {
    SCOPED_TRACE(c.typed);
    // A fresh WeekEnding for each case, so no field left by an earlier date can pass a check.
    history::WeekEnding w;
    Run(WeekKeys(c.typed), [&] { history::EnterWeekEnding(history::HistoryMode, w); });
    EXPECT_EQ(TextAt(45, 5, 8), c.shown);
    // The screen and DateText must agree on the layout, with single digits blank-padded: 2000
    // shows as " 1/ 8/ 0".
    EXPECT_EQ(history::DateText(w.month, w.day, w.year2), c.shown);
    // year keeps counting past 99 (2000 is 100), while the shown date is built from the two-digit
    // year2.
    EXPECT_EQ(w.year, c.year);
    EXPECT_EQ(w.week, c.week);
  }
}

TEST_F(HistoryWeeks, TheFormAsksAgainUntilConfirmed) {
  // There is no confirming key, so the run ends at "Is this correct ?" with the whole form still
  // drawn.
  RunUntilOut(holdings_test::DateKeys("3/20/89"), [] {
    history::WeekEnding w;
    history::EnterWeekEnding(history::HistoryMode, w);
  });
  EXPECT_EQ(TextAt(26, 1, 30), "Historical Price/Volume Update");
  EXPECT_EQ(TextAt(15, 5, 27), "For Week Ending (mm/dd/yy) ");
  EXPECT_EQ(TextAt(15, 9, 38), "Price and Volume Data Will Be Recorded");
  EXPECT_EQ(TextAt(15, 11, 41), "As Of The Market Close On Friday  3/17/89");
  EXPECT_EQ(TextAt(15, 13, 22), "Is this correct ?  Y/N");
  EXPECT_EQ(platform::AttrAt(15, 13), 14);  // yellow

  // X-dividend mode reuses the form with its own headings, and the Monday 3/20/89 still resolves
  // to Friday 3/17/89.
  RunUntilOut(holdings_test::DateKeys("3/20/89"), [] {
    history::WeekEnding w;
    history::EnterWeekEnding(history::XDividendMode, w);
  });
  EXPECT_EQ(TextAt(26, 1, 25), "  X-Dividend Price Update");
  EXPECT_EQ(TextAt(15, 5, 27), "X-Dividend Date (mm/dd/yy) ");
  EXPECT_EQ(TextAt(15, 9, 40), "Historical Prices on and before  3/17/89");
  EXPECT_EQ(TextAt(15, 11, 32), "Will be adjusted for X-Dividend ");

  // Not confirmed: the rows are blanked and a new date is asked for.
  history::WeekEnding w;
  // "n" rejects 3/17/89. Then 4/5/89, a Wednesday, resolves to Friday 3/31/89, which is week 13 of
  // 1989.
  Run(holdings_test::DateKeys("3/20/89") + "n" + WeekKeys("4/5/89"),
      [&] { history::EnterWeekEnding(history::HistoryMode, w); });
  EXPECT_EQ(w.week, 13);
  EXPECT_EQ(TextAt(15, 9, 50), std::string(50, ' '));
  // A "\" after part of a date leaves the form and sets week to 0, overwriting the 13 the same
  // WeekEnding held after the last run.
  Run("3<Enter>\\<Enter>", [&] { history::EnterWeekEnding(history::HistoryMode, w); });
  EXPECT_EQ(w.week, 0);
}

TEST_F(HistoryWeeks, BackfillStepsAcrossMonthsAndYears) {
  struct Step {
    history::WeekEnding from;
    const char* next;
    int year, week;
  };
  // Each from is a complete WeekEnding written in its own field order. NextWeek must add seven
  // days across month ends, leap Februaries and year ends.
  const Step steps[] = {
      {{3, 17, 89, 11, 89}, " 3/24/89", 89, 12},
      {{3, 31, 89, 13, 89}, " 4/ 7/89", 89, 14},
      {{2, 26, 88, 8, 88}, " 3/ 4/88", 88, 9},    // 1988: February has 29 days
      {{2, 24, 89, 8, 89}, " 3/ 3/89", 89, 9},
      {{12, 29, 89, 52, 89}, " 1/ 5/90", 90, 1},  // a new year begins with week 1
      {{12, 31, 99, 53, 99}, " 1/ 7/ 0", 100, 1}, // and 99 is followed by 00
  };
  for (const Step& s : steps) {
    history::WeekEnding w = s.from;
    // Week 53 of 1999 (12/31/99) goes to 1/7/00: the week restarts at 1 and year goes on to 100.
    history::NextWeek(w);
    EXPECT_EQ(history::DateText(w.month, w.day, w.year2), s.next);
    EXPECT_EQ(w.year, s.year);
    EXPECT_EQ(w.week, s.week);
  }
}

// A ring slot after a post: the value of an old slot, cleared, or the week posted.
constexpr int kCleared = 0, kPosted = -1;

// One post onto a record whose newest week is lastWeek, with some slots emptied beforehand. It
// gives the expected return value, the new lastWeek, and which slots shift, clear or take the new
// week.
struct RingCase {
  const char* what;
  int lastWeek;
  std::vector<int> empty;                   // slots without a week beforehand
  int year, week;
  const char* answers;                      // keys after the confirmed values
  bool ok;
  int lastWeekAfter;
  bool shifted;                             // week 53 moved every slot down one
  std::vector<std::pair<int, int>> cleared; // slot ranges cleared
  int posted;                               // the slot given the week; 0 = none
};

// Worked examples: from 8951, posting week 3 of 1990 clears slot 52 (week 52 of 1989) and slots 1
// and 2. With lastWeek 8910, week 11 of 1988 lies 52 weeks back, just past the ring, so "y"
// reinitialises the record around it.
const std::vector<RingCase>& StockCases() {
  static const std::vector<RingCase> cases = {
      {"first week of a new record", 0, {}, 89, 10, "", true, 8910, false, {{1, 9}, {11, 52}}, 10},
      {"a week skipped within the year", 8910, {}, 89, 12, "", true, 8912, false, {{11, 11}}, 12},
      {"the next week", 8910, {}, 89, 11, "", true, 8911, false, {}, 11},
      {"across a year end", 8951, {}, 90, 3, "", true, 9003, false, {{52, 52}, {1, 2}}, 3},
      {"two years on clears every other slot", 8910, {}, 92, 5, "", true, 9205, false, {{1, 4}, {6, 52}}, 5},
      {"week 53 after week 52", 9352, {}, 93, 53, "", true, 9353, true, {}, 52},
      {"week 53 after a skipped week 52", 9351, {}, 93, 53, "", true, 9353, true, {{51, 51}}, 52},
      {"week 53 after weeks 49 to 52 skipped", 9348, {}, 93, 53, "", true, 9353, true, {{48, 51}}, 52},
      {"week 53 a year after the newest", 9250, {}, 93, 53, "", true, 9353, true, {{1, 51}}, 52},
      {"week 1 after week 53", 9353, {}, 94, 1, "", true, 9401, false, {}, 1},
      {"an older week held, overwritten", 9010, {}, 89, 11, "y", true, 9010, false, {}, 11},
      {"an older week held, kept", 9010, {}, 89, 11, "xn", false, 9010, false, {}, 0},
      {"an older empty week is filled without a question", 9010, {11}, 89, 11, "", true, 9010, false, {}, 11},
      {"the newest week again, overwritten", 8910, {}, 89, 10, "Y", true, 8910, false, {}, 10},
      {"a year older: reinitialised", 9010, {}, 89, 10, "y", true, 8910, false, {{1, 9}, {11, 52}}, 10},
      {"a year older: kept", 9010, {}, 89, 10, "N", false, 9010, false, {}, 0},
      // 1988 has a week 53, so the ring holds its weeks one slot down.
      {"a week of a 53-week year, one slot down", 8910, {}, 88, 12, "y", true, 8910, false, {}, 11},
      {"week 11 of a 53-week year: no longer held", 8910, {}, 88, 11, "y", true, 8811, false,
       {{1, 10}, {12, 52}}, 11},
      {"week 2 after a week 53 never posted", 9352, {}, 94, 2, "", true, 9402, true, {{52, 52}, {1, 1}}, 2},
      {"week 1 after a week 53 never posted", 9352, {}, 94, 1, "", true, 9401, true, {{52, 52}}, 1},
  };
  return cases;
}

// Expected value source per slot: an old slot number, kCleared or kPosted.
std::vector<int> Sources(const RingCase& c) {
  // Slot 0 is left unused so the vector index matches the ring's slot numbers 1 to 52.
  std::vector<int> src(53);
  for (int w = 1; w <= 52; ++w) src[w] = w;
  for (int e : c.empty) src[e] = kCleared;
  // The emptied slots are marked before the shift, so an empty slot moves down with the rest. Slot
  // 52 keeps its own source unless a later step clears it or posts into it.
  if (c.shifted)
    for (int w = 1; w <= 51; ++w) src[w] = src[w + 1];
  // The cleared ranges are given in slot positions after the shift, so they are applied after it.
  for (auto [from, to] : c.cleared)
    for (int w = from; w <= to; ++w) src[w] = kCleared;
  // posted 0 means no slot takes the week, as in the declined cases, where only the shift and the
  // clearing remain.
  if (c.posted) src[c.posted] = kPosted;
  return src;
}

TEST_F(HistoryWeeks, PostWeekPlacesTheWeekInTheRing) {
  for (const RingCase& c : StockCases()) {
    SCOPED_TRACE(c.what);
    // set.History gives slot w the values high 100+w, low 50+w, close 75+w and volume w, so every
    // slot differs and a moved value shows which slot it came from.
    set.History("IBM", c.lastWeek);
    store::HistoryRecord h = set.stkhis.back();
    // ClearWeek empties the slots a case names, to test weeks that are held but empty.
    for (int e : c.empty) history::ClearWeek(h, e);
    const store::HistoryRecord before = h;
    bool ok = false;
    // The values 41, 39, 40 and 1200 are confirmed first; c.answers then answers whatever question
    // the week raises.
    Run(ValueKeys("41", "39", "40", "1200") + c.answers,
        [&] { ok = history::PostWeek(h, c.year, c.week, Symbol("IBM"), Name("Intl Business")); });
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(h.lastWeek, c.lastWeekAfter);
    std::vector<int> src = Sources(c);
    for (int w = 1; w <= 52; ++w) {
      int k = src[w];
      double high = k == kPosted ? 41 : k == kCleared ? 0 : before.high[k];
      double volume = k == kPosted ? 1200 : k == kCleared ? 0 : before.volume[k];
      double close = k == kPosted ? 40 : k == kCleared ? 0 : before.close[k];
      EXPECT_EQ(h.high[w], high) << "slot " << w;
      EXPECT_EQ(h.close[w], close) << "slot " << w;
      EXPECT_EQ(h.volume[w], volume) << "slot " << w;
      EXPECT_EQ(h.low[w], k == kPosted ? 39 : k == kCleared ? 0 : before.low[k]) << "slot " << w;
    }
  }
}

TEST_F(HistoryWeeks, PostWeekQuestions) {
  set.History("IBM", 8910);
  store::HistoryRecord h = set.stkhis.back();
  // Week 12 of 1988 is held in slot 11 when lastWeek is 8910, so the overwrite question shows. "q"
  // is no answer, so the run stops there.
  RunUntilOut(ValueKeys("41", "39", "40", "12") + "q", [&] { history::PostWeek(h, 88, 12, Symbol("IBM"), Name("X")); });
  EXPECT_EQ(TextAt(11, 7, 46), "Enter Data For " + Symbol("IBM") + " " + Name("X"));
  EXPECT_EQ(TextAt(20, 10, 4), "High");
  EXPECT_EQ(TextAt(20, 16, 17), "Volume (hundreds)");
  EXPECT_EQ(TextAt(15, 18, 40), "This week is already in the history file");
  EXPECT_EQ(TextAt(15, 19, 45), "Do You Wish To Overwrite With New Data? (Y/N)");
  EXPECT_EQ(TextAt(40, 10, 12), std::string(12, ' '));  // the fields are blanked first
  // Week 11 of 1988 falls outside the 52 weeks held, so the reinitialise question is asked
  // instead.
  RunUntilOut(ValueKeys("41", "39", "40", "12") + "q", [&] { history::PostWeek(h, 88, 11, Symbol("IBM"), Name("X")); });
  EXPECT_EQ(TextAt(10, 18, 61), "This week is more than one year older than the current record");
  EXPECT_EQ(TextAt(20, 19, 46), "Do You Wish To Reinitialize this Record (Y/N)?");

  // Not confirmed: the values come back shown; "\" leaves with nothing changed.
  RunUntilOut("41<Enter>39<Enter>40<Enter>12<Enter>n", [&] { history::PostWeek(h, 89, 11, Symbol("IBM"), Name("X")); });
  EXPECT_EQ(TextAt(15, 18, 29), "Are these values correct? Y/N");
  // The rejected high comes back right-aligned in 12 columns with two decimals.
  EXPECT_EQ(TextAt(40, 9, 12), "       41.00");
  store::HistoryRecord before = h;
  bool ok = true;
  // "\" at the close field returns false and leaves every field of the record untouched.
  Run("41<Enter>39<Enter>\\<Enter>", [&] { ok = history::PostWeek(h, 89, 11, Symbol("IBM"), Name("X")); });
  EXPECT_FALSE(ok);
  EXPECT_EQ(h, before);
  // After "n", a bare Enter keeps the value shown, so only the close changes, to 42; the high
  // stays 41 and the volume stays 12.
  Run("41<Enter>39<Enter>40<Enter>12<Enter>n<Enter><Enter>42<Enter><Enter>y",
      [&] { ok = history::PostWeek(h, 89, 11, Symbol("IBM"), Name("X")); });
  EXPECT_TRUE(ok);
  EXPECT_EQ(h.high[11], 41);
  EXPECT_EQ(h.close[11], 42);
  EXPECT_EQ(h.volume[11], 12);
}

// The index ring: the same moves; every held week asks, even an empty one,
// and a declined question is still a week posted.
TEST_F(HistoryWeeks, PostIndexWeekPlacesTheCloseInTheRing) {
  // Unlike PostWeek, a declined index question still returns true. Here a bare "x" is enough to
  // decline the reinitialisation.
  const std::vector<RingCase> cases = {
      {"first week of a new index", 0, {}, 89, 10, "", true, 8910, false, {{1, 9}, {11, 52}}, 10},
      {"across a year end", 8951, {}, 90, 3, "", true, 9003, false, {{52, 52}, {1, 2}}, 3},
      {"two years on", 8910, {}, 92, 5, "", true, 9205, false, {{1, 4}, {6, 52}}, 5},
      {"week 53 after week 52", 9352, {}, 93, 53, "", true, 9353, true, {}, 52},
      {"week 53 after a skipped week 52", 9351, {}, 93, 53, "", true, 9353, true, {{51, 51}}, 52},
      {"the newest week again, overwritten", 8910, {}, 89, 10, "y", true, 8910, false, {}, 10},
      {"the newest week again, kept", 8910, {}, 89, 10, "n", true, 8910, false, {}, 0},
      {"an older empty week still asks", 9010, {11}, 89, 11, "Y", true, 9010, false, {}, 11},
      {"a year older: reinitialised", 9010, {}, 89, 10, "y", true, 8910, false, {{1, 9}, {11, 52}}, 10},
      {"a year older: kept", 9010, {}, 89, 10, "x", true, 9010, false, {}, 0},
      {"a week of a 53-week year, one slot down", 8910, {}, 88, 12, "y", true, 8910, false, {}, 11},
      {"week 11 of a 53-week year: no longer held", 8910, {}, 88, 11, "n", true, 8910, false, {}, 0},
      {"week 2 after a week 53 never posted", 9352, {}, 94, 2, "", true, 9402, true, {{52, 52}, {1, 1}}, 2},
  };
  for (const RingCase& c : cases) {
    SCOPED_TRACE(c.what);
    store::IndexRecord x;
    x.symbol = "DJIA";
    x.name = Name("Dow Jones");
    x.lastWeek = static_cast<int16_t>(c.lastWeek);
    // Closes of 2000+w make every slot distinct, so a misplaced or unshifted value fails its own
    // check.
    for (int w = 1; w <= 52; ++w) x.close[w] = 2000 + w;
    for (int e : c.empty) x.close[e] = 0;
    const store::IndexRecord before = x;
    bool ok = false;
    // The first three arguments are only the date shown in the prompt. The week that gets placed
    // comes from the year and week that follow them.
    Run("2150.5<Enter>y" + std::string(c.answers), [&] { ok = history::PostIndexWeek(x, 3, 17, 89, c.year, c.week); });
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(x.lastWeek, c.lastWeekAfter);
    std::vector<int> src = Sources(c);
    for (int w = 1; w <= 52; ++w) {
      int k = src[w];
      EXPECT_EQ(x.close[w], k == kPosted ? 2150.5 : k == kCleared ? 0 : before.close[k]) << "slot " << w;
    }
  }
}

TEST_F(HistoryWeeks, PostIndexWeekScreens) {
  store::IndexRecord x;
  x.symbol = "DJIA";
  x.name = Name("Dow Jones");
  x.lastWeek = 8910;
  x.close[11] = 0;
  // The run stops at the verify question, showing the prompt with the date 3/24/88 passed in.
  RunUntilOut("2150.5<Enter>", [&] { history::PostIndexWeek(x, 3, 24, 88, 88, 11); });
  EXPECT_EQ(TextAt(32, 1, 18), "MARKET INDEX INPUT");
  EXPECT_EQ(TextAt(18, 25, 44), "Enter Data As Requested or Enter \"\\\" To Exit");
  EXPECT_EQ(TextAt(20, 10, 39), "Enter Closing Price as of   3/24/88 for");
  EXPECT_EQ(TextAt(20, 12, 25), "DJIA " + Name("Dow Jones"));
  EXPECT_EQ(TextAt(17, 18, 46), "Please Verify Your Data Entry.  Correct? (Y/N)");
  // Week 12 of 1988 is held in slot 11, whose close is 0, yet the question is still asked and
  // shows 0.00.
  RunUntilOut("2150.5<Enter>y", [&] { history::PostIndexWeek(x, 3, 24, 88, 88, 12); });
  EXPECT_EQ(TextAt(7, 18, 66), "DATA ALREADY PRESENT FOR THIS DATE =        0.00 OVERWRITE ? (Y/N)");
  // Week 11 of 1988 lies past the 52 weeks held from 8910, so the old-date question appears.
  RunUntilOut("2150.5<Enter>y", [&] { history::PostIndexWeek(x, 3, 17, 88, 88, 11); });
  EXPECT_EQ(TextAt(17, 18, 46), "Old Date - Do You Wish To Reinitialize?  (Y/N)");
  store::IndexRecord before = x;
  bool ok = true;
  // "\" at the close returns false with the record unchanged, unlike a declined question.
  Run("\\<Enter>", [&] { ok = history::PostIndexWeek(x, 3, 24, 89, 89, 12); });
  EXPECT_FALSE(ok);
  EXPECT_EQ(x, before);
}

}  // namespace
