// Bringing the platform up and down, and the choice of front end: the
// terminal for people, headless when TALLIMER_KEYS names a key script.
#pragma once
#include <string>

namespace platform {

constexpr int BreakExitCode = 255;      // keyboard break (Ctrl-C), as the original's
constexpr int OutOfKeysExitCode = 99;   // a key script ran out

// Picks the front end from the environment; returns false with a message when
// it cannot start (a malformed key script, no terminal, a terminal that
// cannot place the cursor).
bool Start(std::string& error);
// Restores the terminal; safe to call more than once and from signal handlers.
void Shutdown();
// Ends the run: dumps the screen when headless, restores the terminal, exits.
[[noreturn]] void Exit(int code);

// Shows what was written to the screen since it was last shown, when that
// was at least 50 ms ago, so long work shows its progress. Cheap enough to
// call on every record transfer.
void Pulse();

}  // namespace platform
