// The help screen over whatever text screen is showing, and the lookup of a
// place's section in the help file.
#include "platform/help.h"

#include <sstream>

#include "platform/frontend.h"
#include "platform/graphics_files.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/screen.h"

namespace platform {

// ShowHelp reads both of these; an empty HelpItem makes the title and the lookup use the place
// alone.
std::string HelpPlace;
std::string HelpItem;

namespace {

// Help text fills rows 3 to 22, so at most 20 lines are shown; row 1 holds the title and row 24
// the prompt.
constexpr int kFirstRow = 3, kLastRow = 22;

// Drops leading spaces and trailing spaces and carriage returns, so "  main \r" becomes "main"; a
// line of only spaces gives "".
std::string Trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(" \r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The section's lines; false when the file has no section of that name.
bool Section(const std::string& file, const std::string& name, std::vector<std::string>& lines) {
  // A line starting with "@" is a header, compared after trimming, so "@  main" matches "main";
  // collecting stops at the next header, so of two sections with one name only the first is used.
  std::istringstream in(file);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() >= 1 && line[0] == '@') {
      if (inside) break;
      inside = Trimmed(line.substr(1)) == name;
      continue;
    }
    if (inside) lines.push_back(line);
  }
  while (!lines.empty() && Trimmed(lines.back()).empty()) lines.pop_back();
  return inside;
}

// Without the help file a fixed text stands in for the section; with it, a place that has no
// section at all gets one line.
std::vector<std::string> HelpLines() {
  std::vector<char> bytes;
  std::string path = FindDataFile(HelpFileName);
  if (path.empty() || !ReadWholeFile(path, bytes))
    return {"The help file " + std::string(HelpFileName) + " was not found beside the program",
            "or in its share/tallimer directory, so no help can be shown here.",
            "",
            "Menus: the cursor keys, Home and End move the bar; Return chooses.",
            "Forms: type a value and press Return; a field that starts with \\ leaves.",
            "Questions ending in Y/N take one key.  Ctrl-Z suspends; fg comes back.",
            "See also: man tallimer."};
  std::vector<std::string> lines = HelpSection(std::string(bytes.begin(), bytes.end()), HelpPlace, HelpItem);
  if (lines.empty()) lines = {"No help is written for this place.  See man tallimer."};
  return lines;
}

// Any key, an extended one with its scan code; a break still ends the run.
void WaitAnyKey() {
  // The scan code of an extended key is read here too, so it cannot reach the screen underneath;
  // Ctrl-C ends the run as it does elsewhere.
  unsigned char k = CurrentFrontend()->NextKey();
  if (k == key::CtrlC) Exit(BreakExitCode);
  if (k == 0 && CurrentFrontend()->KeyWaiting()) CurrentFrontend()->NextKey();
}

}  // namespace

// For the place "Main" and the item "Add", the sections tried are "Main / Add", then "Main", then
// "*"; an empty item skips the first.
std::vector<std::string> HelpSection(const std::string& file, const std::string& place, const std::string& item) {
  std::vector<std::string> lines;
  std::string p = Trimmed(place), i = Trimmed(item);
  if (!i.empty() && Section(file, p + " / " + i, lines)) return lines;
  lines.clear();
  if (Section(file, p, lines)) return lines;
  lines.clear();
  Section(file, "*", lines);
  return lines;
}

// The text screen is saved first and restored after the key, so whatever was showing comes back
// unchanged.
void ShowHelp() {
  TextScreenCopy before;
  SaveTextScreen(before);
  SetTextAttr(7);
  ClrScr();
  TextColor(10);
  std::string title = Trimmed(HelpItem).empty() ? Trimmed(HelpPlace) : Trimmed(HelpItem);
  WriteAt(2, 1, ("H E L P   " + title).substr(0, 78));
  TextColor(3);
  std::vector<std::string> lines = HelpLines();
  for (size_t n = 0; n < lines.size() && kFirstRow + static_cast<int>(n) <= kLastRow; ++n)
    WriteAt(2, kFirstRow + static_cast<int>(n), lines[n].substr(0, 78));
  TextColor(14);
  WriteAt(24, 24, "Press Any Key To Return");
  // The prompt starts in column 24 and is 23 characters long, so column 47 puts the cursor just
  // after it.
  GotoXY(47, 24);
  WaitAnyKey();
  RestoreTextScreen(before);
}

}  // namespace platform
