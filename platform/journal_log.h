// The rollback journal's bytes and their undoing, for the operations of
// journal.cpp: what a file looked like before an operation wrote it, sealed
// with a checksum, and the steps that put it back. Only journal.cpp uses this.
#pragma once
#include <map>
#include <string>

namespace platform::journal {

// A file an operation writes: how it was, and what it holds back.
struct HeldFile {
  std::string dosName, hostPath;  // its names, DOS and host
  int recSize = 0;        // bytes per record
  bool touched = false;   // written by the operation
  bool existed = false;   // on the disk when first written
  long origBytes = 0;     // its length then
  bool fresh = false;     // emptied or created: the content is in the ".new" file
  int freshFd = -1;       // the ".new" file, open
  int diskFd = -1;        // the file itself (read-write), for the old bytes
  long size = 0;          // whole records now
  long lowWater = 0;      // records below this and not dirty are read from the disk
  std::map<long, std::string> dirty;  // record number -> its new bytes
};

// Where a file written afresh waits for the end, and its old copy after.
std::string NewName(const std::string& host);
std::string OldName(const std::string& host);
std::string BareName(const std::string& host);
std::string DirOf(const std::string& host);  // ending in "/"

std::string Start();                                    // an empty journal
// f is replaced whole; what identifies its old and new content. 0 or errno.
int AddFresh(std::string& j, const HeldFile& f);
// f's old length and bytes, and what identifies the bytes it keeps. 0 or errno.
int AddPatch(std::string& j, const HeldFile& f);
void Seal(std::string& j);                              // the trailer that makes it valid
bool Valid(const std::string& j);
// n bytes at offset of fd; 0 or errno (short is an error).
int ReadExactly(int fd, long offset, long n, std::string& out);
// RollBack's answer when a file is not the one the journal was written for.
constexpr int NotItsFiles = -1;
// Undoes a valid journal in directory dir; each step may be repeated. Nothing
// is touched unless every file it names is still the one it was written for,
// before or after the change. 0, NotItsFiles or errno, with the file.
int RollBack(const std::string& j, const std::string& dir, std::string& failedFile);

}  // namespace platform::journal
