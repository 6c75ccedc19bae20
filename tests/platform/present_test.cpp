// When the virtual screen reaches the front end: at every key wait, at once
// for the first change after a quiet spell, and on Pulse while the program
// works. The clock is set by hand, so nothing here waits.
#include <gtest/gtest.h>

#include "platform/frontend.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "support/support.h"

using platform::headless::Presents;
using platform::ScreenChangedSinceShown;
using platform::SetClockForTest;

namespace {

struct Presenting : testing::Test {
  // A headless screen just shown at clock reading 1000.
  void SetUp() override {
    testing_support::StartScreen();
    SetClockForTest(1000);
    platform::CurrentFrontend()->Present();
    Presents() = 0;
  }
  void TearDown() override { SetClockForTest(-1); }
};

TEST_F(Presenting, PulseShowsAChange50MsAfterTheLastShowing) {
  platform::Write("Backing Up Current Data Files . . . Please Wait");
  EXPECT_TRUE(ScreenChangedSinceShown());
  EXPECT_EQ(Presents(), 0);  // shown a moment ago: the write waits for a pulse
  SetClockForTest(1049);
  platform::Pulse();
  EXPECT_EQ(Presents(), 0);
  SetClockForTest(1050);
  platform::Pulse();
  EXPECT_EQ(Presents(), 1);
  EXPECT_FALSE(ScreenChangedSinceShown());
  SetClockForTest(5000);
  platform::Pulse();  // nothing new to show
  EXPECT_EQ(Presents(), 1);
}

TEST_F(Presenting, TheFirstWriteAfterAQuietSpellShowsAtOnce) {
  SetClockForTest(1099);
  platform::Write("a");
  EXPECT_EQ(Presents(), 0);
  SetClockForTest(1100);
  platform::Write("b");
  EXPECT_EQ(Presents(), 1);
  EXPECT_FALSE(ScreenChangedSinceShown());
  platform::Write("c");  // the same moment: left for the next pulse or key wait
  EXPECT_TRUE(ScreenChangedSinceShown());
  platform::headless::QueueKeys("x");
  platform::ReadKey();
  EXPECT_FALSE(ScreenChangedSinceShown());
}

// Draws with the nth way of changing the screen; false past the last.
bool Draw(int n) {
  switch (n) {
    case 0: platform::ClrScr(); return true;
    case 1: platform::ClrEol(); return true;
    case 2: platform::Write("x"); return true;
    case 3: platform::WriteLn(); return true;
    case 4: platform::WriteChar('x'); return true;
    case 5: platform::WriteGlyphs("x"); return true;
    case 6: platform::WriteAt(3, 4, "x"); return true;
    case 7: platform::WriteInt(7, 3); return true;
    case 8: platform::WriteReal(1.5, 6, 2); return true;
    default: return false;
  }
}

TEST_F(Presenting, EveryKindOfDrawingCountsAsAChange) {
  for (int n = 0;; ++n) {
    platform::CurrentFrontend()->Present();
    ASSERT_FALSE(ScreenChangedSinceShown());
    if (!Draw(n)) break;
    EXPECT_TRUE(ScreenChangedSinceShown()) << "drawing " << n;
  }
}

}  // namespace
