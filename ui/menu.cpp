// The menu bar: up to 30 items in up to three columns of ten, a highlight
// moved with the cursor keys, Return to choose, a beep for everything else.
#include "ui/menu.h"

#include "platform/help.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/sound.h"

namespace ui {

MenuBufferRecord MenuBuffer;
std::array<SchemeColours, 5> Schemes = {{{7, 0}, {3, 0}, {0, 3}, {10, 0}, {14, 0}}};

namespace {

constexpr int kFirstRow = 4;
constexpr int kColumnStep = 27;
// The buffer's texts are counted strings of these capacities: longer ones are cut.
constexpr size_t kTitleCapacity = 25, kInstructionCapacity = 80, kItemCapacity = 25;
// The section of the help file for every list a picker shows.
constexpr const char* kPickerHelp = "PICK FROM A LIST";

// The title SetMenuItems wrote last: a menu with it is a menu of the
// program's own, whose choice is where the user goes next; any other title
// is a picker's list.
std::string gMenuTitle;

int StartColumn(int count) {
  if (count <= 10) return 30;
  if (count <= 20) return 24;
  return 1;
}

// Screen position of item i (1-based) in a menu of count items.
void ItemPosition(int i, int count, int& x, int& y) {
  int column = (i - 1) / 10;
  x = StartColumn(count) + column * kColumnStep;
  y = kFirstRow + ((i - 1) % 10) * 2;
}

void DrawItem(int i, int count, int scheme) {
  int x, y;
  ItemPosition(i, count, x, y);
  SetScheme(scheme);
  platform::GotoXY(x, y);
  platform::WriteGlyphs(MenuBuffer.items[i].substr(0, kItemCapacity));  // stored names, byte for byte
}

void MoveBar(int& choice, int to, int count) {
  DrawItem(choice, count, 1);
  choice = to;
  DrawItem(choice, count, 2);
  int x, y;
  ItemPosition(choice, count, x, y);
  platform::GotoXY(x, y);
  SetScheme(1);
}

void DrawMenu(int count) {
  SetScheme(3);
  platform::ClrScr();
  platform::WriteAt(30, 1, MenuBuffer.title.substr(0, kTitleCapacity));
  DrawItem(1, count, 2);
  for (int i = 2; i <= count; ++i) DrawItem(i, count, 1);
  SetScheme(3);
  std::string instruction = MenuBuffer.instruction.substr(0, kInstructionCapacity);
  platform::GotoXY(40 - static_cast<int>(instruction.size()) / 2, 25);
  platform::Write(instruction);
  SetScheme(1);
  int x, y;
  ItemPosition(1, count, x, y);
  platform::GotoXY(x, y);
}

}  // namespace

void InitSchemes() { Schemes = {{{7, 0}, {3, 0}, {0, 3}, {10, 0}, {14, 0}}}; }

int SetMenuItems(std::string_view title, std::initializer_list<std::string_view> items) {
  MenuBuffer.title = title;
  gMenuTitle = title;
  int count = 0;
  for (std::string_view item : items) {
    if (count == 30) break;
    MenuBuffer.items[++count] = item;
  }
  return count;
}

void SetScheme(int scheme) {
  if (scheme < 1 || scheme > 4) return;
  platform::TextColor(Schemes[scheme].foreground);
  platform::TextBackground(Schemes[scheme].background);
}

void Beep() { platform::Tone(440, 250); }

int MenuBar(int count) {
  if (count < 1) count = 1;
  if (count > 30) count = 30;
  MenuBuffer.count = count;
  DrawMenu(count);
  // Help while the list is up is about the list; a picker's choice leaves
  // the help where it was, a menu's choice is the place the user goes.
  const bool ownMenu = MenuBuffer.title == gMenuTitle;
  const std::string placeBefore = platform::HelpPlace, itemBefore = platform::HelpItem;
  platform::HelpPlace = ownMenu ? MenuBuffer.title : kPickerHelp;
  platform::HelpItem.clear();
  int choice = 1;
  for (;;) {
    unsigned char k = platform::ReadKey();
    if (k == platform::key::Enter) break;
    if (k == '?') {
      platform::ShowHelp();
      continue;
    }
    if (k != 0 || !platform::KeyPressed()) {
      Beep();
      continue;
    }
    switch (platform::ReadKey()) {
      case platform::key::Down:
        if (choice % 10 == 0 || choice == count)
          Beep();
        else
          MoveBar(choice, choice + 1, count);
        break;
      case platform::key::Up:
        if (choice % 10 == 1)
          Beep();
        else
          MoveBar(choice, choice - 1, count);
        break;
      case platform::key::Left:
        if (choice >= 11)
          MoveBar(choice, choice - 10, count);
        else
          Beep();
        break;
      case platform::key::Right:
        if (choice + 10 <= count)
          MoveBar(choice, choice + 10, count);
        else
          Beep();
        break;
      case platform::key::Home:
        MoveBar(choice, 1, count);
        break;
      case platform::key::End:
        MoveBar(choice, count, count);
        break;
      default:
        Beep();
        break;
    }
  }
  MenuBuffer.choice = choice;
  if (ownMenu) {
    platform::HelpItem = MenuBuffer.items[choice];
  } else {
    platform::HelpPlace = placeBefore;
    platform::HelpItem = itemBefore;
  }
  return choice;
}

}  // namespace ui
