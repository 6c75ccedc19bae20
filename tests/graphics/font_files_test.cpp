// The font files at start-up, as a user meets them: a damaged chart font
// ends the run with words the user can still read once the terminal is
// restored; the logo's own font only letters the product name.
#include <gtest/gtest.h>

#include <string>

#include "support/support.h"

namespace {

using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteFile;

TEST(FontFiles, ADamagedChartFontIsReportedOnStandardError) {
  TempDir dir;
  WriteFile(dir.File("LITT.CHR"), "TSF1 not a font at all");
  testing_support::RunResult r = RunProgram("tallimer", dir.path, "");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "tallimer: ERROR REGISTERING FONT: Font file damaged (LITT.CHR)\n");
}

TEST(FontFiles, ADamagedLogoFontLeavesTheNameInTheDefaultFont) {
  TempDir dir;
  WriteFile(dir.File("TRIPLEX.CHR"), "TSF1 not a font at all");
  testing_support::RunResult r = RunProgram("tallimer", dir.path, "");
  EXPECT_EQ(r.status, 99) << r.err;  // on to the key script's end
  EXPECT_NE(r.screens.find("Portfolio data files are not present"), std::string::npos);  // past both screens
}

}  // namespace
