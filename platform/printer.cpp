// Report streams: "con" writes to the text screen, "lpt1" to the printer
// target the user configured (a file each report is appended to, or a pipe).
#include "platform/printer.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/command_line.h"
#include "platform/files.h"
#include "platform/journal.h"
#include "platform/platform.h"
#include "platform/screen.h"

extern char** environ;

namespace platform {
namespace {

struct sigaction gOldPipeAction;  // SIGPIPE as it was before the command started

bool ParentMissing(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return false;
  struct stat st;
  return stat(slash == 0 ? "/" : path.substr(0, slash).c_str(), &st) != 0 || !S_ISDIR(st.st_mode);
}

// The DOS error of a printer file that would not open.
int OpenError(int err, const std::string& path) {
  if (err == ENOENT || err == ENOTDIR) return ParentMissing(path) ? ioerr::PathNotFound : ioerr::FileNotFound;
  if (err == ENAMETOOLONG || err == ELOOP) return ioerr::PathNotFound;
  if (err == ENOSPC || err == EDQUOT || err == EFBIG || err == EIO) return ioerr::WriteFailed;
  return ioerr::AccessDenied;
}

// The last line the command wrote, for the error line.
std::string LastWords(std::FILE* log) {
  if (!log) return "";
  std::string all, line;
  std::rewind(log);
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, log)) > 0) all.append(buf, n);
  size_t end = all.find_last_not_of(" \t\r\n");
  if (end == std::string::npos) return "";
  size_t start = all.find_last_of("\r\n", end);
  line = all.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start == std::string::npos ? 0 : start + 1));
  for (char& c : line)
    if (static_cast<unsigned char>(c) < ' ') c = ' ';
  return line.size() > 200 ? line.substr(0, 200) : line;
}

std::string StatusText(int status) {
  if (WIFEXITED(status)) return "the command ended with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "the command was ended by signal " + std::to_string(WTERMSIG(status));
  return "the command did not end";
}

// Waits for the command; its wait status.
int Reap(TextStream& s) {
  int status = 0;
  if (s.fp) std::fclose(s.fp);
  s.fp = nullptr;
  while (s.pid > 0 && waitpid(s.pid, &status, 0) < 0 && errno == EINTR) {
  }
  s.pid = -1;
  sigaction(SIGPIPE, &gOldPipeAction, nullptr);
  return status;
}

[[noreturn]] void CommandFailed(TextStream& s, const std::string& how) {
  AbandonOperation();
  Shutdown();
  std::string words = LastWords(s.log);
  std::fprintf(stderr, "%s: I/O error %d on printer \"%s\": %s%s%s\n", cli::CommandName, ioerr::WriteFailed,
               s.target.c_str(), how.c_str(), words.empty() ? "" : ": ", words.c_str());
  Exit(ioerr::WriteFailed);
}

// Runs the command with the stream as its input and the log as its output.
void StartCommand(TextStream& s) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &gOldPipeAction);  // a command that stops reading is a write failure
  s.log = std::tmpfile();
  if (!s.log) s.log = std::fopen("/dev/null", "w+");  // no room for the words: the command still prints
  int fds[2];
  if (!s.log || pipe2(fds, O_CLOEXEC) != 0) CommandFailed(s, std::string("cannot start: ") + std::strerror(errno));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fileno(s.log), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fileno(s.log), STDERR_FILENO);
  std::string command = s.target.substr(1);
  char sh[] = "sh", dashC[] = "-c";
  char* argv[] = {sh, dashC, command.data(), nullptr};
  pid_t pid = -1;
  int r = posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[0]);
  if (r != 0) {
    close(fds[1]);
    CommandFailed(s, std::string("cannot start: ") + std::strerror(r));
  }
  s.pid = pid;
  s.fp = fdopen(fds[1], "w");
  if (!s.fp) CommandFailed(s, StatusText(Reap(s)));
}

// Reaches the printer at the first byte printed.
void StartPrinter(TextStream& s) {
  if (s.isPipe) return StartCommand(s);
  s.fp = std::fopen(s.target.c_str(), "ab");
  if (!s.fp) IoFail(OpenError(errno, s.target), s.target);
  // A long report is megabytes: written in large blocks, not a page at a time.
  std::setvbuf(s.fp, nullptr, _IOFBF, 256 * 1024);
}

}  // namespace

void OpenTextStream(TextStream& s, const std::string& name) {
  s = TextStream{};
  s.name = name;
  if (name == "con") {
    s.toScreen = true;
    return;
  }
  const char* target = std::getenv("TALLIMER_PRINTER");
  s.target = target && *target ? target : "lpt1.prn";
  s.isPipe = s.target[0] == '|';
}

void StreamWrite(TextStream& s, std::string_view text) {
  if (s.toScreen) {
    Write(text);
    return;
  }
  if (s.name.empty()) IoFail(ioerr::NotOpen, "lpt1");
  if (text.empty()) return;
  if (!s.fp) StartPrinter(s);
  // Most text has no form feed: memchr looks for one far quicker than rfind.
  size_t feed = std::memchr(text.data(), '\f', text.size()) ? text.rfind('\f') : std::string_view::npos;
  if (feed != std::string_view::npos) s.pageOpen = false;
  if (text.find_first_not_of("\r\n", feed == std::string_view::npos ? 0 : feed + 1) != std::string_view::npos)
    s.pageOpen = true;
  if (std::fwrite(text.data(), 1, text.size(), s.fp) == text.size()) return;
  if (!s.isPipe) IoFail(ioerr::WriteFailed, s.name);
  int status = Reap(s);
  CommandFailed(s, WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "the command stopped reading" : StatusText(status));
}

void StreamWriteLn(TextStream& s, std::string_view text) {
  StreamWrite(s, text);
  StreamWrite(s, "\r\n");  // DOS line ends on the printer too
}

void CloseTextStream(TextStream& s) {
  if (s.isPipe && s.fp) {
    bool flushed = std::fflush(s.fp) == 0;
    int status = Reap(s);
    if (!flushed && WIFEXITED(status) && WEXITSTATUS(status) == 0) CommandFailed(s, "the command stopped reading");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) CommandFailed(s, StatusText(status));
  } else if (s.fp) {
    int r = std::fclose(s.fp);
    s.fp = nullptr;
    if (r != 0) IoFail(ioerr::WriteFailed, s.name);
  }
  if (s.log) std::fclose(s.log);
  s.log = nullptr;
}

}  // namespace platform
