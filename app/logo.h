// The logo and title screens that open every run.
#pragma once

namespace app {

// The picture "Logo.wnd" in graphics mode, with the graphics set up for the
// charts on the way; returns in text mode after a key.
void LogoScreen();
// The framed title in text mode; returns after a key with the screen cleared.
void TitleScreen();

}  // namespace app
