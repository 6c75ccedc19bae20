// Record files over positioned host reads and writes, so a transfer costs
// about the bytes it moves. A sequential reader gets a read-ahead that grows
// as it goes on; a random one reads just its records. Writes to a protected
// file inside an operation go to the operation (journal.cpp), which holds them
// until it ends. Errors become DOS error numbers.
#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/command_line.h"
#include "platform/host_io.h"
#include "platform/journal.h"
#include "platform/paths.h"
#include "platform/pending.h"
#include "platform/platform.h"

namespace platform {
namespace {

// Caps a read-ahead at 65536 / recSize records, at least 1: 655 for 100-byte records.
constexpr long kLargestReadAhead = 1 << 16;  // bytes
int gArgc = 0;
// While true, IoFail throws IoFailure instead of ending the program.
bool gSurvive = false;
char** gArgv = nullptr;

const char* ErrorText(int code) {
  switch (code) {
    case ioerr::FileNotFound: return "file not found";
    case ioerr::PathNotFound: return "path not found";
    case ioerr::TooManyFiles: return "too many open files";
    case ioerr::AccessDenied: return "access denied";
    case ioerr::ReadPastEnd: return "read past the end of the file";
    case ioerr::WriteFailed: return "disk full or write failure";
    case ioerr::NotAssigned: return "file not assigned";
    case ioerr::NotOpen: return "file not open";
    default: return "input/output error";
  }
}

// Tells a missing file (2) from a missing directory (3) after ENOENT; a path without a slash
// counts as having its directory.
bool ParentExists(const std::string& hostPath) {
  size_t slash = hostPath.find_last_of('/');
  if (slash == std::string::npos) return true;
  std::string dir = slash == 0 ? "/" : hostPath.substr(0, slash);
  struct stat st;
  return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Any errno not named here becomes AccessDenied.
int ErrnoToDos(int e, const std::string& hostPath) {
  switch (e) {
    case ENOENT: return ParentExists(hostPath) ? ioerr::FileNotFound : ioerr::PathNotFound;
    case ENOTDIR: case ENAMETOOLONG: case ELOOP: return ioerr::PathNotFound;
    case EMFILE: case ENFILE: return ioerr::TooManyFiles;
    case ENOSPC: case EDQUOT: case EFBIG: case EIO: return ioerr::WriteFailed;
    default: return ioerr::AccessDenied;
  }
}

// A failed write, flush or close: the disk said no.
[[noreturn]] void WriteFail(const RecordFile& f, int err) {
  // Permission and read-only errors report AccessDenied, all others WriteFailed; IoFail never
  // returns.
  IoFail(err == EACCES || err == EPERM || err == EROFS ? ioerr::AccessDenied : ioerr::WriteFailed, f.name);
}

// aheadCount 0 makes every later read miss the buffer, and aheadRecords 1 restarts its growth.
void ForgetReadAhead(RecordFile& f) {
  f.aheadCount = 0;
  f.nextInSequence = -1;
  f.aheadRecords = 1;
}

// After an operation changed files on the disk, what was read before is old
// and a file written afresh is another file: open it again.
void Refresh(RecordFile& f) {
  // A nameless file has no path to reopen. On a new generation the old descriptor is closed and
  // the path reopened; when neither read-write nor read-only opening works the file counts as
  // empty with fd -1.
  if (f.nameless || f.generation == pending::DiskGeneration()) return;
  f.generation = pending::DiskGeneration();
  ForgetReadAhead(f);
  if (f.fd >= 0) hostio::Close(f.fd, f.written);
  f.fd = -1;
  f.written = false;
  int fd = -1;
  if (hostio::OpenReadWrite(f.hostPath, fd) != 0 && hostio::OpenRead(f.hostPath, fd) != 0) {
    f.size = 0;
    return;
  }
  f.fd = fd;
  long bytes = hostio::SizeOf(fd);
  // A part record at the end is not counted: 250 bytes of 100-byte records are 2.
  f.size = bytes > 0 ? bytes / f.recSize : 0;
}

// The entry of the operation that holds this file's changes, or -1.
int HeldBy(RecordFile& f) {
  // Refresh first, so a stale descriptor is replaced before the operation is asked.
  Refresh(f);
  return f.nameless ? -1 : pending::Find(f.hostPath);
}

long Records(RecordFile& f) {
  int entry = HeldBy(f);
  // While an operation holds the file, its byte count sets the record count instead of f.size.
  return entry >= 0 ? pending::Bytes(entry) / f.recSize : f.size;
}

// Closes a file still open and resets every field, so no position or read-ahead carries over. With
// create, the operation is offered the file first; only when it takes none and reports no error is
// a host file created.
int Open(RecordFile& f, const std::string& dosName, int recSize, bool create) {
  if (f.open) Close(f);
  f = RecordFile{};
  f.name = dosName;
  f.recSize = recSize;
  f.generation = pending::DiskGeneration();
  f.hostPath = HostPath(dosName);
  if (f.hostPath.empty()) return ioerr::PathNotFound;
  if (create) {
    int err = 0;
    if (pending::ForRewrite(f.hostPath, dosName, recSize, err) >= 0) {
      f.open = true;
      return 0;
    }
    if (err) return ErrnoToDos(err, f.hostPath);
    if ((err = hostio::Create(f.hostPath, f.fd))) return ErrnoToDos(err, f.hostPath);
    f.open = true;
    return 0;
  }
  // The operation supplies the contents, so no host descriptor is opened.
  if (pending::Find(f.hostPath) >= 0) {  // made or changed by the operation under way
    f.open = true;
    return 0;
  }
  struct stat st;
  if (stat(f.hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return ioerr::AccessDenied;
  int err = hostio::OpenReadWrite(f.hostPath, f.fd);
  // Falls back to read-only on permission or read-only file system errors; readOnly then makes
  // writes fail with AccessDenied.
  if (err == EACCES || err == EROFS) {
    err = hostio::OpenRead(f.hostPath, f.fd);
    f.readOnly = err == 0;
  }
  if (err) return ErrnoToDos(err, f.hostPath);
  f.open = true;
  long bytes = hostio::SizeOf(f.fd);
  f.size = bytes > 0 ? bytes / recSize : 0;
  return 0;
}

void CheckOpen(const RecordFile& f) {
  if (!f.open) IoFail(ioerr::NotOpen, f.name);
}

// Reads records [first, first + n) of a file read directly.
int ReadDirect(RecordFile& f, long first, long n, char* out) {
  const long bytes = n * f.recSize;
  // The whole range lies inside the buffer, so it is copied with no host read.
  if (first >= f.aheadFirst && first + n <= f.aheadFirst + f.aheadCount) {
    std::memcpy(out, f.ahead.data() + (first - f.aheadFirst) * f.recSize, static_cast<size_t>(bytes));
  } else {
    // A reader continuing where it stopped doubles the window at each miss (1, 2, 4, ...) up to
    // most; any jump resets it to 1.
    bool sequential = first == f.nextInSequence;
    long most = std::max(1L, kLargestReadAhead / f.recSize);
    f.aheadRecords = sequential ? std::min(f.aheadRecords * 2, most) : 1;
    // At least n, at most what is left: with aheadRecords 8, n 1 and 3 records left, take is 3.
    long take = std::min(std::max(n, f.aheadRecords), f.size - first);
    long got = 0;
    // The buffer is filled only when reading beyond what was asked; otherwise the read goes
    // straight into out and the buffer is untouched.
    if (take > n) {
      f.ahead.resize(static_cast<size_t>(take * f.recSize));
      if (hostio::ReadAt(f.fd, first * f.recSize, take * f.recSize, f.ahead.data(), got)) return ioerr::ReadPastEnd;
      if (got != take * f.recSize) return ForgetReadAhead(f), ioerr::ReadPastEnd;
      f.aheadFirst = first;
      f.aheadCount = take;
      std::memcpy(out, f.ahead.data(), static_cast<size_t>(bytes));
    } else {
      if (hostio::ReadAt(f.fd, first * f.recSize, bytes, out, got) || got != bytes) return ioerr::ReadPastEnd;
    }
  }
  // Set on buffer hits too, so a reader going on in order still counts as sequential.
  f.nextInSequence = first + n;
  return 0;
}

int TryReadN(RecordFile& f, long n, void* records) {
  if (!f.open) return ioerr::NotOpen;
  // Bounds are checked against Records, so an operation's size applies; a failed read leaves pos
  // unchanged, which advances only on success.
  if (f.pos + n > Records(f)) return ioerr::ReadPastEnd;
  Pulse();
  int entry = f.nameless ? -1 : pending::Find(f.hostPath);
  if (entry >= 0) {
    if (pending::Read(entry, f.pos, n, records)) return ioerr::ReadPastEnd;
  } else if (f.fd < 0) {
    return ioerr::NotOpen;
  } else if (int r = ReadDirect(f, f.pos, n, static_cast<char*>(records))) {
    return r;
  }
  f.pos += n;
  return 0;
}

// Keeps the read-ahead true to what was just written over it.
void UpdateReadAhead(RecordFile& f, long first, long n, const char* in) {
  // Copies just the overlap: with records 10..17 buffered, a write of 15..19 updates 15..17.
  long from = std::max(first, f.aheadFirst), to = std::min(first + n, f.aheadFirst + f.aheadCount);
  if (from < to)
    std::memcpy(f.ahead.data() + (from - f.aheadFirst) * f.recSize, in + (from - first) * f.recSize,
                static_cast<size_t>((to - from) * f.recSize));
}

// Errors never come back to the caller: they end in WriteFail or IoFail. Whether the operation
// takes the write is decided per call; a direct write past the end grows f.size.
void WriteN(RecordFile& f, long n, const void* records) {
  CheckOpen(f);
  Refresh(f);
  Pulse();
  int err = 0;
  int entry = f.nameless ? -1 : pending::ForWrite(f.hostPath, f.name, f.recSize, err);
  if (err) WriteFail(f, err);
  if (entry >= 0) {
    if ((err = pending::Write(entry, f.pos, n, records))) WriteFail(f, err);
  } else {
    if (f.readOnly) IoFail(ioerr::AccessDenied, f.name);
    if (f.fd < 0) IoFail(ioerr::NotOpen, f.name);
    if ((err = hostio::WriteAt(f.fd, f.pos * f.recSize, n * f.recSize, records))) WriteFail(f, err);
    f.written = true;
    UpdateReadAhead(f, f.pos, n, static_cast<const char*>(records));
    if (f.pos + n > f.size) f.size = f.pos + n;
  }
  f.pos += n;
}

}  // namespace

[[noreturn]] void IoFail(int code, const std::string& dosName) {
  // The operation is abandoned in both modes, so its held changes are dropped before the throw or
  // the exit, whose status is the DOS code.
  AbandonOperation();
  if (gSurvive) throw IoFailure{code, dosName};
  Shutdown();
  std::fprintf(stderr, "%s: %s\n", cli::CommandName, IoFailureText({code, dosName}).c_str());
  Exit(code);
}

void SurviveIoFailures(bool on) { gSurvive = on; }

std::string IoFailureText(const IoFailure& f) {
  return "I/O error " + std::to_string(f.code) + " (" + ErrorText(f.code) + ") on " + f.dosName;
}

bool DirectoryWritable(const std::string& dosDir) {
  // Maps a name inside the directory to reach its host directory; a directory that does not exist
  // yet counts as writable.
  std::string host = HostPath(dosDir + "x");
  size_t slash = host.find_last_of('/');
  if (host.empty() || slash == std::string::npos) return true;
  return access((slash == 0 ? "/" : host.substr(0, slash)).c_str(), W_OK) == 0 || errno == ENOENT;
}

int TryReset(RecordFile& f, const std::string& dosName, int recSize) {
  int r = Open(f, dosName, recSize, false);
  // Any descriptor Open left behind is closed and the file marked not open.
  if (r != 0) {
    if (f.fd >= 0) hostio::Close(f.fd, false);
    f.fd = -1;
    f.open = false;
  }
  return r;
}

void Reset(RecordFile& f, const std::string& dosName, int recSize) {
  if (int r = TryReset(f, dosName, recSize)) IoFail(r, dosName);
}

void Rewrite(RecordFile& f, const std::string& dosName, int recSize) {
  if (int r = Open(f, dosName, recSize, true)) IoFail(r, dosName);
  // Set to 0 whether the operation or the host took the file.
  f.size = 0;
}

// A nameless file bypasses the operation and Refresh, so its writes always go straight to the
// host.
void RewriteNameless(RecordFile& f, const std::string& dosName, int recSize) {
  if (f.open) Close(f);
  f = RecordFile{};
  f.name = dosName;
  f.recSize = recSize;
  f.nameless = true;
  if (int err = hostio::CreateNameless(f.fd)) {
    f.fd = -1;
    IoFail(err == EMFILE || err == ENFILE ? ioerr::TooManyFiles : err == ENOSPC ? ioerr::WriteFailed : ioerr::AccessDenied,
           dosName);
  }
  f.open = true;
}

void Close(RecordFile& f) {
  CheckOpen(f);
  // Marked closed before the host close, so it stays closed even when WriteFail then ends the
  // program or throws.
  f.open = false;
  ForgetReadAhead(f);
  if (f.fd < 0) return;
  int err = hostio::Close(f.fd, f.written);
  f.fd = -1;
  if (err) WriteFail(f, err);
}

long FileBytes(RecordFile& f) {
  CheckOpen(f);
  int entry = HeldBy(f);
  if (entry >= 0) return pending::Bytes(entry);
  // The host size when there is a descriptor, else the record count times recSize.
  long bytes = f.fd >= 0 ? hostio::SizeOf(f.fd) : -1;
  return bytes >= 0 ? bytes : f.size * f.recSize;
}

bool IsOpen(const RecordFile& f) { return f.open; }

void Seek(RecordFile& f, long recNo) {
  CheckOpen(f);
  // Seeking to Records(f), just past the last record, is allowed so that writing appends.
  if (recNo < 0 || recNo > Records(f)) IoFail(ioerr::ReadPastEnd, f.name);
  f.pos = recNo;
}

int TryRead(RecordFile& f, void* record) { return TryReadN(f, 1, record); }

void Read(RecordFile& f, void* record) {
  if (int r = TryRead(f, record)) IoFail(r, f.name);
}

void Write(RecordFile& f, const void* record) { WriteN(f, 1, record); }

void ReadRecords(RecordFile& f, long n, void* records) {
  // A count of zero or less does nothing, not even the open check.
  if (n <= 0) return;
  if (int r = TryReadN(f, n, records)) IoFail(r, f.name);
}

void WriteRecords(RecordFile& f, long n, const void* records) {
  if (n > 0) WriteN(f, n, records);
}

long FileSize(RecordFile& f) {
  CheckOpen(f);
  return Records(f);
}

long FilePos(const RecordFile& f) { return f.pos; }

bool Eof(RecordFile& f) {
  CheckOpen(f);
  return f.pos >= Records(f);
}

void Truncate(RecordFile& f) {
  CheckOpen(f);
  Refresh(f);
  int err = 0;
  int entry = f.nameless ? -1 : pending::ForWrite(f.hostPath, f.name, f.recSize, err);
  if (err) WriteFail(f, err);
  if (entry >= 0) {
    if ((err = pending::Truncate(entry, f.pos))) WriteFail(f, err);
    return;
  }
  if (f.readOnly) IoFail(ioerr::AccessDenied, f.name);
  if (f.fd < 0) IoFail(ioerr::NotOpen, f.name);
  if ((err = hostio::Truncate(f.fd, f.pos * f.recSize))) WriteFail(f, err);
  f.written = true;
  f.size = f.pos;
  // A buffer reaching beyond the new end is dropped whole.
  if (f.aheadFirst + f.aheadCount > f.size) ForgetReadAhead(f);
}

int TryErase(const std::string& dosName) {
  std::string host = HostPath(dosName);
  if (host.empty()) return ioerr::PathNotFound;
  if (int err = hostio::Erase(host)) return ErrnoToDos(err, host);
  return 0;
}

void Erase(const std::string& dosName) {
  if (int r = TryErase(dosName)) IoFail(r, dosName);
}

void Rename(const std::string& fromDos, const std::string& toDos) {
  std::string from = HostPath(fromDos), to = HostPath(toDos);
  if (from.empty() || to.empty()) IoFail(ioerr::PathNotFound, from.empty() ? fromDos : toDos);
  // An existing target is refused rather than replaced.
  if (hostio::Exists(to)) IoFail(ioerr::AccessDenied, toDos);  // DOS never replaces
  if (int err = hostio::Rename(from, to)) IoFail(ErrnoToDos(err, from), fromDos);
}

int TryMkDir(const std::string& dosName) {
  std::string host = HostPath(dosName);
  if (host.empty()) return ioerr::PathNotFound;
  if (mkdir(host.c_str(), 0777) != 0) return ErrnoToDos(errno, host);
  return 0;
}

void MkDir(const std::string& dosName) {
  if (int r = TryMkDir(dosName)) IoFail(r, dosName);
}

std::string UnreadableBecause(const std::string& dosName) {
  std::string host = HostPath(dosName);
  struct stat st;
  // A name that is not there gives "", as does one that opens as a regular file.
  if (host.empty() || lstat(host.c_str(), &st) != 0) return "";
  int fd = -1;
  int err = hostio::OpenRead(host, fd);
  if (err == 0) {
    bool directory = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    hostio::Close(fd, false);
    return directory ? "it is a directory" : "";
  }
  std::string why = std::strerror(err);
  // strerror's text with its first letter lowered: "Permission denied" becomes "permission
  // denied".
  if (!why.empty()) why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
  return why;
}

std::string GetDir() { return CurrentDirectoryDos(); }

void SetArgs(int argc, char** argv) {
  gArgc = argc;
  gArgv = argv;
}

// The program name is not counted; ParamStr(0) gives argv[0].
int ParamCount() { return gArgc > 0 ? gArgc - 1 : 0; }

std::string ParamStr(int i) { return i >= 0 && i < gArgc ? gArgv[i] : ""; }

void FailNthTransfer(int n, int code) {
  // AccessDenied arms EACCES and any other code ENOSPC, which WriteFail then reports as
  // AccessDenied or WriteFailed.
  hostio::FailNthChange(n, code == ioerr::AccessDenied ? EACCES : ENOSPC);
}

}  // namespace platform
