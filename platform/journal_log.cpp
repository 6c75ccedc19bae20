// The rollback journal's bytes: a magic, then for each file either "F" (its
// name, whether it existed, the length and sum of its old and of its new
// content; rolled back by renaming its ".old" copy back) or "P" (its name and
// old length, "D" runs of old bytes at their offsets, then "K": its new length
// and the sum of the bytes the change keeps), then "E" and a checksum of
// everything before it. The lengths and sums tell a journal's own files from
// files put in their place later, which a rollback must not touch.
#include "platform/journal_log.h"

#include <cerrno>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <vector>
#include <string>

#include "platform/host_io.h"

namespace platform::journal {
namespace {

constexpr char kMagic[8] = {'T', 'L', 'M', 'J', 'N', 'L', '2', '\n'};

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

constexpr uint64_t kSumStart = 1469598103934665603ULL;

// A running sum of bytes taken eight at a time, for whole data files.
uint64_t Mix(uint64_t h, const char* p, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 29;
  }
  for (; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 1099511628211ULL;
  return h;
}

uint64_t Checksum(const char* p, size_t n) {
  uint64_t h = 1469598103934665603ULL;  // FNV-1a
  for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 1099511628211ULL;
  return h;
}

// The sum of the bytes of [from, to) of fd taken in blocks, into h; 0 or errno.
int SumRange(int fd, long from, long to, uint64_t& h) {
  constexpr long kBlock = 1 << 16;
  std::string block;
  for (long at = from; at < to; at += kBlock) {
    long n = std::min(kBlock, to - at);
    if (int err = ReadExactly(fd, at, n, block)) return err;
    h = Mix(h, block.data(), block.size());
  }
  return 0;
}

// The length and sum of a whole file; length -1 when it is not there.
struct Identity {
  long bytes = -1;
  uint64_t sum = 0;
  bool operator==(const Identity&) const = default;
};

int IdentityOf(int fd, Identity& id) {
  id.bytes = hostio::SizeOf(fd);
  if (id.bytes < 0) return EIO;
  id.sum = kSumStart;
  return SumRange(fd, 0, id.bytes, id.sum);
}

int IdentityOf(const std::string& host, Identity& id) {
  id = Identity{};
  int fd = -1;
  if (!hostio::Exists(host)) return 0;
  if (int err = hostio::OpenRead(host, fd)) return err;
  int err = IdentityOf(fd, id);
  hostio::Close(fd, false);
  return err;
}

void PutIdentity(std::string& j, const Identity& id) {
  PutU64(j, static_cast<uint64_t>(id.bytes));
  PutU64(j, id.sum);
}

bool GetIdentity(const std::string& j, size_t& at, Identity& id) {
  uint64_t bytes;
  if (!GetU64(j, at, bytes) || !GetU64(j, at, id.sum)) return false;
  id.bytes = static_cast<long>(bytes);
  return true;
}

// Runs of old bytes a patch saved: [offset, offset + size).
struct Run {
  long offset = 0;
  std::string bytes;
};

// The sum of the bytes below keptEnd that no run covers: the bytes a patch
// leaves as they were, the same before, during and after it.
int KeptSum(int fd, long keptEnd, const std::vector<Run>& runs, uint64_t& h) {
  h = kSumStart;
  long at = 0;
  for (const Run& r : runs) {  // in rising order of offset
    long to = std::min(r.offset, keptEnd);
    if (to > at)
      if (int err = SumRange(fd, at, to, h)) return err;
    at = std::max(at, r.offset + static_cast<long>(r.bytes.size()));
  }
  return at < keptEnd ? SumRange(fd, at, keptEnd, h) : 0;
}

}  // namespace

int AddFresh(std::string& j, const HeldFile& f) {
  Identity before, after;
  if (f.existed)
    if (int err = IdentityOf(f.hostPath, before)) return err;
  if (int err = IdentityOf(f.freshFd, after)) return err;
  j += 'F';
  PutText(j, BareName(f.hostPath));
  j += static_cast<char>(f.existed ? 1 : 0);
  PutIdentity(j, before);
  PutIdentity(j, after);
  return 0;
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

// The old bytes of every record the entry overwrites or cuts, in runs, then
// its new length and the sum of the bytes it keeps.
int AddPatch(std::string& j, const HeldFile& e) {
  j += 'P';
  PutText(j, BareName(e.hostPath));
  PutU64(j, static_cast<uint64_t>(e.origBytes));
  long origRecords = e.origBytes / e.recSize;
  long cutFrom = e.size < origRecords ? e.size : origRecords;
  std::vector<Run> runs;
  auto saveRun = [&](long from, long to) -> int {  // bytes [from, to)
    Run r{from, {}};
    if (int err = ReadExactly(e.diskFd, from, to - from, r.bytes)) return err;
    runs.push_back(std::move(r));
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
      if (int err = saveRun(runStart * e.recSize, runEnd * e.recSize)) return err;
    runStart = rec;
    runEnd = rec + 1;
  }
  if (runStart >= 0)
    if (int err = saveRun(runStart * e.recSize, runEnd * e.recSize)) return err;
  if (cutFrom < origRecords)
    if (int err = saveRun(cutFrom * e.recSize, origRecords * e.recSize)) return err;
  // A part record at the end of a damaged file is kept through the cut.
  if (e.origBytes > origRecords * e.recSize && cutFrom * e.recSize < e.origBytes)
    if (int err = saveRun(origRecords * e.recSize, e.origBytes)) return err;
  for (const Run& r : runs) {
    j += 'D';
    PutU64(j, static_cast<uint64_t>(r.offset));
    PutText(j, r.bytes);
  }
  const long newBytes = e.size * e.recSize;
  uint64_t kept = 0;
  if (int err = KeptSum(e.diskFd, std::min(e.origBytes, newBytes), runs, kept)) return err;
  j += 'K';
  PutU64(j, static_cast<uint64_t>(newBytes));
  PutU64(j, kept);
  return 0;
}

namespace {

// One file of a journal, as read back.
struct Step {
  bool fresh = false;
  std::string host;
  bool existed = false;           // fresh: on the disk before
  Identity before, after;         // fresh: the old and the new content
  long origBytes = 0, newBytes = 0;  // patch: the lengths before and after
  uint64_t kept = 0;              // patch: the sum of the bytes it keeps
  std::vector<Run> runs;          // patch: the old bytes
};

bool Parse(const std::string& j, const std::string& dir, std::vector<Step>& steps) {
  size_t at = sizeof kMagic;
  const size_t end = j.size() - 9;
  while (at < end) {
    char kind = j[at++];
    std::string name;
    uint64_t v = 0, w = 0;
    if (kind == 'F') {
      Step s;
      s.fresh = true;
      if (!GetText(j, at, name) || at >= end) return false;
      s.existed = j[at++] != 0;
      if (!GetIdentity(j, at, s.before) || !GetIdentity(j, at, s.after)) return false;
      s.host = dir + name;
      steps.push_back(std::move(s));
    } else if (kind == 'P') {
      Step s;
      if (!GetText(j, at, name) || !GetU64(j, at, v)) return false;
      s.host = dir + name;
      s.origBytes = static_cast<long>(v);
      steps.push_back(std::move(s));
    } else if (kind == 'D') {
      Run r;
      if (steps.empty() || steps.back().fresh || !GetU64(j, at, v) || !GetText(j, at, r.bytes)) return false;
      r.offset = static_cast<long>(v);
      steps.back().runs.push_back(std::move(r));
    } else if (kind == 'K') {
      if (steps.empty() || steps.back().fresh || !GetU64(j, at, v) || !GetU64(j, at, w)) return false;
      steps.back().newBytes = static_cast<long>(v);
      steps.back().kept = w;
    } else {
      return false;
    }
  }
  return at == end;
}

// Whether the file is the one the step was written for: as it was, part way
// through the change or after it.
bool Matches(const Step& s) {
  if (s.fresh) {
    Identity now, old;
    if (IdentityOf(s.host, now) || IdentityOf(OldName(s.host), old)) return false;
    const Identity absent;
    if (old.bytes >= 0) return s.existed && old == s.before && (now == absent || now == s.after);
    return s.existed ? now == s.before : now == absent || now == s.after;
  }
  int fd = -1;
  if (hostio::OpenRead(s.host, fd)) return false;
  long bytes = hostio::SizeOf(fd);
  const long low = std::min(s.origBytes, s.newBytes), high = std::max(s.origBytes, s.newBytes);
  uint64_t kept = 0;
  bool same = bytes >= low && bytes <= high && KeptSum(fd, low, s.runs, kept) == 0 && kept == s.kept;
  hostio::Close(fd, false);
  return same;
}

int Undo(const Step& s) {
  if (s.fresh) {
    if (hostio::Exists(OldName(s.host))) {
      if (int err = hostio::Rename(OldName(s.host), s.host)) return err;
    } else if (!s.existed && hostio::Exists(s.host)) {
      if (int err = hostio::Erase(s.host)) return err;
    }
    if (hostio::Exists(NewName(s.host))) hostio::Erase(NewName(s.host));
    return 0;
  }
  int fd = -1;
  if (int err = hostio::OpenReadWrite(s.host, fd)) return err;
  int err = 0;
  for (const Run& r : s.runs)
    if (!err) err = hostio::WriteAt(fd, r.offset, static_cast<long>(r.bytes.size()), r.bytes.data());
  if (!err) err = hostio::Truncate(fd, s.origBytes);
  if (!err) err = hostio::Sync(fd);
  int closeErr = hostio::Close(fd, true);
  return err ? err : closeErr;
}

}  // namespace

// Undoes what a valid journal describes, in the directory dir. Every step may
// already have been undone by an earlier try, so each is safe to repeat.
int RollBack(const std::string& j, const std::string& dir, std::string& failedFile) {
  std::vector<Step> steps;
  if (!Parse(j, dir, steps)) return EIO;
  for (const Step& s : steps)
    if (!Matches(s)) return failedFile = s.host, NotItsFiles;
  for (const Step& s : steps)
    if (int err = Undo(s)) return failedFile = s.host, err;
  return hostio::SyncDirectoryOf(dir + "x");
}

}  // namespace platform::journal
