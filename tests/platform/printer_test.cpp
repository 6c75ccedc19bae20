// Report streams: the screen, a printer file each report is appended to, a
// printer command, and lpt1.prn when nothing is configured.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/printer.h"
#include "support/support.h"

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::TextAt;

namespace {

// Each report is the line, then a form feed, on a stream opened as "lpt1"; the expected contents
// show that StreamWriteLn ends a line with "\r\n", so one report comes out as the text, "\r\n" and
// "\f".
void Print(const char* line) {
  platform::TextStream s;
  platform::OpenTextStream(s, "lpt1");
  platform::StreamWriteLn(s, line);
  platform::StreamWrite(s, "\f");
  platform::CloseTextStream(s);
}

// Two reports in a row go to the same file, and the second follows the first, so the file is
// appended to and not replaced each time the stream opens.
TEST(Printer, AppendsEachReportToTheConfiguredFile) {
  TempDir dir;
  // The third argument, 1, replaces any value left over from an earlier test.
  setenv("TALLIMER_PRINTER", dir.File("out.txt").c_str(), 1);
  Print("first");
  Print("second");
  EXPECT_EQ(ReadFile(dir.File("out.txt")), "first\r\n\fsecond\r\n\f");
  // The variable is removed so that later tests see no printer configured; EXPECT_EQ does not
  // return on failure, so this line runs whatever the comparison found.
  unsetenv("TALLIMER_PRINTER");
}

TEST(Printer, PipesToACommand) {
  TempDir dir;
  // A leading '|' makes the rest a shell command that receives the report on its standard input;
  // here cat writes it into the temporary directory.
  std::string cmd = "|cat > " + dir.File("piped.txt");
  setenv("TALLIMER_PRINTER", cmd.c_str(), 1);
  Print("to the pipe");
  EXPECT_EQ(ReadFile(dir.File("piped.txt")), "to the pipe\r\n\f");
  unsetenv("TALLIMER_PRINTER");
}

TEST(Printer, DefaultsToLpt1PrnInTheCurrentDirectory) {
  TempDir dir;
  unsetenv("TALLIMER_PRINTER");
  // The default file is named relative to the working directory, so the test moves into the
  // temporary directory for the print and moves back before checking.
  std::string old = std::filesystem::current_path();
  std::filesystem::current_path(dir.path);
  Print("default");
  std::filesystem::current_path(old);
  EXPECT_EQ(ReadFile(dir.File("lpt1.prn")), "default\r\n\f");
}

TEST(Printer, ConWritesToTheScreen) {
  // "con" sends the stream to the virtual screen: the line lands at column 1 of row 1, and the
  // next Write starts at column 1 of row 2.
  testing_support::StartScreen();
  platform::TextStream s;
  platform::OpenTextStream(s, "con");
  platform::StreamWriteLn(s, "on screen");
  platform::StreamWrite(s, "next");
  platform::CloseTextStream(s);
  EXPECT_EQ(TextAt(1, 1, 9), "on screen");
  EXPECT_EQ(TextAt(1, 2, 4), "next");
}

// A printer that fails is a write failure the user is told of, whatever
// the length of the report: one line on standard error, status 101.
TEST(PrinterDeathTest, AFailingCommandEndsTheRunWithStatus101) {
  // The "threadsafe" style runs each death test in a freshly started copy of the test binary
  // instead of a plain fork of this process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* printer;
    size_t bytes;        // printed before the close
    const char* stderrRe;  // the whole of standard error
  };
  // Each regex covers the whole of standard error from ^ to $, and the '|' in the printer name is
  // escaped. The 1 << 20 cases write a megabyte, more than a pipe buffers, so a command that exits
  // without reading is found while the report is still being written.
  const Case cases[] = {
      {"|false", 10, "^tallimer: I/O error 101 on printer \"\\|false\": the command ended with status 1\n$"},
      {"|exit 3", 1 << 20, "^tallimer: I/O error 101 on printer \"\\|exit 3\": the command ended with status 3\n$"},
      {"|true", 1 << 20, "^tallimer: I/O error 101 on printer \"\\|true\": the command stopped reading\n$"},
      // The shell's complaint is quoted in the one line, not written over the screen.
      {"|no-such-printer-command-here", 10,
       "^tallimer: I/O error 101 on printer \"\\|no-such-printer-command-here\": the command ended with status 127: "
       "[^\n]*not found\n$"},
      {"|echo jammed >&2; kill -9 $$", 1 << 20,
       "^tallimer: I/O error 101 on printer [^\n]*: the command was ended by signal 9: jammed\n$"},
  };
  // Every case runs in its own child process. The child calls exit(0) only if CloseTextStream
  // returns, and that status fails ExitedWithCode(101).
  for (const Case& c : cases) {
    setenv("TALLIMER_PRINTER", c.printer, 1);
    EXPECT_EXIT(
        {
          platform::TextStream s;
          platform::OpenTextStream(s, "lpt1");
          platform::StreamWrite(s, std::string(c.bytes, 'x'));
          platform::CloseTextStream(s);
          std::exit(0);
        },
        testing::ExitedWithCode(101), c.stderrRe)
        << c.printer;
  }
  unsetenv("TALLIMER_PRINTER");
}

// The command prints "queued" on its own standard output and "warning" on its own standard error;
// the captures show that neither reaches this process's streams, while the report still reaches
// the file.
TEST(Printer, TheCommandsOwnMessagesStayOffTheScreen) {
  TempDir dir;
  std::string cmd = "|echo queued; echo warning >&2; cat > " + dir.File("piped.txt");
  setenv("TALLIMER_PRINTER", cmd.c_str(), 1);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Print("quiet");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(ReadFile(dir.File("piped.txt")), "quiet\r\n\f");
  unsetenv("TALLIMER_PRINTER");
}

// The stream is opened and closed with nothing written, once for a command and once for a plain
// file. Neither file exists afterwards, so no command is started and no file is opened before the
// first write.
TEST(Printer, AReportLeftBeforeItsFirstLineReachesNoPrinter) {
  TempDir dir;
  for (std::string printer : {"|cat > " + dir.File("piped.txt"), dir.File("out.txt")}) {
    setenv("TALLIMER_PRINTER", printer.c_str(), 1);
    platform::TextStream s;
    platform::OpenTextStream(s, "lpt1");
    platform::CloseTextStream(s);
  }
  unsetenv("TALLIMER_PRINTER");
  EXPECT_FALSE(std::filesystem::exists(dir.File("piped.txt")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("out.txt")));
}

// Both checks expect the exit status to be the DOS error number: 3 when a directory in the path
// does not exist, and 5 when the name is itself a directory. The regex matches "I/O error N"
// anywhere in standard error.
TEST(PrinterDeathTest, APrinterFileItCannotOpenGivesTheDosError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempDir dir;
  setenv("TALLIMER_PRINTER", dir.File("no-such-dir/out.txt").c_str(), 1);
  EXPECT_EXIT(Print("lost"), testing::ExitedWithCode(3), "I/O error 3");
  setenv("TALLIMER_PRINTER", dir.path.c_str(), 1);  // a directory
  EXPECT_EXIT(Print("lost"), testing::ExitedWithCode(5), "I/O error 5");
  unsetenv("TALLIMER_PRINTER");
}

}  // namespace
