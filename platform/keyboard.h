// Keyboard: a queue of DOS key codes. An extended key arrives as 0 followed
// by its scan code.
#pragma once
#include <string>

namespace platform {

namespace key {
constexpr unsigned char Enter = 13, Esc = 27, Backspace = 8, Tab = 9, Space = 32, CtrlC = 3;
// Scan codes that follow a 0.
constexpr unsigned char Up = 72, Down = 80, Left = 75, Right = 77, Home = 71, End = 79,
                        PgUp = 73, PgDn = 81, Ins = 82, Del = 83, F1 = 59, F10 = 68;
}  // namespace key

bool KeyPressed();          // a key is waiting
unsigned char ReadKey();    // next key without echo; waits

// Reads a line at the cursor with echo; Backspace edits, Return ends. At most
// capacity characters are taken. Afterwards the cursor is at the start of the
// next row, as after the original's line read.
std::string ReadLine(int capacity);

}  // namespace platform
