// Keyboard: a queue of DOS key codes. An extended key arrives as 0 followed
// by its scan code.
#pragma once
#include <string>
#include <string_view>

namespace platform {

namespace key {
constexpr unsigned char Enter = 13, Esc = 27, Backspace = 8, Tab = 9, Space = 32, CtrlC = 3;
// Scan codes that follow a 0.
constexpr unsigned char Up = 72, Down = 80, Left = 75, Right = 77, Home = 71, End = 79,
                        PgUp = 73, PgDn = 81, Ins = 82, Del = 83, F1 = 59, F10 = 68;
}  // namespace key

bool KeyPressed();          // a key is waiting
// Next key without echo; waits. In text mode F1 shows the help for the place
// the user is at (help.h) and is not returned.
unsigned char ReadKey();

// Reads a line at the cursor with echo; Backspace edits, Return ends, and so
// does any character of enders (not taken into the line). At most capacity
// characters are taken. Afterwards the cursor is at the start of the next
// row, as after the original's line read.
std::string ReadLine(int capacity, std::string_view enders = {});

}  // namespace platform
