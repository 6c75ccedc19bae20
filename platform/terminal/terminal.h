// The terminal front end (ncursesw) and the pure pieces it is built from,
// which the tests check on their own.
#pragma once
#include <string>
#include <vector>

namespace platform::terminal {

bool Start(std::string& error);

// Stops the program with the terminal restored until the shell continues it
// (fg); the caller draws the whole screen again afterwards.
void Suspend();

// Sends before (other queries, whose answers come first) and a primary device
// attributes query to outFd and waits up to timeoutMs for the reply on inFd,
// which it returns ("" when none came) after the answers to before (string
// commands "ESC _ ... ESC \\"); whatever else arrived meanwhile (keys typed
// ahead) is left in typed, in order.
std::string AskDeviceAttributes(int inFd, int outFd, int timeoutMs, std::string& typed, const std::string& before = "");

// curses colour number for a DOS colour 0..15 (DOS 1 is blue and 4 red,
// where curses has them the other way round; 8..15 are the bright ones).
int CursesColour(int dosColour);

// A cell's look on a terminal without colours: a coloured background shows
// in reverse video, a bright foreground in bold.
struct MonoLook {
  bool reverse = false, bold = false, blink = false;
};
MonoLook MonoAttributes(int attr);

// The terminal's line-drawing character (the letter of the alternate
// character set, as curses' ACS tables name it) for a code page 437 byte,
// used where the locale cannot write the character; 0 when there is none.
char LineDrawingFor(unsigned char c);

// DOS key codes for a key that curses reported (isKeyCode: a KEY_* value);
// nothing when the key has no DOS form.
void TranslateCursesKey(int code, bool isKeyCode, std::vector<unsigned char>& out);

// DOS key codes for an escape sequence the terminal sent that curses did not
// know (seq starts after the ESC). False when it is not a key we know.
bool DecodeEscapeSequence(const std::string& seq, std::vector<unsigned char>& out);

// DOS key codes for an Esc and what followed it within the escape timeout
// (seq, ASCII, possibly empty): nothing is Esc itself; a known sequence is its
// key; a printable key is that key with Alt, 0 and its scan code (Alt+Q..P
// 16..25, A..L 30..38, Z..M 44..50, 1..0 120..129); an unknown sequence is
// dropped; a control key after Esc is Esc and that key.
void DecodeAfterEscape(const std::string& seq, std::vector<unsigned char>& out);

}  // namespace platform::terminal
