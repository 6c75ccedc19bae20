// Key reads and the line editor, over whichever front end is in use.
#include "platform/keyboard.h"

#include "platform/frontend.h"
#include "platform/graphics.h"
#include "platform/help.h"
#include "platform/platform.h"
#include "platform/screen.h"

namespace platform {
namespace {

// The scan code read behind a 0 to see whether it was F1, kept for the next read.
int gHeld = -1;

unsigned char NextCode() {
  if (gHeld >= 0) {
    unsigned char k = static_cast<unsigned char>(gHeld);
    gHeld = -1;
    return k;
  }
  unsigned char k = CurrentFrontend()->NextKey();
  if (k == key::CtrlC) Exit(BreakExitCode);
  return k;
}

}  // namespace

bool KeyPressed() { return gHeld >= 0 || CurrentFrontend()->KeyWaiting(); }

unsigned char ReadKey() {
  for (;;) {
    unsigned char k = NextCode();
    // The charts, in graphics mode, keep F1 for their own commands.
    if (k != 0 || InGraphicsMode() || !KeyPressed()) return k;
    unsigned char scan = NextCode();
    if (scan != key::F1) {
      gHeld = scan;
      return k;
    }
    ShowHelp();
  }
}

std::string ReadLine(int capacity, std::string_view enders) {
  std::string text;
  for (;;) {
    unsigned char k = ReadKey();
    if (k != 0 && enders.find(static_cast<char>(k)) != std::string_view::npos) k = key::Enter;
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
