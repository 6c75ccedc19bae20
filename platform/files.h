// Record files with the DOS file services' meaning: fixed-size records
// addressed by number, DOS error numbers, and a program end with that number
// on any error the caller does not test itself (the checked calls).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// DOS error numbers used by the file services.
namespace ioerr {
constexpr int FileNotFound = 2, PathNotFound = 3, TooManyFiles = 4, AccessDenied = 5,
              ReadPastEnd = 100, WriteFailed = 101, NotAssigned = 102, NotOpen = 103;
}  // namespace ioerr

struct RecordFile {
  std::string name;          // the DOS name it was opened by (for messages)
  std::string hostPath;      // where it lives on this machine
  int recSize = 0;           // bytes per record
  int fd = -1;               // the host file; -1 while closed or held by an operation
  bool open = false;
  bool readOnly = false;
  bool written = false;      // written directly: its close is a change to the disk
  bool nameless = false;     // the process's own scratch file, in no directory
  long pos = 0;              // current record number
  long size = 0;             // whole records (kept here: only we write it)
  long generation = 0;       // the disk generation it was read under
  std::vector<char> ahead;   // records read ahead of a sequential reader
  long aheadFirst = 0;       // record number of ahead[0]
  long aheadCount = 0;       // records held in ahead
  long nextInSequence = -1;  // the record a sequential reader asks for next
  long aheadRecords = 1;     // how far to read ahead next time
};

// Checked operations: an error ends the program with its number.
void Reset(RecordFile& f, const std::string& dosName, int recSize);    // open existing
void Rewrite(RecordFile& f, const std::string& dosName, int recSize);  // create or empty
// A fresh, empty scratch file that no directory names, so no file of the
// user's is touched; it is gone when closed (or when the process ends).
// dosName only names it in messages.
void RewriteNameless(RecordFile& f, const std::string& dosName, int recSize);
void Close(RecordFile& f);
void Seek(RecordFile& f, long recNo);
void Read(RecordFile& f, void* record);         // at the current record, then advance
void Write(RecordFile& f, const void* record);  // at the current record, then advance
// n consecutive records in one transfer, with the meaning of n single ones.
void ReadRecords(RecordFile& f, long n, void* records);
void WriteRecords(RecordFile& f, long n, const void* records);
long FileSize(RecordFile& f);                   // whole records in the file
long FileBytes(RecordFile& f);                  // bytes, a part record included
bool IsOpen(const RecordFile& f);
long FilePos(const RecordFile& f);
bool Eof(RecordFile& f);
void Truncate(RecordFile& f);                   // cut the file at the current record
void Erase(const std::string& dosName);
void Rename(const std::string& fromDos, const std::string& toDos);
void MkDir(const std::string& dosName);

// Result-code forms, for the places where the caller tests the result: 0 or a
// DOS error number.
int TryReset(RecordFile& f, const std::string& dosName, int recSize);
int TryRead(RecordFile& f, void* record);
int TryMkDir(const std::string& dosName);
int TryErase(const std::string& dosName);

// Why a file that is there cannot be opened for reading, in words ("it is a
// directory", "permission denied"); "" when it opens or is not there at all.
std::string UnreadableBecause(const std::string& dosName);

// Process facts in DOS form.
std::string GetDir();                 // current directory, e.g. C:\home\ann
int ParamCount();
std::string ParamStr(int i);          // 1-based; "" when absent
void SetArgs(int argc, char** argv);

// Ends the program for an I/O error: restores the terminal, one line on
// standard error naming the error and the file, exit status = code. While
// SurviveIoFailures is on it throws IoFailure instead, the operation under
// way abandoned, so that the caller can say so and go on.
[[noreturn]] void IoFail(int code, const std::string& dosName);
struct IoFailure {
  int code = 0;
  std::string dosName;
};
void SurviveIoFailures(bool on);
// One line for the user: "I/O error 101 (disk full or write failure) on X".
std::string IoFailureText(const IoFailure& f);
// Whether files can be made in the directory dosDir.
bool DirectoryWritable(const std::string& dosDir);

// Test hook: the nth change to the disk from now (1 = the next) fails with
// the DOS error code; 0 disarms.
void FailNthTransfer(int n, int code);

}  // namespace platform
