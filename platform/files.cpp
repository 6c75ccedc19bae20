// Record files over buffered host streams. Positions are tracked here so a
// sequential copy never seeks; errors become DOS error numbers.
#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/paths.h"
#include "platform/platform.h"

namespace platform {
namespace {

constexpr size_t kBufferBytes = 1 << 16;
int gFailCountdown = 0;
int gFailCode = 0;
int gArgc = 0;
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

bool ParentExists(const std::string& hostPath) {
  size_t slash = hostPath.find_last_of('/');
  if (slash == std::string::npos) return true;
  std::string dir = slash == 0 ? "/" : hostPath.substr(0, slash);
  struct stat st;
  return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int ErrnoToDos(int e, const std::string& hostPath) {
  switch (e) {
    case ENOENT: return ParentExists(hostPath) ? ioerr::FileNotFound : ioerr::PathNotFound;
    case ENOTDIR: case ENAMETOOLONG: case ELOOP: return ioerr::PathNotFound;
    case EMFILE: case ENFILE: return ioerr::TooManyFiles;
    case ENOSPC: case EDQUOT: case EFBIG: case EIO: return ioerr::WriteFailed;
    default: return ioerr::AccessDenied;
  }
}

// A fault injected by a test, or 0.
int InjectedFault() {
  if (gFailCountdown > 0 && --gFailCountdown == 0) return gFailCode;
  return 0;
}

int Open(RecordFile& f, const std::string& dosName, int recSize, bool create) {
  if (f.fp) std::fclose(f.fp);
  f = RecordFile{};
  f.name = dosName;
  f.recSize = recSize;
  f.hostPath = HostPath(dosName);
  if (f.hostPath.empty()) return ioerr::PathNotFound;
  struct stat st;
  if (stat(f.hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return ioerr::AccessDenied;
  errno = 0;
  f.fp = std::fopen(f.hostPath.c_str(), create ? "w+b" : "r+b");
  if (!f.fp && !create && (errno == EACCES || errno == EROFS)) {
    f.fp = std::fopen(f.hostPath.c_str(), "rb");
    f.readOnly = f.fp != nullptr;
  }
  if (!f.fp) return ErrnoToDos(errno, f.hostPath);
  f.buffer.resize(kBufferBytes);
  std::setvbuf(f.fp, f.buffer.data(), _IOFBF, f.buffer.size());
  if (fstat(fileno(f.fp), &st) == 0) f.size = static_cast<long>(st.st_size / recSize);
  return 0;
}

// Puts the stream at the current record when it is not there already; a
// change between reading and writing needs a seek as well.
bool Position(RecordFile& f, bool forWrite) {
  if (forWrite == f.lastWasWrite && f.streamPos == f.pos) return true;
  f.lastWasWrite = forWrite;
  f.streamPos = -1;
  if (std::fseek(f.fp, f.pos * static_cast<long>(f.recSize), SEEK_SET) != 0) return false;
  f.streamPos = f.pos;
  return true;
}

}  // namespace

[[noreturn]] void IoFail(int code, const std::string& dosName) {
  Shutdown();
  std::fprintf(stderr, "Tallimer: I/O error %d (%s) on %s\n", code, ErrorText(code), dosName.c_str());
  Exit(code);
}

int TryReset(RecordFile& f, const std::string& dosName, int recSize) {
  int r = Open(f, dosName, recSize, false);
  if (r != 0 && f.fp) {
    std::fclose(f.fp);
    f.fp = nullptr;
  }
  return r;
}

void Reset(RecordFile& f, const std::string& dosName, int recSize) {
  if (int r = TryReset(f, dosName, recSize)) IoFail(r, dosName);
}

void Rewrite(RecordFile& f, const std::string& dosName, int recSize) {
  if (int r = Open(f, dosName, recSize, true)) IoFail(r, dosName);
  f.size = 0;
}

void Close(RecordFile& f) {
  if (!f.fp) IoFail(ioerr::NotOpen, f.name);
  int r = std::fclose(f.fp);
  f.fp = nullptr;
  if (r != 0) IoFail(ErrnoToDos(errno, f.hostPath), f.name);
}

void Seek(RecordFile& f, long recNo) {
  if (!f.fp) IoFail(ioerr::NotOpen, f.name);
  if (recNo < 0 || recNo > f.size) IoFail(ioerr::ReadPastEnd, f.name);
  f.pos = recNo;
}

namespace {

// Reads n records; 0 or the error of the first one that fails.
int TryReadN(RecordFile& f, long n, void* records) {
  if (!f.fp) return ioerr::NotOpen;
  if (int fault = InjectedFault()) return fault;
  if (f.pos + n > f.size || !Position(f, false)) return ioerr::ReadPastEnd;
  if (std::fread(records, f.recSize, n, f.fp) != static_cast<size_t>(n)) {
    std::clearerr(f.fp);
    f.streamPos = -1;
    return ioerr::ReadPastEnd;
  }
  f.pos += n;
  f.streamPos = f.pos;
  return 0;
}

void WriteN(RecordFile& f, long n, const void* records) {
  if (!f.fp) IoFail(ioerr::NotOpen, f.name);
  if (f.readOnly) IoFail(ioerr::AccessDenied, f.name);
  if (int fault = InjectedFault()) IoFail(fault, f.name);
  errno = 0;
  if (!Position(f, true) || std::fwrite(records, f.recSize, n, f.fp) != static_cast<size_t>(n))
    IoFail(errno ? ErrnoToDos(errno, f.hostPath) : ioerr::WriteFailed, f.name);
  f.pos += n;
  f.streamPos = f.pos;
  if (f.pos > f.size) f.size = f.pos;
}

}  // namespace

int TryRead(RecordFile& f, void* record) { return TryReadN(f, 1, record); }

void Read(RecordFile& f, void* record) {
  if (int r = TryRead(f, record)) IoFail(r, f.name);
}

void Write(RecordFile& f, const void* record) { WriteN(f, 1, record); }

void ReadRecords(RecordFile& f, long n, void* records) {
  if (n <= 0) return;
  if (int r = TryReadN(f, n, records)) IoFail(r, f.name);
}

void WriteRecords(RecordFile& f, long n, const void* records) {
  if (n > 0) WriteN(f, n, records);
}

long FileSize(RecordFile& f) {
  if (!f.fp) IoFail(ioerr::NotOpen, f.name);
  return f.size;
}

long FilePos(const RecordFile& f) { return f.pos; }

bool Eof(RecordFile& f) {
  if (!f.fp) IoFail(ioerr::NotOpen, f.name);
  return f.pos >= f.size;
}

void Truncate(RecordFile& f) {
  if (!f.fp) IoFail(ioerr::NotOpen, f.name);
  if (f.readOnly) IoFail(ioerr::AccessDenied, f.name);
  if (std::fflush(f.fp) != 0 || ftruncate(fileno(f.fp), f.pos * static_cast<off_t>(f.recSize)) != 0)
    IoFail(ErrnoToDos(errno, f.hostPath), f.name);
  f.size = f.pos;
  f.streamPos = -1;
}

int TryErase(const std::string& dosName) {
  std::string host = HostPath(dosName);
  if (host.empty()) return ioerr::PathNotFound;
  if (std::remove(host.c_str()) != 0) return ErrnoToDos(errno, host);
  return 0;
}

void Erase(const std::string& dosName) {
  if (int r = TryErase(dosName)) IoFail(r, dosName);
}

void Rename(const std::string& fromDos, const std::string& toDos) {
  std::string from = HostPath(fromDos), to = HostPath(toDos);
  if (from.empty() || to.empty()) IoFail(ioerr::PathNotFound, from.empty() ? fromDos : toDos);
  if (access(to.c_str(), F_OK) == 0) IoFail(ioerr::AccessDenied, toDos);  // DOS never replaces
  if (std::rename(from.c_str(), to.c_str()) != 0) IoFail(ErrnoToDos(errno, from), fromDos);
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

std::string GetDir() { return DosFromHost("."); }

void SetArgs(int argc, char** argv) {
  gArgc = argc;
  gArgv = argv;
}

int ParamCount() { return gArgc > 0 ? gArgc - 1 : 0; }

std::string ParamStr(int i) { return i >= 0 && i < gArgc ? gArgv[i] : ""; }

void FailNthTransfer(int n, int code) {
  gFailCountdown = n;
  gFailCode = code;
}

}  // namespace platform
