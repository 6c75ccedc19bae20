// Start-up and every way out: the front end is chosen from the environment,
// and whatever ends the run restores the terminal first. Also when the
// virtual screen is shown while the program works (the clock of Pulse).
#include "platform/platform.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "platform/frontend.h"
#include "platform/headless/headless.h"
#include "platform/journal.h"
#include "platform/terminal/terminal.h"

namespace platform {
namespace {

Frontend* gFrontend = nullptr;
bool gChanged = false;              // the screen changed since it was last shown
long gShownAt = -1000 * QuietMs;    // clock reading at the last showing
long gTestClock = -1;

long NowMs() {
  if (gTestClock >= 0) return gTestClock;
  auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void OnFatalSignal(int sig) {
  Shutdown();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void OnEndSignal(int sig) {
  Shutdown();
  std::_Exit(sig == SIGINT ? BreakExitCode : 128 + sig);
}

void InstallSignalHandlers() {
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, OnFatalSignal);
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) std::signal(sig, OnEndSignal);
}

}  // namespace

Frontend* CurrentFrontend() {
  if (!gFrontend) headless::StartForTest();  // a library user that never started: keys must be queued
  return gFrontend;
}

void SetFrontend(Frontend* fe) { gFrontend = fe; }

void ScreenWritten() {
  gChanged = true;
  if (gFrontend && NowMs() - gShownAt >= QuietMs) gFrontend->Present();
}

void ScreenShown() {
  gChanged = false;
  gShownAt = NowMs();
}

bool ScreenChangedSinceShown() { return gChanged; }

void SetClockForTest(long ms) { gTestClock = ms; }

void Pulse() {
  if (gChanged && gFrontend && NowMs() - gShownAt >= PulseMs) gFrontend->Present();
}

bool Start(std::string& error) {
  const char* keys = std::getenv("TALLIMER_KEYS");
  if (keys && *keys) {
    const char* log = std::getenv("TALLIMER_SCREEN");
    const char* attrs = std::getenv("TALLIMER_SCREEN_ATTRS");
    return headless::StartScript(keys, log ? log : "", attrs && std::strcmp(attrs, "1") == 0, error);
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "no terminal: run Tallimer in a terminal, or set TALLIMER_KEYS to a key script";
    return false;
  }
  if (!terminal::Start(error)) return false;
  InstallSignalHandlers();
  return true;
}

void Shutdown() {
  if (gFrontend) gFrontend->Shutdown();
}

[[noreturn]] void Exit(int code) {
  AbandonOperation();  // an end in the middle of an operation leaves no half-made file
  if (gFrontend) {
    gFrontend->AtExit();
    gFrontend->Shutdown();
  }
  std::exit(code);
}

}  // namespace platform
