// The headless front end: keys from a script or a test, the screen to a log.
#pragma once
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform::headless {

constexpr int ScreenMark = -1;  // <Screen> in a parsed script

// Parses a key script; on error returns false with "line L, column C: why".
bool ParseKeyScript(const std::string& text, std::vector<int>& keys, std::string& error);

// Script mode, as the program runs under TALLIMER_KEYS.
bool StartScript(const std::string& scriptPath, const std::string& screenLog, bool withAttrs,
                 std::string& error);

// In-process tests: a fresh screen and an empty queue; running out of keys
// throws OutOfKeys instead of ending the process.
struct OutOfKeys : std::runtime_error {
  OutOfKeys() : std::runtime_error("the test gave too few keys") {}
};
void StartForTest();
void QueueKeys(const std::string& script);      // key script syntax
void QueueRaw(const std::vector<int>& keys);
int KeysLeft();
std::vector<std::pair<int, int>>& Tones();      // (hz, ms) sounded so far
std::vector<int>& Delays();                     // ms of each pause so far
std::vector<long>& CellsAtKeyReads();           // CellsWritten() at each key read
int& Presents();                                // times the screen was shown (key reads too)
void DumpScreen(std::string& out, bool withAttrs);

}  // namespace platform::headless
