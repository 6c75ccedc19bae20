// tallimer-check end to end on a set whose stored names hold terminal control
// bytes: its lines name them escaped, so a symbol cannot retitle or clear the
// user's terminal. Both companions refuse a path code page 437 cannot name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/records.h"
#include "support/data_set.h"
#include "support/support.h"

using testing_support::RunProgram;
using testing_support::TempDir;

namespace {

TEST(CheckOutput, StoredNamesReachTheTerminalEscaped) {
  TempDir dir;
  holdings_test::WriteFreshSet(dir.path);
  // Out of symbol order, so that the check names each of them.
  const std::vector<store::SecurityRecord> holdings = {
      store::SecurityHeader(3),
      {holdings_test::Symbol("ZZZ"), 1, holdings_test::Name("Last"), 0, 0, 0},
      {holdings_test::Symbol("CAF\x82"), 1, holdings_test::Name("Cafe"), 0, 0, 0},
      {holdings_test::Symbol("\x1b]0;x\x07\x7f"), 1, holdings_test::Name("Title"), 0, 0, 0},
  };
  holdings_test::WriteAll(dir.File("portmas.dat"), holdings);

  auto r = RunProgram("tallimer-check", dir.path, "", {dir.path});
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("CAF\xC3\xA9 sorts before ZZZ above it\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\\u001b]0;x\\u0007\\u007f sorts before CAF\xC3\xA9 above it\n"), std::string::npos)
      << r.out;
  for (char ch : r.out) {
    auto c = static_cast<unsigned char>(ch);
    EXPECT_TRUE(c == '\n' || (c >= 0x20 && c != 0x7F)) << "byte " << int{c} << " in " << r.out;
  }
}

TEST(CheckOutput, APathCodePage437CannotNameIsRefused) {
  TempDir dir;
  for (const char* tool : {"tallimer-check", "tallimer-dump"}) {
    auto r = RunProgram(tool, dir.path, "", {dir.File("\xE6\x97\xA5")});
    EXPECT_EQ(r.status, 2) << tool;
    EXPECT_EQ(r.out, "") << tool;
    EXPECT_NE(r.err.find("code page 437 cannot show"), std::string::npos) << tool << r.err;
  }
}

}  // namespace
