// Ctrl-Z: the shell gets the terminal back, restored, until `fg`; then the
// screen is drawn again as it was and keys are read as before.
#include <csignal>
#include <cstdio>
#include <curses.h>
#include <unistd.h>

#include "platform/terminal/terminal.h"

namespace platform::terminal {

void Suspend() {
  def_prog_mode();
  endwin();
  std::fflush(stdout);
  // The default action stops the process; any handler is put back after.
  struct sigaction stop {}, before {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &before);
  // The whole job stops, as it does when the terminal itself sends Ctrl-Z.
  kill(0, SIGTSTP);
  sigaction(SIGTSTP, &before, nullptr);
  reset_prog_mode();
}

}  // namespace platform::terminal
