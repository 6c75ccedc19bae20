// Start-up and every way out: the front end is chosen from the environment,
// and whatever ends the run restores the terminal first.
#include "platform/platform.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "platform/frontend.h"
#include "platform/headless/headless.h"
#include "platform/terminal/terminal.h"

namespace platform {
namespace {

Frontend* gFrontend = nullptr;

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
  if (gFrontend) {
    gFrontend->AtExit();
    gFrontend->Shutdown();
  }
  std::exit(code);
}

}  // namespace platform
