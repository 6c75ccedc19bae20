// Colour schemes, the error beep and the menu bar that every menu of the
// program goes through, with the one shared menu buffer.
#pragma once
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace ui {

// The shared menu buffer: every menu writes its texts here before MenuBar,
// and the pickers reuse it, so a menu rewrites them on every pass.
struct MenuBufferRecord {
  std::string title;                  // up to 25 characters, shown at (30, 1)
  std::string instruction;            // up to 80 characters, centred on row 25
  std::array<std::string, 31> items;  // items 1..30, up to 25 characters each
  int count = 0;                      // items in use, 1..30
  int choice = 0;                     // item chosen by the last MenuBar
};
extern MenuBufferRecord MenuBuffer;

// Foreground and background of each scheme, 1..4; set once at start-up.
struct SchemeColours {
  int foreground;
  int background;
};
extern std::array<SchemeColours, 5> Schemes;

void InitSchemes();       // 1 cyan, 2 black on cyan, 3 light green, 4 yellow
void SetScheme(int scheme);  // other numbers change nothing
void Beep();              // 440 Hz for 250 ms

// Writes a menu's title and items into the shared buffer and returns how
// many items there are; the instruction line is left as it stands.
int SetMenuItems(std::string_view title, std::initializer_list<std::string_view> items);

// Shows MenuBuffer's title, instruction and items 1..count and returns the
// item chosen with Return (also left in MenuBuffer.choice). No key leaves
// without a choice.
int MenuBar(int count);

}  // namespace ui
