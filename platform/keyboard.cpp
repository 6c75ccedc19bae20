// Key reads and the line editor, over whichever front end is in use.
#include "platform/keyboard.h"

#include "platform/frontend.h"
#include "platform/platform.h"
#include "platform/screen.h"

namespace platform {

bool KeyPressed() { return CurrentFrontend()->KeyWaiting(); }

unsigned char ReadKey() {
  unsigned char k = CurrentFrontend()->NextKey();
  if (k == key::CtrlC) Exit(BreakExitCode);
  return k;
}

std::string ReadLine(int capacity) {
  std::string text;
  for (;;) {
    unsigned char k = ReadKey();
    switch (k) {
      case key::Enter:
        WriteChar('\r');
        WriteChar('\n');
        return text;
      case key::Backspace:
      case 127:
        if (!text.empty()) {
          text.pop_back();
          Write("\b \b");
        }
        break;
      case key::Esc:  // abandons what was typed, as the DOS line editor does
        while (!text.empty()) {
          text.pop_back();
          Write("\b \b");
        }
        break;
      case 0:  // extended keys do not edit
        if (KeyPressed()) ReadKey();
        break;
      default:
        if (k >= 32 && static_cast<int>(text.size()) < capacity) {
          text += static_cast<char>(k);
          WriteChar(k);
        }
        break;
    }
  }
}

}  // namespace platform
