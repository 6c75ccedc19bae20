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

void Print(const char* line) {
  platform::TextStream s;
  platform::OpenTextStream(s, "lpt1");
  platform::StreamWriteLn(s, line);
  platform::StreamWrite(s, "\f");
  platform::CloseTextStream(s);
}

TEST(Printer, AppendsEachReportToTheConfiguredFile) {
  TempDir dir;
  setenv("TALLIMER_PRINTER", dir.File("out.txt").c_str(), 1);
  Print("first");
  Print("second");
  EXPECT_EQ(ReadFile(dir.File("out.txt")), "first\r\n\fsecond\r\n\f");
  unsetenv("TALLIMER_PRINTER");
}

TEST(Printer, PipesToACommand) {
  TempDir dir;
  std::string cmd = "|cat > " + dir.File("piped.txt");
  setenv("TALLIMER_PRINTER", cmd.c_str(), 1);
  Print("to the pipe");
  EXPECT_EQ(ReadFile(dir.File("piped.txt")), "to the pipe\r\n\f");
  unsetenv("TALLIMER_PRINTER");
}

TEST(Printer, DefaultsToLpt1PrnInTheCurrentDirectory) {
  TempDir dir;
  unsetenv("TALLIMER_PRINTER");
  std::string old = std::filesystem::current_path();
  std::filesystem::current_path(dir.path);
  Print("default");
  std::filesystem::current_path(old);
  EXPECT_EQ(ReadFile(dir.File("lpt1.prn")), "default\r\n\f");
}

TEST(Printer, ConWritesToTheScreen) {
  testing_support::StartScreen();
  platform::TextStream s;
  platform::OpenTextStream(s, "con");
  platform::StreamWriteLn(s, "on screen");
  platform::StreamWrite(s, "next");
  platform::CloseTextStream(s);
  EXPECT_EQ(TextAt(1, 1, 9), "on screen");
  EXPECT_EQ(TextAt(1, 2, 4), "next");
}

}  // namespace
