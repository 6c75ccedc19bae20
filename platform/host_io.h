// The host's file calls, thin: every change to the disk (a write, flush, cut,
// close after writing, rename or erase) passes through here, so one counter
// can fail the Nth of them as a full disk would, or end the process there,
// for the tests and for users who want to see what survives.
#pragma once
#include <string>

namespace platform::hostio {

// 0 or the host's errno. Reads and opens are not counted as changes.
int OpenRead(const std::string& path, int& fd);             // existing, read only
int OpenReadWrite(const std::string& path, int& fd);        // existing
int Create(const std::string& path, int& fd);               // create or empty, read-write
int CreateNameless(int& fd);  // read-write, in memory or the temporary directory, gone when closed
int ReadAt(int fd, long offset, long bytes, void* out, long& got);  // got < bytes at the end
int WriteAt(int fd, long offset, long bytes, const void* in);
int Truncate(int fd, long bytes);
int Sync(int fd);
int Close(int fd, bool written);                            // a written file's close counts
int Rename(const std::string& from, const std::string& to); // replaces to
int Erase(const std::string& path);
int SyncDirectoryOf(const std::string& path);
long SizeOf(int fd);                                        // bytes; -1 on failure
bool Exists(const std::string& path);

// Arms the fault counters from TALLIMER_FAIL_AT and TALLIMER_CRASH_AT.
void ArmFromEnvironment();
// The nth change from now (1 = the next) fails with errnoValue; 0 disarms.
void FailNthChange(int n, int errnoValue);
// The nth change from now ends the process at once, without any clean-up.
void CrashAtNthChange(int n);
// Changes made since the process started.
long ChangesMade();

// What the calls cost, for the benchmarks.
struct Counts {
  long calls = 0;         // system calls of every kind
  long bytesRead = 0;
  long bytesWritten = 0;
  long syncs = 0;
};
Counts& CallCounts();

}  // namespace platform::hostio
