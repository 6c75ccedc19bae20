// A full data file names what makes room in it: the purge compacts only the
// files of the holdings, so for the assets and the indexes it was wrong advice.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless.h"
#include "platform/screen.h"
#include "support/support.h"
#include "ui/menu.h"
#include "ui/pickers.h"

using testing_support::StartScreen;

namespace {

TEST(FileFull, TheAdviceFitsTheFile) {
  const struct {
    const char* file;
    const char* makesRoom;  // a part of the advice
  } cases[] = {
      {"portmas.dat", "Purge Obsolete Data"},
      {"pursale.dat", "Purge Obsolete Data"},
      {"stkhis.dat", "Purge Obsolete Data"},
      {"stkinc.dat", "Purge Obsolete Data"},
      {"assets.dat", "Other Assets/Liabilities menu makes room"},
      {"index.dat", "Delete An Index in the price update menu"},
  };
  ui::InitSchemes();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    StartScreen("<Space>");
    ui::ShowFileFull(c.file);
    EXPECT_EQ(platform::headless::KeysLeft(), 0);
    const std::string screen = platform::ScreenText();
    EXPECT_NE(screen.find(std::string("The file ") + c.file + " is full"), std::string::npos) << screen;
    EXPECT_NE(screen.find(c.makesRoom), std::string::npos) << screen;
    if (std::string(c.makesRoom) != "Purge Obsolete Data") {
      EXPECT_EQ(screen.find("Purge"), std::string::npos) << screen;
    }
  }
}

}  // namespace
