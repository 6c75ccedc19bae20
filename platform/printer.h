// Named text streams: "con" is the text screen, "lpt1" the printer, whose
// target is TALLIMER_PRINTER (a file path, or |command), lpt1.prn by default.
// The printer is reached at the first byte printed, so a report left before
// its first line touches no file and starts no command. A printer that fails
// (a file that cannot be written, a command that stops reading or ends with
// a status other than 0) ends the program with I/O error 101, or the open's
// error for a file, after one line on standard error; what a command writes
// itself goes to a private temporary file, never to the screen, and its last
// line is quoted in that error line.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

struct TextStream {
  bool toScreen = false;
  bool isPipe = false;
  std::FILE* fp = nullptr;
  std::string name;       // "con" or "lpt1"
  std::string target;     // the printer as configured: a path or |command
  int pid = -1;           // the printer command while it runs
  std::FILE* log = nullptr;  // what the command writes to its stdout and stderr
  bool pageOpen = false;  // more than line ends printed since the last form feed
};

void OpenTextStream(TextStream& s, const std::string& name);  // "con" or "lpt1"
void StreamWrite(TextStream& s, std::string_view text);
void StreamWriteLn(TextStream& s, std::string_view text = {});
void CloseTextStream(TextStream& s);

}  // namespace platform
