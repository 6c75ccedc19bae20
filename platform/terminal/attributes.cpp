// Asks the terminal what it can do (primary device attributes, and whatever
// is asked before them) at start-up, keeping aside any keys typed while the
// answers were awaited.
#include <chrono>
#include <poll.h>
#include <unistd.h>

#include "platform/terminal/terminal.h"

namespace platform::terminal {

namespace {

// Takes the string commands (ESC _ ... ESC \) out of got and returns them.
std::string TakeStringCommands(std::string& got) {
  std::string taken;
  for (std::size_t start; (start = got.find("\x1b_")) != std::string::npos;) {
    std::size_t end = got.find("\x1b\\", start);
    if (end == std::string::npos) break;
    taken += got.substr(start, end + 2 - start);
    got.erase(start, end + 2 - start);
  }
  return taken;
}

}  // namespace

std::string AskDeviceAttributes(int inFd, int outFd, int timeoutMs, std::string& typed, const std::string& before) {
  typed.clear();
  std::string query = before + "\x1b[c";
  if (write(outFd, query.data(), query.size()) != static_cast<ssize_t>(query.size())) return "";
  std::string got;
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    std::size_t start = got.find("\x1b[?");
    std::size_t end = start == std::string::npos ? start : got.find('c', start);
    if (end != std::string::npos) {
      std::string reply = got.substr(start, end + 1 - start);
      got.erase(start, end + 1 - start);
      std::string answers = TakeStringCommands(got);
      typed = got;
      return answers + reply;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
    pollfd p{inFd, POLLIN, 0};
    if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) break;
    char buf[256];
    ssize_t n = read(inFd, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<std::size_t>(n));
  }
  typed = got;  // a terminal that does not answer: all of it was typed
  return "";
}

}  // namespace platform::terminal
