// The database path: from the command line in every form a user gives it,
// from the current directory, and as typed at the path prompt.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/paths.h"
#include "store/file_set.h"
#include "support/support.h"

using testing_support::Row;
using testing_support::StartScreen;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

// Sets the process's command line to "tallimer" and args.
void SetCommandLine(const std::vector<std::string>& args) {
  static std::vector<std::string> words;
  static std::vector<char*> argv;
  words = {"tallimer"};
  words.insert(words.end(), args.begin(), args.end());
  argv.clear();
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  platform::SetArgs(static_cast<int>(words.size()), argv.data());
}

// Runs start-up's path steps; what they found.
store::PathOutcome SetPathFrom(const std::vector<std::string>& args) {
  SetCommandLine(args);
  StartScreen();
  store::SetFileNames();
  return store::SetDatabasePath();
}

struct CurrentDirectory {
  explicit CurrentDirectory(const std::string& dir) : saved(fs::current_path()) { fs::current_path(dir); }
  ~CurrentDirectory() { fs::current_path(saved); }
  fs::path saved;
};

// An argument not in DOS form names a directory, there or not, so that files
// never get a prefix glued to their names ("moneyportdir.dat").
TEST(SetDatabasePath, CommandLineForms) {
  TempDir cwd;
  CurrentDirectory in(cwd.path);
  const std::string here = cwd.Dos();
  struct Case {
    std::string arg;
    std::string path;
    std::string portdir;  // the first file name
  } const cases[] = {
      {"a", "a:", "a:portdir.dat"},
      {"a:", "a:\\", "a:\\portdir.dat"},
      {"b:\\jones", "b:\\jones\\", "b:\\jones\\portdir.dat"},
      {"b:\\jones\\", "b:\\jones\\", "b:\\jones\\portdir.dat"},
      {"C:\\home\\ann\\money", "C:\\home\\ann\\money\\", "C:\\home\\ann\\money\\portdir.dat"},
      {"/srv/ledger/ann", "C:\\srv\\ledger\\ann\\", "C:\\srv\\ledger\\ann\\portdir.dat"},
      {"/srv/ledger/ann/", "C:\\srv\\ledger\\ann\\", "C:\\srv\\ledger\\ann\\portdir.dat"},
      {"/", "C:\\", "C:\\portdir.dat"},
      {"money", here + "money\\", here + "money\\portdir.dat"},
      {"ann/money", here + "ann\\money\\", here + "ann\\money\\portdir.dat"},
      {"\\data", "C:\\data\\", "C:\\data\\portdir.dat"},
      {"", here, here + "portdir.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    EXPECT_EQ(SetPathFrom({c.arg}), store::PathSet);
    EXPECT_EQ(store::DatabasePath, c.path);
    EXPECT_EQ(store::FileNames[store::PortDirDat], c.portdir);
    EXPECT_EQ(store::FileNames[store::IndexBak], c.path + "index.bak");
  }
  EXPECT_FALSE(fs::exists(cwd.File("money")));  // named, not made
}

// Started in a directory that has been deleted, the path once became C:\ in
// silence, the host's root.
TEST(SetDatabasePath, ACurrentDirectoryThatIsGoneIsSaidSo) {
  TempDir parent;
  fs::create_directory(parent.File("gone"));
  CurrentDirectory in(parent.File("gone"));
  fs::remove(parent.File("gone"));
  EXPECT_EQ(SetPathFrom({}), store::NoCurrentDirectory);
}

TEST(SetDatabasePath, EveryWayToNameADirectoryGivesTheSamePath) {
  TempDir data;
  const std::string want = data.Dos();
  std::string dosNoSlash = want.substr(0, want.size() - 1);
  for (const std::string& arg : {data.path, data.path + "/", dosNoSlash, want}) {
    SCOPED_TRACE(arg);
    SetPathFrom({arg});
    EXPECT_EQ(store::DatabasePath, want);
  }
  {
    CurrentDirectory in(data.path);
    SetPathFrom({});
    EXPECT_EQ(store::DatabasePath, want);
    SetPathFrom({"."});
    EXPECT_EQ(store::DatabasePath, want);
  }
  {
    CurrentDirectory in(fs::path(data.path).parent_path().string());
    SetPathFrom({fs::path(data.path).filename().string()});  // relative, and there
    EXPECT_EQ(store::DatabasePath, want);
  }
}

// Runs ValidatePath on typed; returns whether it was accepted.
bool Validate(const std::string& typed) {
  store::DatabasePath = typed;
  return store::ValidatePath();
}

TEST(ValidatePath, RefusesWhatIsNotADrivePath) {
  for (const char* typed : {"g:\\x", "1:", "cx\\y", "c:x", "a", "\\", "G:", "c:/x", "money"}) {
    SCOPED_TRACE(typed);
    EXPECT_FALSE(Validate(typed));
  }
}

TEST(ValidatePath, AcceptsDrivesUnchanged) {
  for (const char* typed : {"", "C:", "a:", "F:", "c:\\", "A:\\"}) {
    SCOPED_TRACE(typed);
    EXPECT_TRUE(Validate(typed));
    EXPECT_EQ(store::DatabasePath, typed);
  }
}

TEST(ValidatePath, AddsTheBackslashAndMakesTheDirectory) {
  TempDir d;
  const std::string base = d.Dos();
  struct Case {
    std::string typed, want, made;  // made: host directory that must exist afterwards
  } const cases[] = {
      {base + "new\\", base + "new\\", d.File("new")},
      {base + "jones", base + "jones\\", d.File("jones")},
      {base + "jones\\", base + "jones\\", d.File("jones")},  // already there: no complaint
      {d.path + "/host", base + "host\\", d.File("host")},
      {d.path + "/host/", base + "host\\", d.File("host")},
      {base + "gone\\deeper", base + "gone\\deeper\\", ""},    // parent missing: accepted all the same
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_TRUE(Validate(c.typed));
    EXPECT_EQ(store::DatabasePath, c.want);
    if (!c.made.empty()) {
      EXPECT_TRUE(fs::is_directory(c.made));
    }
  }
  EXPECT_FALSE(fs::exists(d.File("gone")));
}

TEST(ValidatePath, HostRootIsDriveC) {
  EXPECT_TRUE(Validate("/"));
  EXPECT_EQ(store::DatabasePath, "C:\\");
}

TEST(FileNames, LongPathsAreNotCut) {
  // At this length a cut at 80 characters would give "stkhis.dat" and
  // "stkhis.bak" the same name.
  store::DatabasePath = "C:\\" + std::string(69, 'x') + "\\";
  ASSERT_EQ(store::DatabasePath.size(), 73u);
  store::SetFileNames();
  store::PrefixFileNames();
  EXPECT_EQ(store::FileNames[store::StkHisDat], store::DatabasePath + "stkhis.dat");
  EXPECT_EQ(store::FileNames[store::StkHisBak], store::DatabasePath + "stkhis.bak");
}

}  // namespace
