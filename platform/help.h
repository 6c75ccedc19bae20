// The help screen: F1 (and "?" in a menu) shows what the place the user is
// at does, its keys, what it writes and how to undo it; any key puts the
// screen back as it was. The texts come from one file installed with the
// program; without it the help screen says so and the program goes on.
#pragma once
#include <string>
#include <vector>

namespace platform {

constexpr const char* HelpFileName = "tallimer-help.txt";

// Where the user is: the menu on the screen or the one the current screen
// was chosen from, and the item chosen there ("" while the menu is shown).
extern std::string HelpPlace;
extern std::string HelpItem;

// The lines for a place from a help file's text: the section "place / item",
// else "place", else "*"; sections start with a line "@ name". Nothing when
// none of them is there.
std::vector<std::string> HelpSection(const std::string& file, const std::string& place, const std::string& item);

// Shows the help for HelpPlace and HelpItem, waits for a key, restores.
void ShowHelp();

}  // namespace platform
