// Field entry: typed keys in, values and screen text out. A form stopped by
// running out of keys shows the screen as the user would see it while the
// field is asked again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/headless/headless.h"
#include "platform/screen.h"
#include "support/support.h"
#include "ui/entry.h"
#include "ui/menu.h"

using platform::headless::OutOfKeys;
using testing_support::StartScreen;
using testing_support::TextAt;

namespace {

// Attribute bytes the tests read back: 0x03 is what scheme 1 leaves on an item, 0x30 the
// black-on-cyan colour that SetScheme(2) sets for the field being typed, 0x0A scheme 3, used for
// shown values and hints. kQuestion is the colour the confirm question is checked against.
constexpr int kNormal = 0x03, kField = 0x30, kShown = 0x0A, kQuestion = 0x0E;

struct Date {
  int month, day, year;
  bool operator==(const Date&) const = default;
};

// EnterDate writes its results through references into date, ok and confirm. ok starts false so
// that a success is proven by the call.
struct DateRun {
  Date date;
  bool ok = false;
  bool confirm = false;
};

// The date form at (30, 8) with the question at (28, 15).
DateRun RunDate(const std::string& keys, Date start, bool showCurrent, bool confirm) {
  ui::InitSchemes();
  StartScreen(keys);
  // date starts as the given date, so with showCurrent those values are the ones displayed.
  // confirm is passed in because it decides whether the question is asked, and the answer is
  // written back into it.
  DateRun r{start, false, confirm};
  // The date fields are at (30, 8) and the Y/N question at (28, 15).
  ui::EnterDate(r.date.month, r.date.day, r.date.year, r.ok, showCurrent, r.confirm, 30, 8, 28, 15);
  return r;
}

TEST(EnterDate, ReturnKeepsEveryShownValue) {
  // Return on all three fields keeps 3/7/89. Each part is drawn right-aligned in two columns with
  // slashes between, giving " 3/ 7/89".
  DateRun r = RunDate("<Enter><Enter><Enter>", {3, 7, 89}, true, false);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.date, (Date{3, 7, 89}));
  EXPECT_EQ(TextAt(30, 8, 8), " 3/ 7/89");
  EXPECT_EQ(platform::AttrAt(30, 8), kNormal);
  // The hints stay after the form.
  EXPECT_EQ(TextAt(22, 24, 38), "Press Return to Accept Current Setting");
  EXPECT_EQ(platform::AttrAt(22, 24), kShown);
  EXPECT_EQ(TextAt(19, 25, 44), "ENTER DATA AS REQUESTED OR ENTER \"\\\" TO EXIT");
  EXPECT_EQ(platform::AttrAt(19, 25), kShown);
}

TEST(EnterDate, TakesTypedValues) {
  struct Case {
    const char* keys;
    Date want;
  };
  // Second case: 2/31 is refused on the day, which is asked again; 29 then passes only because
  // year 0 means 2000, a leap year. Third: the year field takes two characters, so "100" yields
  // 10. Fourth: months 13, 0, "ab" and "1 " are each refused before 6, and day 32 before 1. Last:
  // Return on an empty month with nothing shown is refused, and "05" is year 5.
  const Case cases[] = {
      {"12<Enter>31<Enter>99<Enter>", {12, 31, 99}},
      {"2<Enter>31<Enter>29<Enter>0<Enter>", {2, 29, 0}},  // 2/31 asked again; 2000 was a leap year
      {"1<Enter>2<Enter>100<Enter>", {1, 2, 10}},     // a year of 100 cannot be typed
      {"13<Enter>0<Enter>ab<Enter>1 <Enter>6<Enter>32<Enter>1<Enter>99<Enter>", {6, 1, 99}},
      {"<Enter>4<Enter><Enter>5<Enter><Enter>05<Enter>", {4, 5, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    DateRun r = RunDate(c.keys, {0, 0, 0}, false, false);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.date, c.want);
    // No keys left over shows that each refused entry consumed exactly its keys and nothing was
    // left unread.
    EXPECT_EQ(platform::headless::KeysLeft(), 0);
  }
}

// "/" and "-" end a field as Return does, so a date types straight through;
// on an empty field they are Return on an empty field.
TEST(EnterDate, SlashAndDashEndAFieldAsReturnDoes) {
  struct Case {
    const char* keys;
    bool showCurrent;
    Date want;
  };
  // In "01/05/25/" the trailing slash ends the year field as Return would, so no Return is needed.
  const Case cases[] = {
      {"1/15/25<Enter>", false, {1, 15, 25}},
      {"12-31-99<Enter>", false, {12, 31, 99}},
      {"01/05/25/", false, {1, 5, 25}},
      {"1/-/2/15<Enter>", false, {1, 2, 15}},  // an empty day is asked again
      {"//4<Enter>", true, {3, 7, 4}},           // empty fields keep the shown values
      {"13/-1/2/3<Enter>", false, {1, 2, 3}},    // a refused month is asked again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    DateRun r = RunDate(c.keys, {3, 7, 89}, c.showCurrent, false);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.date, c.want);
    EXPECT_EQ(platform::headless::KeysLeft(), 0);
  }
  // A typed date is redrawn in the same right-aligned form as a shown one.
  DateRun r = RunDate("1/15/25<Enter>", {0, 0, 0}, false, false);
  EXPECT_EQ(TextAt(30, 8, 8), " 1/15/25");
}

// A refused month leaves d.month unchanged. The field is redrawn in field colour, showing the
// previous month, with the cursor back at its first column, where the next read throws OutOfKeys.
TEST(EnterDate, RefusedMonthIsAskedAgainShowingThePreviousMonth) {
  for (const char* bad : {"13", "0", "ab"}) {
    SCOPED_TRACE(bad);
    ui::InitSchemes();
    StartScreen(std::string(bad) + "<Enter>");
    Date d{3, 7, 89};
    bool ok = true, confirm = false;
    EXPECT_THROW(ui::EnterDate(d.month, d.day, d.year, ok, true, confirm, 30, 8, 28, 15), OutOfKeys);
    EXPECT_EQ(TextAt(30, 8, 8), " 3/ 7/89");
    EXPECT_EQ(platform::AttrAt(30, 8), kField);
    EXPECT_EQ(platform::WhereX(), 30);
    EXPECT_EQ(platform::WhereY(), 8);
    EXPECT_EQ(d.month, 3);
  }
}

// Without a shown value an empty Return is refused. The blank form keeps its slashes, and only the
// two month cells are in field colour: column 32, the slash, stays normal.
TEST(EnterDate, EmptyFieldWithoutShownValueIsAskedAgain) {
  ui::InitSchemes();
  StartScreen("<Enter>");
  Date d{3, 7, 89};
  bool ok = true, confirm = false;
  EXPECT_THROW(ui::EnterDate(d.month, d.day, d.year, ok, false, confirm, 30, 8, 28, 15), OutOfKeys);
  EXPECT_EQ(TextAt(30, 8, 8), "  /  /  ");
  EXPECT_EQ(platform::AttrAt(30, 8), kField);
  EXPECT_EQ(platform::AttrAt(32, 8), kNormal);
}

// The backslash leaves from the month, day or year field. In "\\x" the text after it up to Return
// is also consumed. Although confirm is passed as true, nothing is asked.
TEST(EnterDate, BackslashLeavesFromAnyField) {
  for (const char* keys : {"\\<Enter>", "5<Enter>\\<Enter>", "5<Enter>5<Enter>\\x<Enter>"}) {
    SCOPED_TRACE(keys);
    DateRun r = RunDate(keys, {3, 7, 89}, true, true);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(TextAt(28, 15, 30), std::string(30, ' '));  // nothing asked
    EXPECT_EQ(platform::headless::KeysLeft(), 0);
  }
}

TEST(EnterDate, AsksToConfirmAndClearsTheQuestion) {
  struct Case {
    const char* answer;
    bool want;
  };
  // Only y and Y confirm, and any other key answers no. For <Down> both codes of the extended key
  // are read, so none is left for a later read.
  const Case cases[] = {{"y", true}, {"Y", true}, {"n", false}, {"x", false}, {"<Down>", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    DateRun r = RunDate(std::string("<Enter><Enter><Enter>") + c.answer, {3, 7, 89}, true,
                        true);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.confirm, c.want);
    EXPECT_EQ(TextAt(28, 15, 30), std::string(30, ' '));
    EXPECT_EQ(platform::headless::KeysLeft(), 0);  // an arrow's scan code is not left over
  }
  // While it waits, the question stands at (28, 15) in the question colours.
  ui::InitSchemes();
  StartScreen("<Enter><Enter><Enter>");
  Date d{3, 7, 89};
  // confirm starts true here so that the question is asked. The key script then runs out while it
  // waits.
  bool ok = false, confirm = true;
  EXPECT_THROW(ui::EnterDate(d.month, d.day, d.year, ok, true, confirm, 30, 8, 28, 15), OutOfKeys);
  EXPECT_EQ(TextAt(28, 15, 30), "ARE THESE VALUES CORRECT?  Y/N");
  EXPECT_EQ(platform::AttrAt(28, 15), kQuestion);
}

TEST(EnterDate, NoQuestionWithoutConfirm) {
  // When confirm comes in false, no question is drawn and confirm stays false.
  DateRun r = RunDate("<Enter><Enter><Enter>", {3, 7, 89}, true, false);
  EXPECT_TRUE(r.ok);
  EXPECT_FALSE(r.confirm);
  EXPECT_EQ(TextAt(28, 15, 30), std::string(30, ' '));
}

// value is not given a default; RunNumber sets it from start.
struct NumberRun {
  double value;
  bool ok = false;
};

// A number field at (30, 10).
NumberRun RunNumber(const std::string& keys, double start, bool showCurrent, bool three = false) {
  ui::InitSchemes();
  StartScreen(keys);
  NumberRun r{start};
  // three selects EnterNumber3, which shows values with three decimals instead of two.
  if (three)
    ui::EnterNumber3(30, 10, r.value, showCurrent, r.ok);
  else
    ui::EnterNumber(30, 10, r.value, showCurrent, r.ok);
  return r;
}

TEST(EnterNumber, ConvertsDecimalsAndFractions) {
  struct Case {
    const char* text;
    double want;
    const char* shown;
  };
  // Values are shown right-aligned in 12 columns with two decimals, so 12.375 is stored but
  // displayed as 12.38. An empty entry and "." both give 0. "-0" is accepted though "-3" is
  // refused. Of "123456789012345" only the first 12 characters are taken, and the display of
  // 123456789012.00 then runs to 15 columns.
  const Case cases[] = {
      {"12.", 12, "       12.00"},     {".5", 0.5, "        0.50"},
      {"1e3", 1000, "     1000.00"},   {"1E+3", 1000, "     1000.00"},
      {"2.5e-1", 0.25, "        0.25"}, {"25 1/4", 25.25, "       25.25"},
      {"12 3/8", 12.375, "       12.38"}, {"+7", 7, "        7.00"},
      {"-0", 0, "        0.00"},     {"", 0, "        0.00"},
      {".", 0, "        0.00"},      {"123456789012345", 123456789012, "123456789012.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    // The start value 99 with showCurrent false means a result of 99 could only come from the
    // entry, never from the start value.
    NumberRun r = RunNumber(std::string(c.text) + "<Enter>", 99, false);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.value, c.want);
    EXPECT_EQ(TextAt(30, 10, static_cast<int>(std::string(c.shown).size())), c.shown);
    EXPECT_EQ(platform::AttrAt(30, 10), kNormal);
  }
}

TEST(EnterNumber, RefusesEverythingButPlainNumbersAndAsksAgain) {
  // The refusals cover negatives, a fraction with no whole part or a zero denominator, stray or
  // doubled spaces, infinities and NaN, hex forms, incomplete exponents, values beyond the real's
  // range either way, separators and suffixes.
  const char* bad[] = {"-3",   "1/4",    "0 3/8", "12 3/0", "12 3/8x", "12  3/8", "inf",
                       "nan",  "INF",    "0x1p3", "0x10",   " 5",      "5 ",      "1e",
                       "1e+",  "1.2.3",  "1,5",   "--1",    "e5",      "1e99",    "-1e99",
                       "1 1e30/1e-30",   "1e-400", "$5",    "5d",      "1_0"};
  for (const char* text : bad) {
    SCOPED_TRACE(std::string("\"") + text + "\"");
    // After each refused entry, "7<Enter>" answers the second asking, which shows that a refusal
    // asks the field again instead of leaving the form.
    NumberRun r = RunNumber(std::string(text) + "<Enter>7<Enter>", 99, false);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.value, 7);
    EXPECT_EQ(TextAt(30, 10, 12), "        7.00");
    // Stopped while the field is asked again: an empty field, nothing stored.
    ui::InitSchemes();
    StartScreen(std::string(text) + "<Enter>");
    double value = 99;
    bool ok = true;
    // A refusal resets value to 0 and ok to false before the field is asked again.
    EXPECT_THROW(ui::EnterNumber(30, 10, value, false, ok), OutOfKeys);
    EXPECT_EQ(TextAt(30, 10, 12), std::string(12, ' '));
    EXPECT_EQ(platform::AttrAt(30, 10), kField);
    EXPECT_FALSE(ok);
    EXPECT_EQ(value, 0);
  }
}

// On the first attempt the current value is shown one row above the field in scheme 3, the hint is
// shown on row 24, and the field itself is blank. After a refusal both are cleared and value
// becomes 0.
TEST(EnterNumber, ShownValueAndHintOnTheFirstAttemptOnly) {
  ui::InitSchemes();
  StartScreen("");
  double value = 12.5;
  bool ok = false;
  EXPECT_THROW(ui::EnterNumber(30, 10, value, true, ok), OutOfKeys);
  EXPECT_EQ(TextAt(30, 9, 12), "       12.50");
  EXPECT_EQ(platform::AttrAt(30, 9), kShown);
  EXPECT_EQ(TextAt(20, 24, 40), "Press Return to Re-enter Displayed Value");
  EXPECT_EQ(platform::AttrAt(20, 24), kShown);
  EXPECT_EQ(TextAt(30, 10, 12), std::string(12, ' '));
  EXPECT_EQ(platform::AttrAt(30, 10), kField);

  // After a refused entry both are gone and the field starts from 0.
  StartScreen("abc<Enter>");
  value = 12.5;
  EXPECT_THROW(ui::EnterNumber(30, 10, value, true, ok), OutOfKeys);
  EXPECT_EQ(TextAt(30, 9, 12), std::string(12, ' '));
  EXPECT_EQ(TextAt(20, 24, 40), std::string(40, ' '));
  EXPECT_EQ(value, 0);
}

TEST(EnterNumber, ReturnKeepsTheShownValueOnTheFirstAttemptOnly) {
  NumberRun first = RunNumber("<Enter>", 12.5, true);
  EXPECT_TRUE(first.ok);
  EXPECT_EQ(first.value, 12.5);
  EXPECT_EQ(TextAt(30, 10, 12), "       12.50");
  EXPECT_EQ(TextAt(30, 9, 12), std::string(12, ' '));
  EXPECT_EQ(TextAt(20, 24, 40), std::string(40, ' '));

  // "-3" is refused, so the following Return falls on a second attempt. That Return yields 0, the
  // reset value, not the 12.5 first shown.
  NumberRun later = RunNumber("-3<Enter><Enter>", 12.5, true);
  EXPECT_TRUE(later.ok);
  EXPECT_EQ(later.value, 0);

  NumberRun typed = RunNumber("4<Enter>", 12.5, true);
  EXPECT_EQ(typed.value, 4);
}

// On the first attempt a backslash leaves value at 12.5. Later, after the refused "x", "\\abc"
// leaves too and consumes the rest of its line.
TEST(EnterNumber, BackslashLeavesWithoutAValue) {
  NumberRun shown = RunNumber("\\<Enter>", 12.5, true);
  EXPECT_FALSE(shown.ok);
  EXPECT_EQ(shown.value, 12.5);
  NumberRun later = RunNumber("x<Enter>\\abc<Enter>", 12.5, true);
  EXPECT_FALSE(later.ok);
  EXPECT_EQ(platform::headless::KeysLeft(), 0);
}

// Both the shown value above the field and the typed result use three decimals: 1.5 becomes
// "1.500" and 2.25 becomes "2.250".
TEST(EnterNumber, ThreeDecimalForm) {
  ui::InitSchemes();
  StartScreen("");
  double value = 1.5;
  bool ok = false;
  EXPECT_THROW(ui::EnterNumber3(30, 10, value, true, ok), OutOfKeys);
  EXPECT_EQ(TextAt(30, 9, 12), "       1.500");
  NumberRun r = RunNumber("2.25<Enter>", 0, false, true);
  EXPECT_EQ(r.value, 2.25);
  EXPECT_EQ(TextAt(30, 10, 12), "       2.250");
}

TEST(ParseFraction, WholeNumeratorAndDenominatorMustAllBePositive) {
  struct Case {
    const char* text;
    bool ok;
    double want;  // value when ok; unchanged (-5) otherwise
  };
  // A whole part, a space and a numerator/denominator are all required, each positive. Improper
  // and decimal parts pass: "2 10/4" is 2 + 2.5 = 4.5, and "1.5 1/2" is 2. Trailing text fails.
  const Case cases[] = {
      {"12 3/8", true, 12.375}, {"1 1/2", true, 1.5},   {"25 1/4", true, 25.25},
      {"2 10/4", true, 4.5},    {"1.5 1/2", true, 2},   {"3/8", false, -5},
      {"0 3/8", false, -5},     {"12 3/0", false, -5},  {"12 0/8", false, -5},
      {"12 -3/8", false, -5},   {"12 3/", false, -5},   {"12 /8", false, -5},
      {"3/8 1", false, -5},     {"12 3/8 ", false, -5}, {"1 1e30/1e-30", false, -5},
      {"12 3", false, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double value = -5;
    // ok starts as the opposite of the expected answer, so each case proves that ParseFraction
    // writes it. On failure value keeps -5.
    bool ok = !c.ok;
    ui::ParseFraction(c.text, value, ok);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(value, c.want);
  }
}

// Values are rounded to 40 significant bits, so 0.1 differs from the double 0.1 by less than
// 1e-12. The range ends between 1.7e38 and 1.8e38, and "-0.0" comes out as positive zero.
TEST(ParseReal, HoldsTheValueAsASixByteRealHoldsIt) {
  double v = 0;
  ASSERT_TRUE(ui::ParseReal("0.1", v));
  EXPECT_NE(v, 0.1);  // 40 significant bits, not 53
  EXPECT_NEAR(v, 0.1, 1e-12);
  ASSERT_TRUE(ui::ParseReal("1.7e38", v));
  EXPECT_FALSE(ui::ParseReal("1.8e38", v));
  ASSERT_TRUE(ui::ParseReal("-0.0", v));
  EXPECT_FALSE(std::signbit(v));
}

}  // namespace
