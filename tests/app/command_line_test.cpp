// Every command's manners, run as a process with no terminal: --help and
// --version, usage errors that never open a path, and options with "=".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/data_set.h"
#include "support/support.h"

using testing_support::ReadFile;
using testing_support::RunShell;
using testing_support::ShellQuote;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

const char* const kCommands[] = {"tallimer", "tallimer-check", "tallimer-dump", "tallimer-export"};

struct Outcome {
  int status;
  std::string out, err;
};

// Runs a command of the build in cwd, without a terminal or a key script.
Outcome RunCommand(const std::string& cwd, const std::string& command, const std::string& args) {
  const std::string err = cwd + "/stderr.txt";
  testing_support::RunResult r =
      RunShell("cd " + ShellQuote(cwd) + " && env -u TALLIMER_KEYS " +
               ShellQuote(std::string(TALLIMER_BINARY_DIR) + "/" + command) + " " + args + " </dev/null 2>" +
               ShellQuote(err));
  Outcome o{r.status, r.out, ReadFile(err)};
  fs::remove(err);
  return o;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

TEST(CommandLine, HelpIsUsageOnStandardOutput) {
  TempDir cwd;
  for (const char* command : kCommands) {
    SCOPED_TRACE(command);
    for (const char* help : {"--help", "-h"}) {
      Outcome o = RunCommand(cwd.path, command, help);
      EXPECT_EQ(o.status, 0);
      EXPECT_TRUE(StartsWith(o.out, std::string("usage: ") + command + " ")) << o.out;
      EXPECT_EQ(o.err, "");
    }
    EXPECT_TRUE(fs::is_empty(cwd.path));  // nothing opened or made
  }
}

// One version for all: the one the screens show ("Version 2.0").
TEST(CommandLine, VersionIsTheScreensVersion) {
  TempDir cwd;
  for (const char* command : kCommands) {
    SCOPED_TRACE(command);
    Outcome o = RunCommand(cwd.path, command, "--version");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, std::string(command) + " 2.0\n");
    EXPECT_EQ(o.err, "");
  }
  EXPECT_TRUE(fs::is_empty(cwd.path));
}

// An unknown option is a usage error on standard error with status 2; it is
// never taken as a data directory, so nothing is made or opened under it.
TEST(CommandLine, UnknownOptionIsAUsageErrorNeverAPath) {
  TempDir cwd;
  for (const char* command : kCommands) {
    SCOPED_TRACE(command);
    for (const char* bad : {"--bogus", "--version=3", "-x"}) {
      Outcome o = RunCommand(cwd.path, command, bad);
      EXPECT_EQ(o.status, 2);
      EXPECT_EQ(o.out, "");
      EXPECT_TRUE(StartsWith(o.err, std::string(command) + ": ")) << o.err;
      EXPECT_NE(o.err.find("usage: " + std::string(command) + " "), std::string::npos) << o.err;
    }
    EXPECT_TRUE(fs::is_empty(cwd.path));
  }
}

// A directory whose name begins with "-" is still reachable after "--".
TEST(CommandLine, DoubleDashEndsTheOptions) {
  TempDir cwd;
  std::filesystem::create_directory(cwd.File("-set"));
  holdings_test::WriteFreshSet(cwd.File("-set"));
  Outcome o = RunCommand(cwd.path, "tallimer-check", "-- -set");
  EXPECT_EQ(o.status, 0) << o.err;
  o = RunCommand(cwd.path, "tallimer-check", "-set");
  EXPECT_EQ(o.status, 2);
}

TEST(CommandLine, OptionsTakeTheirValueAfterAnEqualsSign) {
  TempDir set;
  holdings_test::WriteFreshSet(set.path);
  const std::string path = ShellQuote(set.path);
  Outcome spaced = RunCommand(set.path, "tallimer-export", "--format beancount --long-term 6 " + path);
  Outcome joined = RunCommand(set.path, "tallimer-export", "--format=beancount --long-term=6 " + path);
  EXPECT_EQ(spaced.status, 0) << spaced.err;
  EXPECT_EQ(joined.status, 0) << joined.err;
  EXPECT_EQ(joined.out, spaced.out);
  EXPECT_NE(joined.out.find("option \"operating_currency\""), std::string::npos) << joined.out;  // Beancount
  Outcome bad = RunCommand(set.path, "tallimer-export", "--format=xml " + path);
  EXPECT_EQ(bad.status, 2);
  EXPECT_TRUE(StartsWith(bad.err, "tallimer-export: --format takes")) << bad.err;
}

}  // namespace
