// Host paths as DOS names: command-line arguments that name directories,
// code page 437 names against UTF-8 host names, a current directory that is
// gone, and creating a directory with its parents.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/paths.h"
#include "support/support.h"

using testing_support::TempDir;
using testing_support::WriteFile;
namespace fs = std::filesystem;

namespace {

// Runs the test body with dir as the current directory.
struct InDirectory {
  explicit InDirectory(const std::string& dir) : saved(fs::current_path()) { fs::current_path(dir); }
  ~InDirectory() { fs::current_path(saved); }
  fs::path saved;
};

TEST(HostPaths, ArgumentsNameDirectoriesWhetherTheyExistOrNot) {
  TempDir dir;
  fs::create_directory(dir.File("money"));
  InDirectory in(dir.path);
  const std::string here = dir.Dos();  // ends in a backslash
  struct Case {
    std::string arg, want;
  } const cases[] = {
      {"money", here + "money\\"},
      {"cash", here + "cash\\"},  // not there yet: the data files go inside it
      {"money/../cash/", here + "cash\\"},
      {"sub\\dir", here + "sub\\dir\\"},
      {"\\data", "C:\\data\\"},
      {"/srv/ledger/ann", "C:\\srv\\ledger\\ann\\"},
      {"/", "C:\\"},
      {"", here},
      {"caf\xC3\xA9", here + "caf\x82\\"},  // UTF-8 é is byte 130 in code page 437
      {"a", "a"},
      {"b:", "b:"},
      {"c:\\caf\xC3\xA9", "c:\\caf\x82"},
      // Names code page 437 cannot show: the caller refuses them.
      {"\xE6\x97\xA5\xE6\x9C\xAC", ""},
      {"caf\xE9", ""},  // Latin-1, not UTF-8
      {"tab\there", ""},
      {"c:\\\xE6\x97\xA5", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ArgumentToDos(c.arg), c.want) << c.arg;
}

TEST(HostPaths, Cp437NamesFindTheirUtf8HostNamesInAnyCase) {
  TempDir dir;
  fs::create_directories(dir.File("caf\xC3\xA9"));        // café
  fs::create_directories(dir.File("\xC3\x9C" "BER"));    // ÜBER, as DOS media has it
  WriteFile(dir.File("caf\xC3\xA9/portdir.dat"), "x");
  EXPECT_EQ(platform::HostPath(dir.Dos() + "caf\x82\\portdir.dat"), dir.File("caf\xC3\xA9/portdir.dat"));
  EXPECT_EQ(platform::HostPath(dir.Dos() + "CAF\x90\\PORTDIR.DAT"), dir.File("caf\xC3\xA9/portdir.dat"));
  EXPECT_EQ(platform::HostPath(dir.Dos() + "\x81" "ber"), dir.File("\xC3\x9C" "BER"));
  EXPECT_EQ(platform::HostPath(dir.Dos() + "new\x82"), dir.File("new\xC3\xA9"));

  EXPECT_EQ(platform::DosFromHost("/home/caf\xC3\xA9"), "C:\\home\\caf\x82");
  EXPECT_EQ(platform::DosFromHost("/home/caf\x82/"), "C:\\home\\caf\x82\\");  // typed: already code page 437
  EXPECT_EQ(platform::DosFromHost("/home/\xE6\x97\xA5"), "");
  EXPECT_TRUE(platform::HostNameFits("/home/caf\xC3\xA9/\xE2\x95\x94"));  // é and ╔
  EXPECT_FALSE(platform::HostNameFits("/home/caf\xE9"));
  EXPECT_FALSE(platform::HostNameFits("/home/\xE6\x97\xA5"));
  EXPECT_FALSE(platform::HostNameFits("/home/a\x1b"));

  InDirectory in(dir.File("caf\xC3\xA9"));
  EXPECT_EQ(platform::CurrentDirectoryDos(), dir.Dos() + "caf\x82");
}

TEST(HostPaths, ACurrentDirectoryThatIsGoneOrUnshowableHasNoDosName) {
  TempDir dir;
  fs::create_directories(dir.File("gone"));
  fs::create_directories(dir.File("\xE6\x97\xA5"));
  {
    InDirectory in(dir.File("\xE6\x97\xA5"));
    EXPECT_EQ(platform::CurrentDirectoryDos(), "");
    EXPECT_EQ(platform::ArgumentToDos("money"), "");
    EXPECT_EQ(platform::ArgumentToDos("/srv"), "C:\\srv\\");
  }
  InDirectory in(dir.File("gone"));
  fs::remove(dir.File("gone"));
  EXPECT_EQ(platform::CurrentDirectoryDos(), "");
  EXPECT_EQ(platform::ArgumentToDos("money"), "");
  EXPECT_EQ(platform::ArgumentToDos("/srv"), "C:\\srv\\");
  EXPECT_EQ(platform::ArgumentToDos("a:"), "a:");
  EXPECT_NE(platform::MkDirs("new"), 0);  // nowhere to put it; no crash
  EXPECT_NE(platform::HostPath("work.dat"), "");
}

TEST(HostPaths, MkDirsCreatesMissingParents) {
  TempDir dir;
  WriteFile(dir.File("file"), "x");
  EXPECT_EQ(platform::MkDirs(dir.Dos() + "a\\b\\c\\"), 0);
  EXPECT_TRUE(fs::is_directory(dir.File("a/b/c")));
  EXPECT_EQ(platform::MkDirs(dir.Dos() + "A\\B"), 0);  // there already, in another case
  EXPECT_EQ(platform::MkDirs(dir.Dos() + "caf\x82\\x"), 0);
  EXPECT_TRUE(fs::is_directory(dir.File("caf\xC3\xA9/x")));
  EXPECT_EQ(platform::MkDirs(dir.Dos() + "file\\x"), 3);
  EXPECT_EQ(platform::MkDirs(dir.Dos() + "file"), 5);
  EXPECT_EQ(platform::MkDirs("Q:\\x"), 3);
  if (geteuid() != 0) {  // root writes anywhere
    fs::create_directory(dir.File("locked"));
    chmod(dir.File("locked").c_str(), 0555);
    EXPECT_EQ(platform::MkDirs(dir.Dos() + "locked\\x\\y"), 5);
    chmod(dir.File("locked").c_str(), 0755);
  }
}

}  // namespace
