// Record files: positions, sizes, DOS error numbers, the program end on an
// unchecked error, and DOS names on the host.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/paths.h"
#include "support/support.h"

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// One record of exactly four bytes, matching the record size 4 that the tests pass to Rewrite,
// Reset and TryReset. It has no terminator.
struct Rec {
  char bytes[4];
};

// Copies exactly four bytes, so s needs at least four characters, and its terminating zero is not
// kept.
Rec R(const char* s) {
  Rec r;
  std::memcpy(r.bytes, s, 4);
  return r;
}

// Three writes give a size of 3 and leave the position at the end, so Eof holds. Seek 1 and Read
// give bbbb and move the position to 2, so zzzz overwrites cccc. Seek 2 and Truncate then cut the
// file to two records, dropping that zzzz.
TEST(RecordFile, WritesReadsSeeksAndCuts) {
  TempDir dir;
  std::string name = dir.Dos() + "data.dat";
  platform::RecordFile f;
  platform::Rewrite(f, name, 4);
  for (const char* s : {"aaaa", "bbbb", "cccc"}) {
    Rec r = R(s);
    platform::Write(f, &r);
  }
  EXPECT_EQ(platform::FileSize(f), 3);
  EXPECT_TRUE(platform::Eof(f));
  platform::Seek(f, 1);
  Rec r;
  platform::Read(f, &r);
  EXPECT_EQ(std::string(r.bytes, 4), "bbbb");
  Rec z = R("zzzz");
  platform::Write(f, &z);  // a write straight after a read lands at the next record
  platform::Seek(f, 2);
  platform::Truncate(f);
  EXPECT_EQ(platform::FileSize(f), 2);
  platform::Close(f);
  EXPECT_EQ(ReadFile(dir.File("data.dat")), "aaaabbbb");

  // Reset opens the existing file with its two records kept. Seeking to 2, one past the last
  // record, makes the write append.
  platform::Reset(f, name, 4);
  platform::Seek(f, 2);
  platform::Write(f, &z);
  platform::Close(f);
  EXPECT_EQ(ReadFile(dir.File("data.dat")), "aaaabbbbzzzz");
}

// The Try forms return the DOS error number instead of ending the program. These are 2 for a
// missing file, 3 for a missing directory or the unmapped drive Q:, and 5 for a directory opened
// as a file or created again. The value 0 means success.
TEST(RecordFile, ReportsDosErrorNumbers) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("sub"));
  platform::RecordFile f;
  EXPECT_EQ(platform::TryReset(f, dir.Dos() + "missing.dat", 4), 2);
  EXPECT_EQ(platform::TryReset(f, dir.Dos() + "nodir\\x.dat", 4), 3);
  EXPECT_EQ(platform::TryReset(f, dir.Dos() + "sub", 4), 5);
  EXPECT_EQ(platform::TryReset(f, "Q:\\x.dat", 4), 3);
  EXPECT_EQ(platform::TryMkDir(dir.Dos() + "sub"), 5);
  EXPECT_EQ(platform::TryMkDir(dir.Dos() + "new"), 0);
  EXPECT_EQ(platform::TryErase(dir.Dos() + "missing.dat"), 2);
}

// Six bytes at record size 4 hold one whole record. The two trailing bytes are never read: the
// first TryRead returns 0, and the second returns 100 as a read past the end.
TEST(RecordFile, APartialLastRecordIsNotARecord) {
  TempDir dir;
  WriteFile(dir.File("odd.dat"), "aaaabb");
  platform::RecordFile f;
  ASSERT_EQ(platform::TryReset(f, dir.Dos() + "odd.dat", 4), 0);
  EXPECT_EQ(platform::FileSize(f), 1);
  Rec r;
  EXPECT_EQ(platform::TryRead(f, &r), 0);
  EXPECT_EQ(platform::TryRead(f, &r), 100);
  platform::Close(f);
}

// An unchecked call ends the process with the DOS number as its exit status. It prints "I/O error
// N", then the file name.
TEST(RecordFileDeathTest, AnUncheckedErrorEndsTheProgramWithItsNumber) {
  TempDir dir;
  WriteFile(dir.File("one.dat"), "aaaa");
  std::string name = dir.Dos() + "one.dat";
  // The file holds one record, so the second Read fails with 100.
  EXPECT_EXIT(
      {
        platform::RecordFile f;
        platform::Reset(f, name, 4);
        Rec r;
        platform::Read(f, &r);
        platform::Read(f, &r);
      },
      testing::ExitedWithCode(100), "I/O error 100 .*one.dat");
  EXPECT_EXIT(
      {
        platform::RecordFile f;
        platform::Reset(f, dir.Dos() + "gone.dat", 4);
      },
      testing::ExitedWithCode(2), "I/O error 2 \\(file not found\\) on .*gone.dat");
  // FailNthTransfer(1, 101) makes the next transfer fail with 101, so the Write ends the program
  // with that status without any real disk fault.
  EXPECT_EXIT(
      {
        platform::RecordFile f;
        platform::Reset(f, name, 4);
        platform::FailNthTransfer(1, 101);
        Rec r = R("xxxx");
        platform::Write(f, &r);
      },
      testing::ExitedWithCode(101), "I/O error 101");
}

// TALLIMER_DRIVE_A maps A: onto a host directory, and C: is the host root. B: with its variable
// unset, and G:, give an empty path. Existing names are found in any case, such as sub and Sub. A
// new file keeps the case as typed, and a path with no drive resolves against the current
// directory.
TEST(DosPaths, MapDrivesOntoTheHost) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("A/Sub"));
  WriteFile(dir.File("A/Sub/PORTDIR.DAT"), "x");
  setenv("TALLIMER_DRIVE_A", dir.File("A").c_str(), 1);
  unsetenv("TALLIMER_DRIVE_B");
  EXPECT_EQ(platform::HostPath("C:\\home\\ann\\x.dat"), "/home/ann/x.dat");
  EXPECT_EQ(platform::HostPath("c:\\"), "/");
  EXPECT_EQ(platform::HostPath("a:\\sub\\portdir.dat"), dir.File("A/Sub/PORTDIR.DAT"));
  EXPECT_EQ(platform::HostPath("a:sub\\new.dat"), dir.File("A/Sub/new.dat"));
  EXPECT_EQ(platform::HostPath("b:\\x"), "");
  EXPECT_EQ(platform::HostPath("g:\\x"), "");
  char cwd[4096];
  ASSERT_TRUE(getcwd(cwd, sizeof cwd));
  EXPECT_EQ(platform::HostPath("work.dat"), std::string(cwd) + "/work.dat");
  unsetenv("TALLIMER_DRIVE_A");
}

// DosFromHost puts the host root on C:. It keeps a trailing slash as a backslash and resolves .
// and .. segments.
TEST(DosPaths, ShowHostPathsInDosForm) {
  EXPECT_EQ(platform::DosFromHost("/home/ann/money"), "C:\\home\\ann\\money");
  EXPECT_EQ(platform::DosFromHost("/home/ann/money/"), "C:\\home\\ann\\money\\");
  EXPECT_EQ(platform::DosFromHost("/"), "C:\\");
  EXPECT_EQ(platform::DosFromHost("/srv/./x/../ledger"), "C:\\srv\\ledger");
  TempDir dir;
  std::string old = std::filesystem::current_path();
  std::filesystem::create_directory(dir.File("money"));
  std::filesystem::current_path(dir.path);
  EXPECT_EQ(platform::GetDir(), platform::DosFromHost(dir.path));
  // A command-line argument that names a directory gains a trailing backslash. A single letter, a
  // bare drive and a name already in DOS form pass through unchanged.
  EXPECT_EQ(platform::ArgumentToDos("money"), platform::DosFromHost(dir.path) + "\\money\\");
  EXPECT_EQ(platform::ArgumentToDos("/srv/ledger/ann"), "C:\\srv\\ledger\\ann\\");
  EXPECT_EQ(platform::ArgumentToDos("a"), "a");
  EXPECT_EQ(platform::ArgumentToDos("."), platform::DosFromHost(dir.path) + "\\");
  EXPECT_EQ(platform::ArgumentToDos("a:"), "a:");
  EXPECT_EQ(platform::ArgumentToDos("C:\\home"), "C:\\home");
  // No such directory yet: still a directory, never a prefix of file names.
  EXPECT_EQ(platform::ArgumentToDos("data"), platform::DosFromHost(dir.path) + "\\data\\");
  std::filesystem::current_path(old);
}

}  // namespace
