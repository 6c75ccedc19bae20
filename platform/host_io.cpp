// The host's file calls with the fault counter in front of every change.
#include "platform/host_io.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::hostio {
namespace {

int gFailCountdown = 0;
int gFailErrno = 0;
int gCrashCountdown = 0;
long gChanges = 0;
Counts gCounts;

// Counts one change; 0 to go ahead, or the errno of an injected failure.
int Change() {
  // Past a file-size limit (ulimit -f) a write fails with EFBIG, a write
  // failure like a full disk, instead of the signal ending the program.
  static const bool sizeLimitFails = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
  (void)sizeLimitFails;
  ++gChanges;
  ++gCounts.calls;
  if (gCrashCountdown > 0 && --gCrashCountdown == 0) raise(SIGKILL);
  if (gFailCountdown > 0 && --gFailCountdown == 0) return gFailErrno;
  return 0;
}

int Opened(int r, int& fd) {
  ++gCounts.calls;
  if (r < 0) return errno ? errno : EIO;
  fd = r;
  return 0;
}

int PositiveEnv(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return 0;
  char* end = nullptr;
  long n = std::strtol(v, &end, 10);
  return *end == 0 && n > 0 && n < (1L << 30) ? static_cast<int>(n) : 0;
}

}  // namespace

int OpenRead(const std::string& path, int& fd) { return Opened(open(path.c_str(), O_RDONLY | O_CLOEXEC), fd); }

int OpenReadWrite(const std::string& path, int& fd) {
  return Opened(open(path.c_str(), O_RDWR | O_CLOEXEC), fd);
}

int Create(const std::string& path, int& fd) {
  return Opened(open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666), fd);
}

int CreateNameless(int& fd) {
  ++gCounts.calls;
  fd = memfd_create("tallimer-scratch", MFD_CLOEXEC);
  if (fd >= 0) return 0;
  const char* dir = std::getenv("TMPDIR");
  fd = open(dir && *dir ? dir : "/tmp", O_RDWR | O_TMPFILE | O_EXCL | O_CLOEXEC, 0600);
  return fd >= 0 ? 0 : errno;
}

int ReadAt(int fd, long offset, long bytes, void* out, long& got) {
  got = 0;
  auto* p = static_cast<char*>(out);
  while (got < bytes) {
    ++gCounts.calls;
    ssize_t r = pread(fd, p + got, static_cast<size_t>(bytes - got), offset + got);
    if (r < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (r == 0) break;
    got += r;
    gCounts.bytesRead += r;
  }
  return 0;
}

int WriteAt(int fd, long offset, long bytes, const void* in) {
  if (int e = Change()) return e;
  const auto* p = static_cast<const char*>(in);
  long done = 0;
  while (done < bytes) {
    ssize_t r = pwrite(fd, p + done, static_cast<size_t>(bytes - done), offset + done);
    if (r < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (r == 0) return ENOSPC;
    done += r;
    gCounts.bytesWritten += r;
    if (done < bytes) ++gCounts.calls;
  }
  return 0;
}

int Truncate(int fd, long bytes) {
  if (int e = Change()) return e;
  return ftruncate(fd, bytes) == 0 ? 0 : errno;
}

int Sync(int fd) {
  if (int e = Change()) return e;
  ++gCounts.syncs;
  return fsync(fd) == 0 ? 0 : errno;
}

int Close(int fd, bool written) {
  int e = written ? Change() : (++gCounts.calls, 0);
  // The descriptor is released whatever the outcome, so a failure never leaks it.
  int r = close(fd);
  if (e) return e;
  return r == 0 || errno == EINTR ? 0 : errno;
}

int Rename(const std::string& from, const std::string& to) {
  if (int e = Change()) return e;
  return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int Erase(const std::string& path) {
  if (int e = Change()) return e;
  return unlink(path.c_str()) == 0 ? 0 : errno;
}

int SyncDirectoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ++gCounts.calls;
  if (fd < 0) return 0;  // nothing to make durable where the directory cannot be opened
  int e = Sync(fd);
  close(fd);
  // Some file systems cannot flush a directory; the rename itself stands.
  return e == EINVAL || e == EBADF ? 0 : e;
}

long SizeOf(int fd) {
  struct stat st;
  ++gCounts.calls;
  return fstat(fd, &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

bool Exists(const std::string& path) {
  struct stat st;
  ++gCounts.calls;
  return lstat(path.c_str(), &st) == 0;
}

void ArmFromEnvironment() {
  if (int n = PositiveEnv("TALLIMER_FAIL_AT")) FailNthChange(n, ENOSPC);
  if (int n = PositiveEnv("TALLIMER_CRASH_AT")) CrashAtNthChange(n);
}

void FailNthChange(int n, int errnoValue) {
  gFailCountdown = n;
  gFailErrno = errnoValue;
}

void CrashAtNthChange(int n) { gCrashCountdown = n; }

long ChangesMade() { return gChanges; }

Counts& CallCounts() { return gCounts; }

}  // namespace platform::hostio
