// The logo screen on the 640 x 350 adapter (the picture's place, the name and
// version) and the title screen cell by cell, each ended by one key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/logo.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/screen.h"
#include "support/support.h"
#include "ui/menu.h"

using testing_support::Row;
using testing_support::StartScreen;
using testing_support::TextAt;

namespace {

TEST(LogoScreen, ThePictureStandsWhereTheScreenCentresIt) {
  setenv("TALLIMER_GRAPHICS", "ega", 1);
  ui::InitSchemes();
  StartScreen("<Screen>");
  EXPECT_THROW(app::LogoScreen(), platform::headless::OutOfKeys);  // waiting for its key
  ASSERT_TRUE(platform::InGraphicsMode());
  EXPECT_EQ(platform::GetMaxX(), 639);
  EXPECT_EQ(platform::GetMaxY(), 349);
  const std::string texts = platform::DrawnTextLines();
  EXPECT_NE(texts.find("text 319 8 triplex 0 horiz center center 15: Tallimer"), std::string::npos) << texts;
  EXPECT_NE(texts.find("text 319 30 default 0 horiz center center 15: Version 2.0"), std::string::npos) << texts;
  // The picture: rows 111 to 226 from column 79, 496 pixels wide.
  int inside = 0, outside = 0;
  for (int y = 60; y <= 300; ++y)
    for (int x = 0; x <= 639; ++x) {
      bool lit = platform::GetPixel(x, y) != 0;
      bool inPicture = y >= 111 && y <= 226 && x >= 79 && x <= 574;
      (inPicture ? inside : outside) += lit;
    }
  EXPECT_GT(inside, 1000);
  EXPECT_EQ(outside, 0);
  platform::RestoreCrtMode();
  unsetenv("TALLIMER_GRAPHICS");
}

TEST(TitleScreen, TheFrameTheNameAndThePrompt) {
  ui::InitSchemes();
  StartScreen("x");
  app::TitleScreen();
  EXPECT_EQ(platform::headless::KeysLeft(), 0);
  EXPECT_EQ(Row(1), std::string(80, ' '));  // cleared after its key
  StartScreen("<Screen>");
  EXPECT_THROW(app::TitleScreen(), platform::headless::OutOfKeys);
  EXPECT_EQ(TextAt(3, 3, 1), "\u2554");
  EXPECT_EQ(TextAt(78, 3, 1), "\u2557");
  EXPECT_EQ(TextAt(3, 22, 1), "\u255A");
  EXPECT_EQ(TextAt(78, 22, 1), "\u255D");
  EXPECT_EQ(TextAt(40, 3, 1), "\u2550");
  for (int y = 4; y <= 21; ++y) EXPECT_EQ(TextAt(3, y, 1) + TextAt(78, y, 1), "\u2551\u2551") << y;
  EXPECT_EQ(TextAt(26, 4, 8), "Tallimer");
  EXPECT_EQ(TextAt(36, 7, 11), "Version 2.0");
  EXPECT_EQ(platform::AttrAt(26, 4) & 15, 11);
  EXPECT_EQ(TextAt(27, 25, 25), "PRESS ANY KEY TO CONTINUE");
  EXPECT_EQ(platform::AttrAt(27, 25) & 15, 7);
}

// The title's pause ends as soon as a key is there: a key typed before or
// during it cuts the wait, and is the key that ends the screen.
TEST(TitleScreen, AKeyEndsThePauseAtOnce) {
  ui::InitSchemes();
  StartScreen("x");
  app::TitleScreen();
  EXPECT_EQ(platform::headless::KeysLeft(), 0);
  int waited = 0;
  for (int ms : platform::headless::Delays()) waited += ms;
  EXPECT_EQ(waited, 0);
  // With no key the pause runs its whole time before the prompt.
  StartScreen();
  EXPECT_THROW(app::TitleScreen(), platform::headless::OutOfKeys);
  waited = 0;
  for (int ms : platform::headless::Delays()) waited += ms;
  EXPECT_EQ(waited, 4000);
  EXPECT_EQ(TextAt(27, 25, 25), "PRESS ANY KEY TO CONTINUE");
}

}  // namespace
