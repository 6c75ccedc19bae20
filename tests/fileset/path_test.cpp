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

// Runs start-up's path steps; true when the missing-files warning was shown.
bool SetPathFrom(const std::vector<std::string>& args) {
  SetCommandLine(args);
  StartScreen("<Space>");
  store::SetFileNames();
  store::SetDatabasePath();
  return platform::headless::KeysLeft() == 0 && Row(1).find("W A R N I N G") != std::string::npos;
}

struct CurrentDirectory {
  explicit CurrentDirectory(const std::string& dir) : saved(fs::current_path()) { fs::current_path(dir); }
  ~CurrentDirectory() { fs::current_path(saved); }
  fs::path saved;
};

TEST(SetDatabasePath, CommandLineForms) {
  struct Case {
    const char* arg;
    const char* path;
    const char* portdir;  // the first file name
    bool warned;
  } const cases[] = {
      {"a", "a:", "a:portdir.dat", false},
      {"a:", "a:\\", "a:\\portdir.dat", false},
      {"b:\\jones", "b:\\jones\\", "b:\\jones\\portdir.dat", false},
      {"b:\\jones\\", "b:\\jones\\", "b:\\jones\\portdir.dat", false},
      {"C:\\home\\ann\\money", "C:\\home\\ann\\money\\", "C:\\home\\ann\\money\\portdir.dat", false},
      {"/srv/ledger/ann", "C:\\srv\\ledger\\ann\\", "C:\\srv\\ledger\\ann\\portdir.dat", false},
      {"/srv/ledger/ann/", "C:\\srv\\ledger\\ann\\", "C:\\srv\\ledger\\ann\\portdir.dat", false},
      {"/", "C:\\", "C:\\portdir.dat", false},
      {"no-such-dir", "no-such-dir", "no-such-dirportdir.dat", true},
      {"\\data", "\\data", "\\dataportdir.dat", true},
      {"", "", "portdir.dat", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    EXPECT_EQ(SetPathFrom({c.arg}), c.warned);
    EXPECT_EQ(store::DatabasePath, c.path);
    EXPECT_EQ(store::FileNames[store::PortDirDat], c.portdir);
    EXPECT_EQ(store::FileNames[store::IndexBak], std::string(c.path) + "index.bak");
  }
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
