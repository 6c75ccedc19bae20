// Ctrl-Z through the terminal front end, as a user at a shell meets it: an
// interactive bash on a pseudo-terminal starts the program, Ctrl-Z gives the
// shell back with the terminal restored, and fg brings the same screen back,
// taking keys as before.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "support/data_set.h"
#include "support/support.h"

using testing_support::ShellQuote;
using testing_support::TempDir;

namespace {

struct Shell {
  int fd = -1;
  pid_t pid = -1;
  std::string seen;  // everything the terminal was sent so far

  void Start() {
    struct winsize ws {};
    ws.ws_row = 25;
    ws.ws_col = 80;
    pid = forkpty(&fd, nullptr, nullptr, &ws);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      setenv("TERM", "xterm-256color", 1);
      setenv("PS1", "READY$ ", 1);
      unsetenv("TALLIMER_KEYS");
      unsetenv("PROMPT_COMMAND");
      execlp("bash", "bash", "--norc", "--noprofile", "-i", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  void Send(const std::string& keys) { ASSERT_EQ(write(fd, keys.data(), keys.size()), static_cast<ssize_t>(keys.size())); }
  // Reads until text has appeared after position from; a bound on the wait
  // keeps a broken program from hanging the test.
  bool WaitFor(const std::string& text, size_t from) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (seen.find(text, from) == std::string::npos) {
      if (std::chrono::steady_clock::now() > until) return false;
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 200) <= 0) continue;
      char buf[4096];
      ssize_t n = read(fd, buf, sizeof buf);
      if (n <= 0) return false;
      seen.append(buf, static_cast<size_t>(n));
    }
    return true;
  }
  ~Shell() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (fd >= 0) close(fd);
  }
};

TEST(Suspend, CtrlZGivesTheShellBackAndFgTheSameScreen) {
  TempDir data;
  holdings_test::WriteFreshSet(data.path);
  Shell sh;
  sh.Start();
  ASSERT_TRUE(sh.WaitFor("READY$ ", 0)) << sh.seen;
  size_t mark = sh.seen.size();
  sh.Send(ShellQuote(std::string(TALLIMER_BINARY_DIR) + "/tallimer") + " " + ShellQuote(data.path) + "\r");
  sh.Send("  ");  // the logo and the title
  ASSERT_TRUE(sh.WaitFor("RETURN TO DOS", mark)) << sh.seen;

  mark = sh.seen.size();
  sh.Send("\x1a");
  ASSERT_TRUE(sh.WaitFor("Stopped", mark)) << sh.seen.substr(mark);
  ASSERT_TRUE(sh.WaitFor("READY$ ", mark)) << sh.seen.substr(mark);
  // The screen was given back: the alternate screen left before the stop.
  EXPECT_NE(sh.seen.find("\x1b[?1049l", mark), std::string::npos);

  mark = sh.seen.size();
  sh.Send("fg\r");
  ASSERT_TRUE(sh.WaitFor("RETURN TO DOS", mark)) << sh.seen.substr(mark);
  ASSERT_TRUE(sh.WaitFor("M A I N", mark)) << sh.seen.substr(mark);

  // Keys are read as before: End and Return leave through the last item.
  mark = sh.seen.size();
  sh.Send("\x1b[F\r");
  ASSERT_TRUE(sh.WaitFor("READY$ ", mark)) << sh.seen.substr(mark);
  mark = sh.seen.size();
  sh.Send("echo status=$?\r");
  EXPECT_TRUE(sh.WaitFor("status=0", mark)) << sh.seen.substr(mark);
  sh.Send("exit\r");
}

}  // namespace
