// Between the record files and the journal: the changes an operation holds
// back, one entry per protected file it has written. Only files.cpp and
// journal.cpp use this.
#pragma once
#include <string>

namespace platform::pending {

// The entry holding changes to hostPath, or -1.
int Find(const std::string& hostPath);
// The entry a write to hostPath goes to (made on the first write), or -1 when
// the file is written directly: no operation runs or it is not protected.
// error: 0 or the errno that kept the entry from being made.
int ForWrite(const std::string& hostPath, const std::string& dosName, int recSize, int& error);
// As ForWrite, for a file created afresh or emptied: the entry starts empty.
int ForRewrite(const std::string& hostPath, const std::string& dosName, int recSize, int& error);

long Bytes(int entry);                               // what the file holds now
int Read(int entry, long recNo, long n, void* out);  // 0 or errno; within Size
int Write(int entry, long recNo, long n, const void* in);
int Truncate(int entry, long recNo);

// Changes each time an operation's end changes files on the disk, so that
// open record files drop what they read before.
long DiskGeneration();

}  // namespace platform::pending
