// `cmake --install` of this build into a temporary prefix: the commands, the
// data files where the installed program looks for them, a manual page each.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

std::string Quote(const std::string& s) { return testing_support::ShellQuote(s); }
int Shell(const std::string& cmd) { return testing_support::RunShell(cmd).status; }

class Install : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string cmd = "cmake --install " + Quote(TALLIMER_BINARY_DIR) + " --prefix " + Quote(prefix.path) +
                      " >" + Quote(prefix.File("install.log")) + " 2>&1";
    ASSERT_EQ(Shell(cmd), 0) << ReadFile(prefix.File("install.log"));
  }
  TempDir prefix;
};

TEST_F(Install, PutsCommandsDataAndManualPagesInPlace) {
  for (const char* f : {"bin/tallimer", "bin/tallimer-check", "bin/tallimer-dump", "bin/tallimer-export",
                        "share/tallimer/LITT.CHR",
                        "share/tallimer/TRIPLEX.CHR", "share/tallimer/Logo.wnd", "share/tallimer/tallimer-help.txt",
                        "share/doc/tallimer/copyright", "share/doc/tallimer/changelog.gz"}) {
    EXPECT_TRUE(fs::is_regular_file(prefix.File(f))) << f;
  }
  // Every installed command has its manual page.
  for (const auto& e : fs::directory_iterator(prefix.File("bin"))) {
    std::string page = prefix.File("share/man/man1/" + e.path().filename().string() + ".1");
    EXPECT_TRUE(fs::is_regular_file(page) || fs::is_regular_file(page + ".gz")) << page;
    EXPECT_EQ(access(e.path().c_str(), X_OK), 0) << e.path();
  }
}

TEST_F(Install, InstalledCheckerRuns) {
  std::string out = prefix.File("out"), err = prefix.File("err");
  EXPECT_EQ(Shell(Quote(prefix.File("bin/tallimer-check")) + " --help >" + Quote(out) + " 2>" + Quote(err)), 0);
  EXPECT_EQ(ReadFile(out).rfind("usage: tallimer-check [PATH]", 0), 0u) << ReadFile(out);
  EXPECT_EQ(ReadFile(err), "");
}

// The package's version is the one the commands and the screens show, set in
// one place; the package documents its copyright (the fonts' notice too) and
// carries a changelog that begins with that version.
TEST_F(Install, PackageVersionCopyrightAndChangelog) {
  const std::string cpack = ReadFile(std::string(TALLIMER_BINARY_DIR) + "/CPackConfig.cmake");
  EXPECT_NE(cpack.find("set(CPACK_PACKAGE_VERSION \"2.0\")"), std::string::npos);
  std::string out = prefix.File("out");
  EXPECT_EQ(Shell(Quote(prefix.File("bin/tallimer")) + " --version >" + Quote(out) + " </dev/null"), 0);
  EXPECT_EQ(ReadFile(out), "tallimer 2.0\n");
  const std::string copyright = ReadFile(prefix.File("share/doc/tallimer/copyright"));
  EXPECT_NE(copyright.find("Upstream-Name: tallimer"), std::string::npos);
  EXPECT_NE(copyright.find("The Hershey Fonts were originally created by Dr."), std::string::npos);
  EXPECT_EQ(Shell("gzip -dc " + Quote(prefix.File("share/doc/tallimer/changelog.gz")) + " >" + Quote(out)), 0);
  EXPECT_EQ(ReadFile(out).rfind("tallimer (2.0) ", 0), 0u) << ReadFile(out);
}

// The installed program finds its help texts in share/tallimer; without
// them the help screen says so and the program goes on.
TEST_F(Install, HelpScreenFromTheInstalledTextsOrSaysTheyAreMissing) {
  TempDir cwd, data;
  WriteFile(cwd.File("keys"), "<Space><Space><Space><F1><Screen><Space><Screen>");
  const std::string cmd = "cd " + Quote(cwd.path) + " && env TALLIMER_KEYS=keys TALLIMER_SCREEN=log " +
                          Quote(prefix.File("bin/tallimer")) + " " + Quote(data.path) + " </dev/null >/dev/null 2>err";
  EXPECT_EQ(Shell(cmd), 99) << ReadFile(cwd.File("err"));
  std::string log = ReadFile(cwd.File("log"));
  EXPECT_NE(log.find(" H E L P   FILE MAINTENANCE MENU"), std::string::npos) << log;
  EXPECT_NE(log.find("Restore Backup Files    puts the .bak copies back"), std::string::npos) << log;
  std::vector<std::string> last = testing_support::LastScreen(log);
  ASSERT_EQ(last.size(), 25u);
  EXPECT_NE(last[0].find("FILE MAINTENANCE MENU"), std::string::npos);
  EXPECT_EQ(last[0].find("H E L P"), std::string::npos);

  fs::remove(prefix.File("share/tallimer/tallimer-help.txt"));
  fs::remove(cwd.File("log"));
  EXPECT_EQ(Shell(cmd), 99) << ReadFile(cwd.File("err"));
  log = ReadFile(cwd.File("log"));
  EXPECT_NE(log.find("The help file tallimer-help.txt was not found"), std::string::npos) << log;
  last = testing_support::LastScreen(log);
  ASSERT_EQ(last.size(), 25u);
  EXPECT_NE(last[0].find("FILE MAINTENANCE MENU"), std::string::npos);
}

// Run from a directory without the fonts, the program finds them in
// share/tallimer: the logo screen passes and the missing-files warning shows.
TEST_F(Install, InstalledProgramFindsItsDataFiles) {
  TempDir cwd, data;
  WriteFile(cwd.File("keys"), "<Space><Space><Screen>");
  std::string cmd = "cd " + Quote(cwd.path) + " && env TALLIMER_KEYS=keys TALLIMER_SCREEN=log " +
                    Quote(prefix.File("bin/tallimer")) + " " + Quote(data.path) + " </dev/null >/dev/null 2>err";
  EXPECT_EQ(Shell(cmd), 99) << ReadFile(cwd.File("err"));
  std::string log = ReadFile(cwd.File("log"));
  EXPECT_NE(log.find("W A R N I N G"), std::string::npos) << log;
}

}  // namespace
