// The data-directory lock over flock(2). The file is removed by the last
// holder: a taker checks, once it holds the lock, that the file it locked is
// still the one under the name, so a removal between its open and its lock
// never lets two programs in.
#include "platform/files_lock.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/paths.h"
#include "platform/screen.h"

namespace platform {
namespace {

struct Held {
  std::string hostPath;  // the lock file
  int fd = -1;
  bool shared = false;
};

Held gHeld;
bool gAtExit = false;
bool gRefused = false;

bool SameFile(int fd, const std::string& path) {
  struct stat a, b;
  return fstat(fd, &a) == 0 && stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The process the file names, when it is still running.
long HolderOf(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[24] = {};
  ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n <= 0) return 0;
  long pid = std::strtol(text, nullptr, 10);
  return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) ? pid : 0;
}

void Release(Held& h) {
  if (h.fd < 0) return;
  // The last holder removes the file; the others leave it to the last.
  if (flock(h.fd, LOCK_EX | LOCK_NB) == 0 && SameFile(h.fd, h.hostPath)) unlink(h.hostPath.c_str());
  close(h.fd);
  h = Held{};
}

void ReleaseAtExit() { Release(gHeld); }

}  // namespace

std::string LockDataDirectory(const std::string& dosPath, bool shared) {
  std::string dosDir = dosPath;
  if (!dosDir.empty() && dosDir.back() != '\\' && dosDir.back() != ':') dosDir += '\\';
  std::string path = HostPath(dosDir + LockFileName);
  if (path.empty()) return "";
  gRefused = false;
  if (gHeld.fd >= 0 && gHeld.hostPath == path) return "";
  for (int tries = 0; tries < 100; ++tries) {
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "";
    if (flock(fd, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
      close(fd);
      long pid = HolderOf(path);
      std::string who = pid > 0 ? "process " + std::to_string(pid) : "another program";
      gRefused = true;
      return "the data files in " + dosDir + " are in use by " + who + "; end it first, or use another directory";
    }
    if (!SameFile(fd, path)) {  // removed by its last holder meanwhile: take the new one
      close(fd);
      continue;
    }
    if (!shared && ftruncate(fd, 0) == 0) {
      std::string pid = std::to_string(getpid()) + "\n";
      if (pwrite(fd, pid.data(), pid.size(), 0) < 0) { /* a read-only lock file still locks */ }
    }
    Release(gHeld);
    gHeld = Held{path, fd, shared};
    if (!gAtExit) gAtExit = std::atexit(ReleaseAtExit) == 0;
    return "";
  }
  return "";
}

void UnlockDataDirectory() { Release(gHeld); }

bool LockRefused() { return gRefused; }

bool ShareDataDirectory(const std::string& program, const std::string& dosDir) {
  std::string problem = LockDataDirectory(dosDir, true);
  if (problem.empty()) return true;
  std::fprintf(stderr, "%s: %s\n", program.c_str(), EscapedCp437(problem).c_str());
  return false;
}

}  // namespace platform
