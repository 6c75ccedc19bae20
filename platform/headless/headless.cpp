// The headless front end: keys come from a script file or a test, screens go
// to a log, tones are recorded and delays take no time.
#include "platform/headless/headless.h"

#include <cstdio>
#include <deque>
#include <fstream>
#include <sstream>

#include "platform/command_line.h"
#include "platform/frontend.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/screen.h"

namespace platform::headless {
namespace {

// Keys wait in one queue that a script or a test fills; a ScreenMark entry is not a key but a
// point at which NextKey appends a screen dump to the log.
struct Headless final : Frontend {
  std::deque<int> keys;
  std::string logPath;
  bool withAttrs = false;
  bool testMode = false;
  std::vector<std::pair<int, int>> tones;
  std::vector<int> delays;
  // CellsWritten() as it stood at each NextKey call, taken before the key is handed out.
  std::vector<long> cellsAtKeyReads;
  int presents = 0;
  std::string lastSnapshot;  // the PNG of the last key wait in graphics mode

  // Opens in append mode, so each dump follows the earlier ones in the same log; with no log path,
  // or when the file cannot be opened, nothing is written.
  void DumpToLog() {
    if (logPath.empty()) return;
    std::string out;
    DumpScreen(out, withAttrs);
    if (std::FILE* f = std::fopen(logPath.c_str(), "ab")) {
      std::fwrite(out.data(), 1, out.size(), f);
      std::fclose(f);
    }
  }

  // ScreenMark entries are skipped, so a queue holding only marks reports no key waiting.
  bool KeyWaiting() override {
    for (int k : keys)
      if (k != ScreenMark) return true;
    return false;
  }

  // Nothing to draw: the log takes the screen when a script asks for it.
  void Present() override {
    ++presents;
    ScreenShown();
  }

  // Records the cell count, shows the screen and keeps the newest non-empty snapshot before taking
  // a key, so a dump at a mark just ahead of this key includes this wait's snapshot.
  unsigned char NextKey() override {
    cellsAtKeyReads.push_back(CellsWritten());
    Present();
    std::string shot = SnapshotAtKeyWait();
    if (!shot.empty()) lastSnapshot = shot;
    for (;;) {
      // Out of keys: a test gets an OutOfKeys exception, while a script run reports on stderr and
      // exits with OutOfKeysExitCode.
      if (keys.empty()) {
        if (testMode) throw OutOfKeys();
        std::fprintf(stderr, "%s: the key script ran out while the program waited for a key\n", cli::CommandName);
        Exit(OutOfKeysExitCode);
      }
      int k = keys.front();
      keys.pop_front();
      if (k == ScreenMark) {
        DumpToLog();
        continue;
      }
      // An extended key is two queue entries, 0 and then its scan code, so it takes two calls to
      // read.
      return static_cast<unsigned char>(k);
    }
  }

  void Tone(int hz, int ms) override { tones.emplace_back(hz, ms); }
  void Delay(int ms) override { delays.push_back(ms); }
  void Shutdown() override {}
  // Only a script run dumps its last screen when the program ends; tests read the recorded state
  // directly.
  void AtExit() override {
    if (!testMode) DumpToLog();
  }
};

Headless gHeadless;

}  // namespace

// Attribute rows 1 through ScreenRows follow as hex, one row per line; the graphics section
// appears only in graphics mode and lists every text drawn.
void DumpScreen(std::string& out, bool withAttrs) {
  out += "--- screen\n";
  out += ScreenText();
  if (withAttrs) {
    out += "--- attributes\n";
    for (int y = 1; y <= ScreenRows; ++y) out += RowAttrsHex(y) + "\n";
  }
  if (InGraphicsMode()) {
    out += "--- graphics\n";
    if (!gHeadless.lastSnapshot.empty()) out += "snapshot " + gHeadless.lastSnapshot + "\n";
    out += DrawnTextLines();
  }
}

// The script is read and parsed before any front-end state changes, so a missing or bad script
// leaves the front end as it was.
bool StartScript(const std::string& scriptPath, const std::string& screenLog, bool withAttrs,
                 std::string& error) {
  std::ifstream in(scriptPath, std::ios::binary);
  if (!in) {
    error = "cannot read the key script " + scriptPath;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::vector<int> keys;
  std::string why;
  if (!ParseKeyScript(ss.str(), keys, why)) {
    error = "key script " + scriptPath + ", " + why;
    return false;
  }
  gHeadless.keys.assign(keys.begin(), keys.end());
  gHeadless.logPath = screenLog;
  gHeadless.withAttrs = withAttrs;
  gHeadless.testMode = false;
  SetFrontend(&gHeadless);
  return true;
}

// Clears everything the previous test recorded and empties the log path, so DumpToLog writes
// nothing; colour 7 and a cleared screen give each test the same starting screen.
void StartForTest() {
  gHeadless.keys.clear();
  gHeadless.tones.clear();
  gHeadless.delays.clear();
  gHeadless.cellsAtKeyReads.clear();
  gHeadless.presents = 0;
  gHeadless.lastSnapshot.clear();
  gHeadless.logPath.clear();
  gHeadless.testMode = true;
  SetFrontend(&gHeadless);
  SetTextAttr(7);
  ClrScr();
}

// New keys go after any keys already queued; a parse error becomes an invalid_argument exception.
void QueueKeys(const std::string& script) {
  std::vector<int> keys;
  std::string error;
  if (!ParseKeyScript(script, keys, error)) throw std::invalid_argument("bad key script: " + error);
  QueueRaw(keys);
}

void QueueRaw(const std::vector<int>& keys) { gHeadless.keys.insert(gHeadless.keys.end(), keys.begin(), keys.end()); }

// Counts queue entries that are not marks, so an extended key counts as two.
int KeysLeft() {
  int n = 0;
  for (int k : gHeadless.keys)
    if (k != ScreenMark) ++n;
  return n;
}

// These return references, so a test can read or clear what was recorded.
std::vector<std::pair<int, int>>& Tones() { return gHeadless.tones; }
std::vector<int>& Delays() { return gHeadless.delays; }
std::vector<long>& CellsAtKeyReads() { return gHeadless.cellsAtKeyReads; }
int& Presents() { return gHeadless.presents; }

}  // namespace platform::headless
