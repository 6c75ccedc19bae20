// Operations kept whole by a rollback journal ("tallimer.jnl" beside the data
// files; its bytes in journal_log.cpp). An operation's writes are held back;
// at its end the journal is written and flushed, then the files, then the
// journal is deleted. Only a valid journal is rolled back, and only onto the
// files it was written for. An empty one was never written, so no data file
// had changed; any other that is not valid is damaged, and the files may be
// half changed: it is kept aside and said.
#include "platform/journal.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/files.h"
#include "platform/files_lock.h"
#include "platform/host_io.h"
#include "platform/journal_log.h"
#include "platform/paths.h"
#include "platform/pending.h"
#include "platform/platform.h"

namespace platform {
namespace {

using journal::BareName;
using journal::DirOf;
using journal::NewName;
using journal::OldName;
using Entry = journal::HeldFile;

struct Operation {
  std::vector<std::string> protectedHost;  // the protected files' host paths, found once per path
  std::vector<std::string> protectedDos;   // and their DOS names
  std::string journalDos, journalHost;     // the journal's names
  int depth = 0;                           // nested begins; the outermost end commits
  std::vector<Entry> entries;              // the files the operation has written
  bool journalEnabled = true;              // off only in the benchmarks
  bool required = false;                   // a protected write outside an operation aborts
  long generation = 0;                     // counts the ends that changed the disk
};

Operation gOp;

void CloseQuietly(int& fd) {
  if (fd >= 0) hostio::Close(fd, false);
  fd = -1;
}

void DropEntries() {
  for (Entry& e : gOp.entries) {
    CloseQuietly(e.diskFd);
    if (e.freshFd >= 0) {
      CloseQuietly(e.freshFd);
      hostio::Erase(NewName(e.hostPath));
    }
  }
  gOp.entries.clear();
}

int ProtectedIndex(const std::string& host) {
  for (size_t i = 0; i < gOp.protectedHost.size(); ++i)
    if (gOp.protectedHost[i] == host) return static_cast<int>(i);
  return -1;
}

// --- The end of an operation ---------------------------------------------

struct Failure {
  int err = 0;
  std::string dosName;
};

Failure WriteJournal(const std::string& j) {
  int fd = -1;
  Failure f{0, gOp.journalDos};
  if ((f.err = hostio::Create(gOp.journalHost, fd))) return f;
  f.err = hostio::WriteAt(fd, 0, static_cast<long>(j.size()), j.data());
  if (!f.err) f.err = hostio::Sync(fd);
  int closeErr = hostio::Close(fd, true);
  if (!f.err) f.err = closeErr;
  if (!f.err) f.err = hostio::SyncDirectoryOf(gOp.journalHost);
  return f;
}

// Writes the held changes of one entry into its file.
Failure Apply(Entry& e) {
  Failure f{0, e.dosName};
  if (e.fresh) {
    f.err = hostio::Sync(e.freshFd);
    int closeErr = hostio::Close(e.freshFd, true);
    e.freshFd = -1;
    if (!f.err) f.err = closeErr;
    if (!f.err && e.existed && gOp.journalEnabled) f.err = hostio::Rename(e.hostPath, OldName(e.hostPath));
    if (!f.err) f.err = hostio::Rename(NewName(e.hostPath), e.hostPath);
    return f;
  }
  std::string run;
  long runStart = -1;
  auto flush = [&]() -> int {
    if (run.empty()) return 0;
    int err = hostio::WriteAt(e.diskFd, runStart * e.recSize, static_cast<long>(run.size()), run.data());
    run.clear();
    return err;
  };
  for (const auto& [rec, bytes] : e.dirty) {
    if (!run.empty() && rec != runStart + static_cast<long>(run.size()) / e.recSize)
      if ((f.err = flush())) return f;
    if (run.empty()) runStart = rec;
    run += bytes;
  }
  if ((f.err = flush())) return f;
  if (e.size * e.recSize != e.origBytes && (f.err = hostio::Truncate(e.diskFd, e.size * e.recSize))) return f;
  f.err = hostio::Sync(e.diskFd);
  int closeErr = hostio::Close(e.diskFd, true);
  e.diskFd = -1;
  if (!f.err) f.err = closeErr;
  return f;
}

Failure Commit() {
  std::vector<Entry*> touched;
  for (Entry& e : gOp.entries)
    if (e.touched) touched.push_back(&e);
  if (touched.empty()) return {};
  if (LockRefused()) return {EBUSY, gOp.journalDos.substr(0, gOp.journalDos.find_last_of("\\:") + 1) + LockFileName};
  // An old copy left by an earlier end would be taken for this one's.
  for (Entry* e : touched)
    if (e->fresh && hostio::Exists(OldName(e->hostPath)))
      if (int err = hostio::Erase(OldName(e->hostPath))) return {err, e->dosName};
  std::string j = journal::Start();
  if (gOp.journalEnabled) {
    for (Entry* e : touched) {
      if (int err = e->fresh ? journal::AddFresh(j, *e) : journal::AddPatch(j, *e)) return {err, e->dosName};
    }
    journal::Seal(j);
    Failure f = WriteJournal(j);
    if (f.err) {
      hostio::Erase(gOp.journalHost);
      return f;
    }
  }
  for (Entry* e : touched) {
    Failure f = Apply(*e);
    if (!f.err) continue;
    if (gOp.journalEnabled) {
      std::string failedFile;
      CloseQuietly(e->diskFd);
      if (journal::RollBack(j, DirOf(gOp.journalHost), failedFile) == 0) hostio::Erase(gOp.journalHost);
    }
    return f;
  }
  if (gOp.journalEnabled) {
    // Deleting the journal is what makes the operation stand.
    if (int err = hostio::Erase(gOp.journalHost)) {
      std::string failedFile;
      if (journal::RollBack(j, DirOf(gOp.journalHost), failedFile) == 0) hostio::Erase(gOp.journalHost);
      return {err, gOp.journalDos};
    }
    Failure f{hostio::SyncDirectoryOf(gOp.journalHost), gOp.journalDos};
    for (Entry* e : touched)
      if (e->fresh && e->existed) hostio::Erase(OldName(e->hostPath));
    if (f.err) return f;
  } else {
    for (Entry* e : touched)
      if (e->fresh) hostio::SyncDirectoryOf(e->hostPath);
  }
  return {};
}

int DosError(int err) {
  return err == ENOENT ? ioerr::FileNotFound
         : err == EACCES || err == EPERM || err == EROFS || err == EBUSY ? ioerr::AccessDenied
                                                          : ioerr::WriteFailed;
}

// --- Entries --------------------------------------------------------------

Entry* NewEntry(const std::string& host, const std::string& dosName, int recSize) {
  if (gOp.depth == 0 || ProtectedIndex(host) < 0) return nullptr;
  Entry e;
  e.hostPath = host;
  e.dosName = dosName;
  e.recSize = recSize;
  gOp.entries.push_back(std::move(e));
  return &gOp.entries.back();
}

Entry* Existing(const std::string& host) {
  if (gOp.depth == 0) return nullptr;
  for (Entry& e : gOp.entries)
    if (e.hostPath == host) return &e;
  return nullptr;
}

[[noreturn]] void WrongRecordSize(const Entry& e, int recSize) {
  Shutdown();
  std::fprintf(stderr, "%s: %s written with %d-byte and %d-byte records in one operation\n",
               cli::CommandName, e.dosName.c_str(), e.recSize, recSize);
  std::abort();
}

[[noreturn]] void OutsideOperation(const std::string& dosName) {
  Shutdown();
  std::fprintf(stderr, "%s: %s written outside an operation\n", cli::CommandName, dosName.c_str());
  std::abort();
}

bool Protected(const std::string& host) { return ProtectedIndex(host) >= 0; }

}  // namespace

namespace pending {

int Find(const std::string& hostPath) {
  if (gOp.depth == 0) return -1;
  for (size_t i = 0; i < gOp.entries.size(); ++i)
    if (gOp.entries[i].hostPath == hostPath && gOp.entries[i].touched) return static_cast<int>(i);
  return -1;
}

namespace {

// The entry a write to hostPath goes to (made on first use); null when the
// file is written directly.
Entry* EntryFor(const std::string& hostPath, const std::string& dosName, int recSize) {
  if (gOp.depth == 0) {
    if (gOp.required && Protected(hostPath)) OutsideOperation(dosName);
    return nullptr;
  }
  Entry* e = Existing(hostPath);
  return e ? e : NewEntry(hostPath, dosName, recSize);
}

int IndexOf(const Entry* e) { return static_cast<int>(e - gOp.entries.data()); }

}  // namespace

int ForWrite(const std::string& hostPath, const std::string& dosName, int recSize, int& error) {
  error = 0;
  Entry* e = EntryFor(hostPath, dosName, recSize);
  if (!e) return -1;
  if (e->recSize != recSize) WrongRecordSize(*e, recSize);
  if (!e->touched) {
    if ((error = hostio::OpenReadWrite(hostPath, e->diskFd))) return -1;
    e->existed = true;
    e->origBytes = hostio::SizeOf(e->diskFd);
    if (e->origBytes < 0) return error = EIO, -1;
    e->size = e->origBytes / recSize;
    e->lowWater = e->size;
    e->touched = true;
  }
  return IndexOf(e);
}

int ForRewrite(const std::string& hostPath, const std::string& dosName, int recSize, int& error) {
  error = 0;
  Entry* e = EntryFor(hostPath, dosName, recSize);
  if (!e) return -1;
  e->recSize = recSize;
  if (!e->touched) {
    e->existed = hostio::Exists(hostPath);
    e->touched = true;
  }
  CloseQuietly(e->diskFd);
  e->dirty.clear();
  e->size = 0;
  e->lowWater = 0;
  if (e->freshFd >= 0) {
    if ((error = hostio::Truncate(e->freshFd, 0))) return -1;
  } else if ((error = hostio::Create(NewName(hostPath), e->freshFd))) {
    return -1;
  }
  e->fresh = true;
  return IndexOf(e);
}

long Bytes(int entry) { return gOp.entries[entry].size * gOp.entries[entry].recSize; }

int Read(int entry, long recNo, long n, void* out) {
  Entry& e = gOp.entries[entry];
  auto* p = static_cast<char*>(out);
  long got = 0;
  if (e.fresh) {
    int err = hostio::ReadAt(e.freshFd, recNo * e.recSize, n * e.recSize, p, got);
    return err ? err : got == n * e.recSize ? 0 : EIO;
  }
  long fromDisk = std::min(recNo + n, e.lowWater) - recNo;
  if (n == 1 && e.dirty.count(recNo)) fromDisk = 0;  // held already: no need to read it
  if (fromDisk > 0) {
    if (int err = hostio::ReadAt(e.diskFd, recNo * e.recSize, fromDisk * e.recSize, p, got)) return err;
    if (got != fromDisk * e.recSize) return EIO;
  }
  for (auto it = e.dirty.lower_bound(recNo); it != e.dirty.end() && it->first < recNo + n; ++it)
    std::memcpy(p + (it->first - recNo) * e.recSize, it->second.data(), static_cast<size_t>(e.recSize));
  return 0;
}

int Write(int entry, long recNo, long n, const void* in) {
  Entry& e = gOp.entries[entry];
  const auto* p = static_cast<const char*>(in);
  if (e.fresh) {
    if (int err = hostio::WriteAt(e.freshFd, recNo * e.recSize, n * e.recSize, p)) return err;
  } else {
    for (long i = 0; i < n; ++i)
      e.dirty[recNo + i].assign(p + i * e.recSize, static_cast<size_t>(e.recSize));
  }
  if (recNo + n > e.size) e.size = recNo + n;
  return 0;
}

int Truncate(int entry, long recNo) {
  Entry& e = gOp.entries[entry];
  if (e.fresh) {
    if (int err = hostio::Truncate(e.freshFd, recNo * e.recSize)) return err;
  } else {
    e.dirty.erase(e.dirty.lower_bound(recNo), e.dirty.end());
    if (recNo < e.lowWater) e.lowWater = recNo;
  }
  e.size = recNo;
  return 0;
}

long DiskGeneration() { return gOp.generation; }

}  // namespace pending

namespace {

// Found once for each database path: the program makes its files under
// the names these give, so they stay the same.
void FindProtectedFiles() {
  gOp.protectedHost.clear();
  for (const std::string& dos : gOp.protectedDos) gOp.protectedHost.push_back(HostPath(dos));
  gOp.journalHost = HostPath(gOp.journalDos);
}

}  // namespace

void ProtectFiles(const std::vector<std::string>& dosNames, const std::string& journalDosName) {
  gOp.protectedDos = dosNames;
  gOp.journalDos = journalDosName;
  FindProtectedFiles();
}

void BeginOperation() { ++gOp.depth; }

void EndOperation() {
  if (gOp.depth == 0 || --gOp.depth > 0) return;
  Failure f = Commit();
  bool changed = !gOp.entries.empty();
  DropEntries();
  if (changed) ++gOp.generation;
  if (f.err) IoFail(DosError(f.err), f.dosName);
}

void AbandonOperation() {
  if (!gOp.entries.empty()) ++gOp.generation;
  DropEntries();
  gOp.depth = 0;
}

bool InOperation() { return gOp.depth > 0; }

namespace {

// Keeps a journal that must not be rolled back, and the old copies it names,
// under names nothing else reads (the last of each is kept); drops the new
// copies it left half made.
std::string SetAside(const std::string& journalHost, const std::string& suffix) {
  hostio::Rename(journalHost, journalHost + suffix);
  for (const std::string& dos : gOp.protectedDos) {
    std::string host = HostPath(dos);
    if (host.empty()) continue;
    if (hostio::Exists(OldName(host))) hostio::Rename(OldName(host), OldName(host) + suffix);
    if (hostio::Exists(NewName(host))) hostio::Erase(NewName(host));  // half made: of no use to anyone
  }
  hostio::SyncDirectoryOf(journalHost);
  return BareName(journalHost) + suffix;
}

}  // namespace

Recovery RecoverJournal() {
  std::string journalHost = HostPath(gOp.journalDos);
  if (journalHost.empty()) return {};
  std::string dir = DirOf(journalHost);
  Recovery r;
  if (hostio::Exists(journalHost)) {
    std::string j;
    int fd = -1;
    if (hostio::OpenRead(journalHost, fd) == 0) {
      long size = hostio::SizeOf(fd);
      if (size >= 0) journal::ReadExactly(fd, 0, size, j);
      hostio::Close(fd, false);
    }
    // Empty, it was made but never written: no data file had changed.
    if (!journal::Valid(j) && !j.empty()) {
      r.unsure = true;
      r.note = "An unfinished change was found; its journal is damaged and kept as " + SetAside(journalHost, ".bad") +
               ".\nThe data files may be half changed: no backup is made in this run.";
      return r;
    }
    std::string failedFile;
    int err = j.empty() ? 0 : journal::RollBack(j, dir, failedFile);
    if (err == journal::NotItsFiles) {
      r.note = "An unfinished change was found, but its journal does not fit " + BareName(failedFile) +
               ".\nNothing was undone; the journal is kept as " + SetAside(journalHost, ".stale") + ".";
      return r;
    }
    if (err) {
      return {"An interrupted change could not be undone (" + std::string(std::strerror(err)) + " on " +
                  BareName(failedFile) + "); the journal is kept.",
              true};
    }
    if (!j.empty()) r.note = "An interrupted change was undone: the data files are as they were before it.";
    if (hostio::Erase(journalHost) != 0) return {"The journal " + gOp.journalDos + " cannot be removed.", true};
    hostio::SyncDirectoryOf(journalHost);
  }
  // Files a change left half made, and old copies a finished one left behind.
  for (const std::string& dos : gOp.protectedDos) {
    std::string host = HostPath(dos);
    if (host.empty()) continue;
    if (hostio::Exists(NewName(host))) hostio::Erase(NewName(host));
    if (hostio::Exists(OldName(host))) hostio::Erase(OldName(host));
  }
  ++gOp.generation;
  return r;
}

void SetJournalEnabled(bool enabled) { gOp.journalEnabled = enabled; }

void RequireOperations(bool required) { gOp.required = required; }

}  // namespace platform
