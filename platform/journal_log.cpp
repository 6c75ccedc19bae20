// The rollback journal's bytes: a magic, then for each file either "F" (its
// name, whether it existed; rolled back by renaming its ".old" copy back) or
// "P" (its name and old length, followed by "D" runs of old bytes at their
// offsets), then "E" and a checksum of everything before it.
#include "platform/journal_log.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/host_io.h"

namespace platform::journal {
namespace {

constexpr char kMagic[8] = {'T', 'L', 'M', 'J', 'N', 'L', '1', '\n'};

}  // namespace

std::string NewName(const std::string& host) { return host + ".new"; }
std::string OldName(const std::string& host) { return host + ".old"; }

std::string BareName(const std::string& host) {
  size_t slash = host.find_last_of('/');
  return slash == std::string::npos ? host : host.substr(slash + 1);
}

std::string DirOf(const std::string& host) {
  size_t slash = host.find_last_of('/');
  return slash == std::string::npos ? "." : host.substr(0, slash + 1);
}

std::string Start() { return std::string(kMagic, sizeof kMagic); }

namespace {

void PutU64(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

bool GetU64(const std::string& in, size_t& at, uint64_t& v) {
  if (at + 8 > in.size()) return false;
  v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  at += 8;
  return true;
}

void PutText(std::string& out, const std::string& s) {
  PutU64(out, s.size());
  out += s;
}

bool GetText(const std::string& in, size_t& at, std::string& s) {
  uint64_t n;
  if (!GetU64(in, at, n) || n > in.size() - at) return false;
  s = in.substr(at, n);
  at += n;
  return true;
}

uint64_t Checksum(const char* p, size_t n) {
  uint64_t h = 1469598103934665603ULL;  // FNV-1a
  for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 1099511628211ULL;
  return h;
}

}  // namespace

void AddFresh(std::string& j, const HeldFile& f) {
  j += 'F';
  PutText(j, BareName(f.hostPath));
  j += static_cast<char>(f.existed ? 1 : 0);
}

void Seal(std::string& j) {
  j += 'E';
  PutU64(j, Checksum(j.data(), j.size()));
}

bool Valid(const std::string& j) {
  if (j.size() < sizeof kMagic + 9 || std::memcmp(j.data(), kMagic, sizeof kMagic) != 0) return false;
  size_t at = j.size() - 8;
  uint64_t sum;
  return j[at - 1] == 'E' && GetU64(j, at, sum) && sum == Checksum(j.data(), j.size() - 8);
}

// Reads n bytes at offset of fd into out; 0 or errno (short is an error).
int ReadExactly(int fd, long offset, long n, std::string& out) {
  out.resize(static_cast<size_t>(n));
  long got = 0;
  if (int e = hostio::ReadAt(fd, offset, n, out.data(), got)) return e;
  return got == n ? 0 : EIO;
}

// The old bytes of every record the entry overwrites or cuts, in runs.
int AddPatch(std::string& j, const HeldFile& e) {
  j += 'P';
  PutText(j, BareName(e.hostPath));
  PutU64(j, static_cast<uint64_t>(e.origBytes));
  long origRecords = e.origBytes / e.recSize;
  long cutFrom = e.size < origRecords ? e.size : origRecords;
  auto saveRun = [&](long from, long to) -> int {  // records [from, to)
    std::string old;
    if (int err = ReadExactly(e.diskFd, from * e.recSize, (to - from) * e.recSize, old)) return err;
    j += 'D';
    PutU64(j, static_cast<uint64_t>(from * e.recSize));
    PutText(j, old);
    return 0;
  };
  long runStart = -1, runEnd = -1;
  for (const auto& [rec, bytes] : e.dirty) {
    if (rec >= cutFrom) break;
    if (rec == runEnd) {
      ++runEnd;
      continue;
    }
    if (runStart >= 0)
      if (int err = saveRun(runStart, runEnd)) return err;
    runStart = rec;
    runEnd = rec + 1;
  }
  if (runStart >= 0)
    if (int err = saveRun(runStart, runEnd)) return err;
  if (cutFrom < origRecords)
    if (int err = saveRun(cutFrom, origRecords)) return err;
  // A part record at the end of a damaged file is kept through the cut.
  if (e.origBytes > origRecords * e.recSize && cutFrom * e.recSize < e.origBytes) {
    std::string tail;
    long from = origRecords * e.recSize;
    if (int err = ReadExactly(e.diskFd, from, e.origBytes - from, tail)) return err;
    j += 'D';
    PutU64(j, static_cast<uint64_t>(from));
    PutText(j, tail);
  }
  return 0;
}

// Undoes what a valid journal describes, in the directory dir. Every step may
// already have been undone by an earlier try, so each is safe to repeat.
int RollBack(const std::string& j, const std::string& dir, std::string& failedFile) {
  size_t at = sizeof kMagic;
  const size_t end = j.size() - 9;
  int fd = -1;
  std::string host;
  auto finishPatch = [&](long origBytes) -> int {
    if (fd < 0) return 0;
    int err = hostio::Truncate(fd, origBytes);
    if (!err) err = hostio::Sync(fd);
    int closeErr = hostio::Close(fd, true);
    fd = -1;
    return err ? err : closeErr;
  };
  long pendingOrig = -1;
  while (at < end) {
    char kind = j[at++];
    std::string name, bytes;
    uint64_t v = 0;
    if (kind == 'F') {
      if (int err = finishPatch(pendingOrig)) return failedFile = host, err;
      pendingOrig = -1;
      if (!GetText(j, at, name) || at >= end) return EIO;
      bool existed = j[at++] != 0;
      host = dir + name;
      if (hostio::Exists(OldName(host))) {
        if (int err = hostio::Rename(OldName(host), host)) return failedFile = host, err;
      } else if (!existed && hostio::Exists(host)) {
        if (int err = hostio::Erase(host)) return failedFile = host, err;
      }
      if (hostio::Exists(NewName(host))) hostio::Erase(NewName(host));
    } else if (kind == 'P') {
      if (int err = finishPatch(pendingOrig)) return failedFile = host, err;
      if (!GetText(j, at, name) || !GetU64(j, at, v)) return EIO;
      host = dir + name;
      pendingOrig = static_cast<long>(v);
      if (int err = hostio::OpenReadWrite(host, fd)) return failedFile = host, err;
    } else if (kind == 'D') {
      if (fd < 0 || !GetU64(j, at, v) || !GetText(j, at, bytes)) return EIO;
      if (int err = hostio::WriteAt(fd, static_cast<long>(v), static_cast<long>(bytes.size()), bytes.data()))
        return failedFile = host, err;
    } else {
      return EIO;
    }
  }
  if (int err = finishPatch(pendingOrig)) return failedFile = host, err;
  return hostio::SyncDirectoryOf(dir + "x");
}

}  // namespace platform::journal
