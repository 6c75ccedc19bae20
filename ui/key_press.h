// One key press for "press any key" waits and one-key answers: the scan code
// of an extended key is taken with its 0, so it cannot be read later as the
// answer to the next question or typed into the next field.
#pragma once
#include "platform/keyboard.h"

namespace ui {

// The first code of the key: 0 for an extended key.
inline unsigned char ReadKeyPress() {
  unsigned char k = platform::ReadKey();
  if (k == 0 && platform::KeyPressed()) platform::ReadKey();
  return k;
}

}  // namespace ui
