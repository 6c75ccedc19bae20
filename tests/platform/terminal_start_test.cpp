// The terminal front end on a real pseudo-terminal: a terminal that cannot
// place the cursor is refused as a missing one is, and a capable one starts
// and gives way to Ctrl-C.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/support.h"

using testing_support::TempDir;

namespace {

struct TerminalRun {
  int status = -1;     // exit status; -1 when it did not exit by itself
  std::string output;  // everything written to the terminal
};

// Runs tallimer in cwd on a new 80 x 25 pseudo-terminal with the given TERM.
// When it draws anything, keys are typed; a run that never ends is killed
// after 30 seconds.
TerminalRun RunOnTerminal(const std::string& term, const std::string& cwd, const std::string& keys) {
  std::string binary = std::string(TALLIMER_BINARY_DIR) + "/tallimer";
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return {};
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(126);
    setenv("TERM", term.c_str(), 1);
    for (const char* var : {"TALLIMER_KEYS", "LINES", "COLUMNS"}) unsetenv(var);
    execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  TerminalRun run;
  bool typed = keys.empty(), ended = false;
  for (int waited = 0; !ended && waited < 30000;) {
    pollfd p{master, POLLIN, 0};
    int r = poll(&p, 1, 100);
    if (r == 0) {
      waited += 100;
      continue;
    }
    char buf[4096];
    ssize_t n = read(master, buf, sizeof buf);
    ended = n <= 0;  // the program ended and closed the terminal
    if (ended) break;
    run.output.append(buf, static_cast<size_t>(n));
    if (!typed) {
      typed = write(master, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
    }
  }
  if (!ended) kill(pid, SIGKILL);
  int raw = 0;
  waitpid(pid, &raw, 0);
  if (ended && WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
  close(master);
  return run;
}

TEST(TerminalStart, ATerminalWithoutCursorAddressingIsRefused) {
  TempDir dir;
  TerminalRun run = RunOnTerminal("dumb", dir.path, "");
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find("cannot use this terminal (is TERM set?)"), std::string::npos) << run.output;
}

TEST(TerminalStart, ACapableTerminalStartsAndCtrlCEndsTheRun) {
  struct stat st;
  if (stat("/usr/share/terminfo/x/xterm", &st) != 0 && stat("/lib/terminfo/x/xterm", &st) != 0)
    GTEST_SKIP() << "no terminfo entry for xterm";
  TempDir dir;
  TerminalRun run = RunOnTerminal("xterm", dir.path, "\x03");
  EXPECT_EQ(run.status, 255) << run.output;
  EXPECT_EQ(run.output.find("cannot use this terminal"), std::string::npos) << run.output;
}

}  // namespace
