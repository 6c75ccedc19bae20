// Values a form cannot take: a day past its month's end and a number beyond
// its bound are refused with a beep and a reason on row 23, and the same
// field is asked again.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless.h"
#include "platform/screen.h"
#include "support/support.h"
#include "ui/entry.h"
#include "ui/menu.h"

using platform::headless::OutOfKeys;
using testing_support::Row;
using testing_support::StartScreen;

namespace {

// The defaulted == lets EXPECT_EQ compare a whole date.
struct Date {
  int month, day, year;
  bool operator==(const Date&) const = default;
};

// Each run resets the schemes and the key queue. ok starts false, so a true result must come from
// EnterDate.
Date RunDate(const std::string& keys, bool& ok) {
  ui::InitSchemes();
  StartScreen(keys);
  Date d{0, 0, 0};
  bool confirm = false;
  ok = false;
  ui::EnterDate(d.month, d.day, d.year, ok, false, confirm, 30, 8, 28, 15);
  return d;
}

TEST(DateRefusal, DaysPastTheMonthsEndAreAskedAgain) {
  struct Case {
    const char* keys;  // a refused date, then a day and year that exist
    const char* reason;
    int fields;  // fields typed up to the refusal
    Date want;
  };
  // fields is the number of <Enter>-ended fields typed before the refusal: two when the day alone
  // is impossible, three when only the year rules out 29 February. Every case ends with one tone
  // and row 23 blank.
  const Case cases[] = {
      {"2<Enter>31<Enter>28<Enter>24<Enter>", "2/31 is not a date", 2, {2, 28, 24}},
      {"2<Enter>30<Enter>1<Enter>24<Enter>", "2/30 is not a date", 2, {2, 1, 24}},
      {"4<Enter>31<Enter>30<Enter>99<Enter>", "4/31 is not a date", 2, {4, 30, 99}},
      {"6<Enter>31<Enter>30<Enter>5<Enter>", "6/31 is not a date", 2, {6, 30, 5}},
      {"9<Enter>31<Enter>1<Enter>5<Enter>", "9/31 is not a date", 2, {9, 1, 5}},
      {"11<Enter>31<Enter>30<Enter>5<Enter>", "11/31 is not a date", 2, {11, 30, 5}},
      // 2025 and 1999 have no 29 February: the year sends the day back.
      {"2<Enter>29<Enter>25<Enter>28<Enter>25<Enter>", "2/29/25 is not a date", 3, {2, 28, 25}},
      {"2<Enter>29<Enter>99<Enter>28<Enter>99<Enter>", "2/29/99 is not a date", 3, {2, 28, 99}},
      {"2<Enter>29<Enter>1<Enter>28<Enter>1<Enter>", "2/29/01 is not a date", 3, {2, 28, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    bool ok = false;
    EXPECT_EQ(RunDate(c.keys, ok), c.want);
    EXPECT_TRUE(ok);
    EXPECT_EQ(platform::headless::KeysLeft(), 0);
    EXPECT_EQ(platform::headless::Tones().size(), 1u);
    EXPECT_EQ(Row(23).find_first_not_of(' '), std::string::npos) << "the reason stays after the date is taken";

    // Stopped at the refusal: the reason is on the message line.
    std::string keys = c.keys;
    size_t cut = 0;
    // cut ends just after the fields-th "<Enter>", which is seven characters long. For
    // "2<Enter>31<Enter>…" with two fields, cut is 17, leaving "2<Enter>31<Enter>".
    for (int i = 0; i < c.fields; ++i) cut = keys.find("<Enter>", cut) + 7;
    ui::InitSchemes();
    StartScreen(keys.substr(0, cut));
    Date d{0, 0, 0};
    bool confirm = false;
    EXPECT_THROW(ui::EnterDate(d.month, d.day, d.year, ok, false, confirm, 30, 8, 28, 15), OutOfKeys);
    EXPECT_NE(Row(23).find(c.reason), std::string::npos) << Row(23);
  }
}

TEST(DateRefusal, LeapDaysAndMonthEndsThatExistAreTaken) {
  // Years 0, 24, 32 and 96 all take 29 February, and real month ends are taken as typed, with no
  // tone.
  const std::pair<const char*, Date> cases[] = {
      {"2<Enter>29<Enter>24<Enter>", {2, 29, 24}}, {"2<Enter>29<Enter>0<Enter>", {2, 29, 0}},
      {"2<Enter>29<Enter>96<Enter>", {2, 29, 96}}, {"2<Enter>29<Enter>32<Enter>", {2, 29, 32}},
      {"1<Enter>31<Enter>25<Enter>", {1, 31, 25}}, {"12<Enter>31<Enter>99<Enter>", {12, 31, 99}},
      {"4<Enter>30<Enter>25<Enter>", {4, 30, 25}}, {"2<Enter>28<Enter>25<Enter>", {2, 28, 25}},
  };
  for (const auto& [keys, want] : cases) {
    SCOPED_TRACE(keys);
    bool ok = false;
    EXPECT_EQ(RunDate(keys, ok), want);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(platform::headless::Tones().empty());
  }
}

// Each text exceeds its maximum. When input stops right after it, the field refuses with one tone
// and leaves ok false; when 5 is typed next, 5 is taken and row 23 is cleared.
TEST(NumberRefusal, BeyondTheFieldsBoundIsAskedAgainWithTheReason) {
  struct Case {
    const char* text;
    double maximum;
  };
  const Case cases[] = {
      {"1e38", 1e4},     {"10001", 1e4},   {"1.7e38", 1e7}, {"10000000.01", 1e7},
      {"1e13", 1e12},    {"99999 1/2", 1e4}, {"1e11", 1e10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ui::InitSchemes();
    StartScreen(std::string(c.text) + "<Enter>");
    double value = 3;
    bool ok = false;
    EXPECT_THROW(ui::EnterNumber(30, 10, value, false, ok, c.maximum), OutOfKeys);
    EXPECT_NE(Row(23).find("Too large: at most"), std::string::npos) << Row(23);
    EXPECT_EQ(platform::headless::Tones().size(), 1u);
    EXPECT_FALSE(ok);

    ui::InitSchemes();
    StartScreen(std::string(c.text) + "<Enter>5<Enter>");
    EXPECT_NO_THROW(ui::EnterNumber(30, 10, value, false, ok, c.maximum));
    EXPECT_TRUE(ok);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(Row(23).find_first_not_of(' '), std::string::npos);
  }
  // The bound itself is taken.
  ui::InitSchemes();
  // The bound is inclusive: 10000 against a maximum of 1e4 is taken.
  StartScreen("10000<Enter>");
  double value = 0;
  bool ok = false;
  ui::EnterNumber(30, 10, value, false, ok, 1e4);
  EXPECT_TRUE(ok);
  EXPECT_EQ(value, 10000);
}

}  // namespace
