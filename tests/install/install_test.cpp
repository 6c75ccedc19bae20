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
                        "share/tallimer/TRIPLEX.CHR", "share/tallimer/Logo.wnd"}) {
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
  std::string err = prefix.File("err");
  EXPECT_EQ(Shell(Quote(prefix.File("bin/tallimer-check")) + " --help 2>" + Quote(err)), 2);
  EXPECT_EQ(ReadFile(err), "usage: tallimer-check [PATH]\n");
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
