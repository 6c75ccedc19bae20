// Moving to another database path for the rest of the run: the path typed by
// the user is checked, its directory made, and the files looked for there.
#include <string>

#include "maintenance/maintenance.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "store/file_set.h"
#include "ui/menu.h"

namespace maintenance {
namespace {

void DrawPathScreen() {
  ui::SetScheme(4);
  platform::ClrScr();
  const char* exitLine = "ENTER RETURN FOR LOGGED DRIVE\\PATH OR ENTER \"\\\" TO EXIT";
  platform::GotoXY(20, 1);
  platform::Write("CHANGE DATABASE PATH");
  platform::GotoXY(16, 4);
  platform::Write("Enter The Drive Letter ie(a:, b:, etc.) And Path");
  platform::GotoXY(13, 5);
  platform::Write(exitLine);
  platform::GotoXY(1, 7);
  platform::Write("Valid Examples Include:  a:");
  platform::GotoXY(26, 8);
  platform::Write("c:\\smith");
  platform::GotoXY(26, 9);
  platform::Write("c:\\portfolo\\jones");
  platform::GotoXY(26, 10);
  platform::Write("b:\\jones");
  platform::GotoXY(1, 12);
  platform::Write(exitLine);
  platform::GotoXY(1, 14);
  platform::Write("Current Path Is:   " + store::DatabasePath);
  platform::GotoXY(1, 15);
  platform::Write("Set Path To:");
}

}  // namespace

void ChangeDatabasePath() {
  DrawPathScreen();
  ui::SetScheme(2);
  const std::string inUse = store::DatabasePath;
  for (bool ok = false; !ok;) {
    platform::GotoXY(20, 15);
    platform::Write(std::string(40, ' '));
    platform::GotoXY(20, 15);
    std::string typed = platform::ReadLine(store::MaxPathLength);
    if (!typed.empty() && typed[0] == '\\') return;
    store::DatabasePath = typed.empty() ? inUse : typed;
    ok = store::ValidatePath();
    // A refused path leaves the one in use in place.
    if (!ok) store::DatabasePath = inUse;
  }
  ui::SetScheme(1);
  platform::GotoXY(20, 15);
  platform::WriteLn(store::DatabasePath);
  store::SetFileNames();
  store::PrefixFileNames();
  store::OpenAndCheckFiles();
}

}  // namespace maintenance
