// The menu bar's layout, keys and beeps, and the colour schemes.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/help.h"
#include "platform/screen.h"
#include "support/support.h"
#include "ui/menu.h"

using testing_support::StartScreen;
using testing_support::TextAt;

namespace {

// All 30 items are always filled and count is ignored: MenuBar's own argument decides how many are
// shown. Each item is padded to 20 columns, the width the bar covers.
void FillItems(int count) {
  ui::InitSchemes();
  ui::MenuBuffer.title = "TEST MENU";
  ui::MenuBuffer.instruction = "Use cursor keys to find option.  Press return to select option.";
  for (int i = 1; i <= 30; ++i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "ITEM %02d             ", i);
    ui::MenuBuffer.items[i] = buf;
  }
  (void)count;
}

// Counts the tones recorded since the last StartScreen.
int Beeps() { return static_cast<int>(platform::headless::Tones().size()); }

struct MoveCase {
  int count;
  const char* keys;  // before the final Return
  int expectChoice;
  int expectBeeps;
};

TEST(MenuBar, MovesAndBeepsAtEveryEdge) {
  // With 9 or fewer items there is one column, so Right and Left always beep. With 15 items the
  // columns hold 10 and 5: from item 6, Right would reach 16, which does not exist, so it beeps.
  // With 30 there are three columns of 10: Right, Right, Right reaches 21 and then beeps, Up at 21
  // beeps, Left goes to 11 then 1 and then beeps. Every unused key beeps once.
  const MoveCase cases[] = {
      {1, "<Up><Down><Left><Right>", 1, 4},
      {9, "<Down><Down><Down><Down><Down><Down><Down><Down><Down>", 9, 1},
      {9, "<Right><Down><Right><Left>", 2, 3},
      {15, "<Down><Down><Right>", 13, 0},
      {15, "<Down><Down><Down><Down><Down><Right>", 6, 1},
      {15, "<Down><Down><Right><Left>", 3, 0},
      {15, "<Right><Down><Down><Down><Down><Down>", 15, 1},
      {30, "<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>", 10, 1},
      {30, "<Right><Right><Right><Up><Left><Left><Left>", 1, 3},
      {9, "x<Esc><Tab><PgUp><Ins>", 1, 5},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + " with " + std::to_string(c.count) + " items");
    FillItems(c.count);
    StartScreen(std::string(c.keys) + "<Enter>");
    EXPECT_EQ(ui::MenuBar(c.count), c.expectChoice);
    EXPECT_EQ(ui::MenuBuffer.choice, c.expectChoice);
    EXPECT_EQ(Beeps(), c.expectBeeps);
    for (auto [hz, ms] : platform::headless::Tones()) {
      EXPECT_EQ(hz, 440);
      EXPECT_EQ(ms, 250);
    }
  }
}

// Home and End go to the first and last item from anywhere, without a beep.
TEST(MenuBar, HomeAndEndGoToTheFirstAndLastItem) {
  // "<End><Up>" lands on 29 because End goes to 30, the last item. In "<End><Home><Up>", Up at
  // item 1 beeps.
  const MoveCase cases[] = {
      {9, "<End>", 9, 0},          {9, "<Down><Down><End><Home>", 1, 0},
      {15, "<End>", 15, 0},        {15, "<Right><Down><Home>", 1, 0},
      {30, "<End><Up>", 29, 0},    {30, "<End><Home><Up>", 1, 1},
      {1, "<End><Home>", 1, 0},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + " with " + std::to_string(c.count) + " items");
    FillItems(c.count);
    StartScreen(std::string(c.keys) + "<Enter>");
    EXPECT_EQ(ui::MenuBar(c.count), c.expectChoice);
    EXPECT_EQ(Beeps(), c.expectBeeps);
  }
  // While it waits after End, the bar sits on item 9 at row 20 with the cursor at its first
  // column, and item 1 has gone back to scheme 1.
  FillItems(9);
  StartScreen("<End>");
  EXPECT_THROW(ui::MenuBar(9), platform::headless::OutOfKeys);
  EXPECT_EQ(platform::AttrAt(30, 4), 0x03);   // item 1 left in scheme 1
  EXPECT_EQ(platform::AttrAt(30, 20), 0x30);  // item 9 under the bar
  EXPECT_EQ(platform::WhereX(), 30);
  EXPECT_EQ(platform::WhereY(), 20);
}

// F1 and "?" show the help screen over the menu; the next key, whatever it
// is, puts the menu back cell for cell and is not taken as a menu key.
TEST(MenuBar, HelpKeysShowHelpAndGiveTheSameScreenBack) {
  for (const char* helpKey : {"<F1>", "?"}) {
    SCOPED_TRACE(helpKey);
    FillItems(9);
    ui::SetMenuItems("TEST MENU", {"ITEM 01", "ITEM 02", "ITEM 03", "ITEM 04", "ITEM 05", "ITEM 06", "ITEM 07",
                                   "ITEM 08", "ITEM 09"});
    // This first run records the screen, colours and cursor with the bar on item 3. These are the
    // values the help screen must give back.
    StartScreen("<Down><Down>");
    EXPECT_THROW(ui::MenuBar(9), platform::headless::OutOfKeys);
    const std::string before = platform::ScreenText();
    std::string attrsBefore;
    for (int y = 1; y <= 25; ++y) attrsBefore += platform::RowAttrsHex(y);
    const int x = platform::WhereX(), y = platform::WhereY();

    // The help title is "H E L P" followed by the menu's title, and opening help does not beep.
    StartScreen(std::string("<Down><Down>") + helpKey);
    EXPECT_THROW(ui::MenuBar(9), platform::headless::OutOfKeys);
    EXPECT_EQ(TextAt(2, 1, 19), "H E L P   TEST MENU");
    EXPECT_EQ(TextAt(24, 24, 23), "Press Any Key To Return");
    EXPECT_EQ(Beeps(), 0);

    // Closing help with <Up> restores every character, every attribute and the cursor. Equal
    // ScreenText shows that the Up itself did not move the bar.
    StartScreen(std::string("<Down><Down>") + helpKey + "<Up>");
    EXPECT_THROW(ui::MenuBar(9), platform::headless::OutOfKeys);
    EXPECT_EQ(platform::ScreenText(), before);
    std::string attrsAfter;
    for (int r = 1; r <= 25; ++r) attrsAfter += platform::RowAttrsHex(r);
    EXPECT_EQ(attrsAfter, attrsBefore);
    EXPECT_EQ(platform::WhereX(), x);
    EXPECT_EQ(platform::WhereY(), y);

    StartScreen(std::string("<Down><Down>") + helpKey + "<Up><Down><Enter>");
    // Up closed the help, so Down moves the bar from item 3 to 4.
    EXPECT_EQ(ui::MenuBar(9), 4);  // the key that closed the help did not move the bar
  }
}

// A section for the item chosen, else for the menu, else the general one.
TEST(Help, FindsTheSectionForThePlace) {
  // "@ *" is the general section, and "@ MENU A / ITEM 1" is the section for one item. The "#"
  // line and the blank line after "keys of A" are not part of any returned section. Trailing
  // spaces in the menu and item names do not stop a match. With neither a match nor "@ *", the
  // result is empty.
  const std::string file =
      "# comment\n@ *\ngeneral\n@ MENU A\nabout A\nkeys of A\n\n@ MENU A / ITEM 1\nabout item 1\n";
  using V = std::vector<std::string>;
  EXPECT_EQ(platform::HelpSection(file, "MENU A", ""), (V{"about A", "keys of A"}));
  EXPECT_EQ(platform::HelpSection(file, "MENU A", "ITEM 1    "), (V{"about item 1"}));
  EXPECT_EQ(platform::HelpSection(file, "MENU A   ", "ITEM 2"), (V{"about A", "keys of A"}));
  EXPECT_EQ(platform::HelpSection(file, "MENU B", "ITEM 1"), (V{"general"}));
  EXPECT_EQ(platform::HelpSection("@ X\nx\n", "MENU B", ""), V{});
}

// Every menu of the program has its own section in the help file installed
// with it, so F1 never falls back to the general text on a menu.
TEST(Help, TheHelpFileHasASectionForEveryMenu) {
  // Read from the source tree: each menu heading must stand on its own "@" line, and its text must
  // fit the help screen, at most 20 lines of 78 characters.
  const std::string file = testing_support::ReadFile(std::string(TALLIMER_SOURCE_DIR) + "/data/tallimer-help.txt");
  for (const char* menu : {"M A I N   M E N U", "PORTFOLIO UPDATE MENU", "SECURITY UPDATE MENU", "UPDATE PRICES FOR:",
                           "OTHER ASSETS/LIABILITIES", "C H A R T S   M E N U", "R E P O R T S    M E N U",
                           "FILE MAINTENANCE MENU", "PICK FROM A LIST", "*"}) {
    SCOPED_TRACE(menu);
    EXPECT_NE(file.find(std::string("\n@ ") + menu + "\n"), std::string::npos);
    std::vector<std::string> lines = platform::HelpSection(file, menu, "");
    EXPECT_FALSE(lines.empty());
    EXPECT_LE(lines.size(), 20u);
    for (const std::string& l : lines) EXPECT_LE(l.size(), 78u) << l;
  }
}

TEST(MenuBar, LaysOutColumnsByCount) {
  struct Layout {
    int count, item, x, y;
  };
  // Up to 10 items form one column at x 30, item n on row 4 + 2(n - 1), so item 10 is on row 22.
  // With 15 items the columns are at 24 and 51; with 30 they are at 1, 28 and 55, ten items each.
  const Layout cases[] = {
      {1, 1, 30, 4},   {9, 1, 30, 4},   {9, 9, 30, 20},  {10, 10, 30, 22}, {15, 1, 24, 4},
      {15, 11, 51, 4}, {15, 15, 51, 12}, {30, 1, 1, 4},   {30, 20, 28, 22}, {30, 21, 55, 4},
      {30, 30, 55, 22},
  };
  for (const Layout& c : cases) {
    SCOPED_TRACE("item " + std::to_string(c.item) + " of " + std::to_string(c.count));
    FillItems(c.count);
    StartScreen("<Enter>");
    ui::MenuBar(c.count);
    char want[32];
    std::snprintf(want, sizeof want, "ITEM %02d", c.item);
    EXPECT_EQ(TextAt(c.x, c.y, 7), want);
  }
}

TEST(MenuBar, ColoursTitleBarAndInstruction) {
  FillItems(9);
  StartScreen("<Down><Enter>");
  ui::MenuBar(9);
  EXPECT_EQ(TextAt(30, 1, 9), "TEST MENU");
  EXPECT_EQ(platform::AttrAt(30, 1), 0x0A);   // scheme 3: light green
  EXPECT_EQ(platform::AttrAt(30, 4), 0x03);   // item 1 back to scheme 1
  EXPECT_EQ(platform::AttrAt(30, 6), 0x30);   // item 2 under the bar: black on cyan
  EXPECT_EQ(platform::AttrAt(49, 6), 0x30);   // the bar covers the whole padded item
  EXPECT_EQ(platform::AttrAt(30, 8), 0x03);
}

TEST(MenuBar, CentresTheInstructionLine) {
  FillItems(3);
  StartScreen("<Enter>");
  // The start column is (81 - length) / 2 with integer division: 63 characters give 9, and 68 give
  // 6, leaving column 5 blank.
  ui::MenuBar(3);  // 63 characters start at column 9
  EXPECT_EQ(TextAt(9, 25, 8), "Use curs");
  EXPECT_EQ(platform::AttrAt(9, 25), 0x0A);
  ui::MenuBuffer.instruction = std::string(68, 'x');
  StartScreen("<Enter>");
  ui::MenuBar(3);
  EXPECT_EQ(platform::CharAt(5, 25), ' ');
  EXPECT_EQ(platform::CharAt(6, 25), 'x');
}

TEST(MenuBar, MovingTheBarRedrawsOnlyTwoItems) {
  FillItems(9);
  StartScreen("<Down><Up><Enter>");
  ui::MenuBar(9);
  // Cumulative cell writes at each key read. An arrow is read as two codes (0 then 80 for Down, 0
  // then 72 for Up), so there are 5 reads. Each move repaints only the old and the new item, 20
  // cells each.
  const std::vector<long>& at = platform::headless::CellsAtKeyReads();
  ASSERT_EQ(at.size(), 5u);  // 0 and 80, 0 and 72, Return
  EXPECT_EQ(at[2] - at[0], 2 * 20);
  EXPECT_EQ(at[4] - at[2], 2 * 20);
}

TEST(MenuBar, CutsTextsToTheBufferCapacities) {
  FillItems(2);
  // Both the title and the items are cut to 25 characters: the 29-character title loses "ance",
  // and the item loses "XYZ". The remaining columns are blank.
  ui::MenuBuffer.title = "Sell By Purchase Date/Balance";
  ui::MenuBuffer.items[1] = std::string(25, 'a') + "XYZ";
  StartScreen("<Enter>");
  ui::MenuBar(2);
  EXPECT_EQ(TextAt(30, 1, 27), "Sell By Purchase Date/Bal  ");
  EXPECT_EQ(TextAt(30, 4, 27), std::string(25, 'a') + "  ");
}

TEST(SetScheme, IgnoresUnknownSchemes) {
  ui::InitSchemes();
  // Scheme 4 sets a known attribute first. Schemes 0 and 5 must then leave that attribute as it
  // is, while scheme 2 still changes it to 0x30.
  ui::SetScheme(4);
  int before = platform::TextAttr();
  ui::SetScheme(0);
  EXPECT_EQ(platform::TextAttr(), before);
  ui::SetScheme(5);
  EXPECT_EQ(platform::TextAttr(), before);
  ui::SetScheme(2);
  EXPECT_EQ(platform::TextAttr(), 0x30);
}

TEST(MenuBar, TooFewKeysFailsCleanly) {
  FillItems(3);
  // Running out of keys inside MenuBar surfaces as OutOfKeys instead of a loop that waits for keys
  // forever.
  StartScreen("<Down>");
  EXPECT_THROW(ui::MenuBar(3), platform::headless::OutOfKeys);
}

}  // namespace
