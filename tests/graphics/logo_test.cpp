// The logo picture the build makes, drawn as the logo screen draws it, and
// the search for the program's data files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "helpers.h"
#include "platform/graphics.h"
#include "platform/graphics_files.h"
#include "support/support.h"

namespace {

using namespace platform;

TEST(GraphicsLogo, PictureFillsItsPlaceOnTheEgaScreen) {
  std::string logo = testing_support::ReadFile(FindDataFile("Logo.wnd"));
  ASSERT_EQ(logo.size(), 116u * 66u);
  graphics_test::StartAdapter("ega");
  int cx = GetMaxX() / 2, left = cx - 240, top = (GetMaxY() - 199) / 2;
  for (int r = 1; r <= 116; ++r) {
    MoveTo(left, top + r + 35);
    for (int c = 1; c <= 33; ++c) {
      size_t at = static_cast<size_t>(((r - 1) * 33 + c - 1) * 2);
      unsigned word = static_cast<unsigned char>(logo[at]) | static_cast<unsigned char>(logo[at + 1]) << 8;
      SetLineStyle(UserBitLn, word, NormWidth);
      LineRel(15, 0);
    }
  }
  graphics_test::Box b = graphics_test::Drawn();
  // Our picture is framed: it reaches every edge of its place.
  EXPECT_EQ(b.x1, 79);
  EXPECT_EQ(b.x2, 574);
  EXPECT_EQ(b.y1, 111);
  EXPECT_EQ(b.y2, 226);
  int n = graphics_test::CountDrawn();
  EXPECT_GT(n, 116 * 496 / 10);  // a picture, not a few specks
  EXPECT_LT(n, 116 * 496 / 2);
}

TEST(GraphicsFiles, CurrentDirectoryComesFirstInAnyLetterCase) {
  testing_support::TempDir dir;
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  std::string beside = FindDataFile("LITT.CHR");  // from the build tree
  ASSERT_FALSE(beside.empty());
  testing_support::WriteFile(dir.File("logo.WND"), "mine");
  ASSERT_EQ(chdir(dir.path.c_str()), 0);
  std::string logo = FindDataFile("Logo.wnd");
  std::string litt = FindDataFile("LITT.CHR");
  std::string none = FindDataFile("NOSUCH.DAT");
  std::string sneaky = FindDataFile("../LITT.CHR");
  ASSERT_EQ(chdir(here), 0);
  EXPECT_EQ(logo, "./logo.WND");
  EXPECT_EQ(none, "");
  EXPECT_EQ(sneaky, "");
  // Not in this directory, and the test program's own directory has none:
  // the build tree's copy is beside the program, not the test.
  EXPECT_EQ(litt, "");
}

TEST(GraphicsFiles, ProgramDirectoryIsSearchedAfterTheCurrentOne) {
  char exe[4096];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  std::string exeDir(exe, static_cast<size_t>(n));
  exeDir.resize(exeDir.rfind('/'));
  std::string name = "graphics-test-" + std::to_string(getpid()) + ".dat";
  testing_support::WriteFile(exeDir + "/" + name, "beside");
  testing_support::TempDir dir;
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir(dir.path.c_str()), 0);
  std::string beside = FindDataFile(name);
  testing_support::WriteFile(dir.File(name), "here");
  std::string first = FindDataFile(name);
  ASSERT_EQ(chdir(here), 0);
  std::remove((exeDir + "/" + name).c_str());
  EXPECT_EQ(beside, exeDir + "/" + name);
  EXPECT_EQ(first, name);
}

}  // namespace
