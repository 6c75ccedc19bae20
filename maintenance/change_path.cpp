// Moving to another database path for the rest of the run: the path typed by
// the user is checked, its directory made, and the files looked for there.
#include <string>

#include "maintenance/maintenance.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "store/file_set.h"
#include "ui/key_press.h"
#include "ui/menu.h"

namespace maintenance {
namespace {

void DrawPathScreen() {
  ui::SetScheme(4);
  platform::ClrScr();
  const char* exitLine = "ENTER RETURN FOR LOGGED DRIVE\\PATH OR ENTER \"\\\" TO EXIT";
  platform::WriteAt(20, 1, "CHANGE DATABASE PATH");
  platform::WriteAt(16, 4, "Enter The Drive Letter ie(a:, b:, etc.) And Path");
  platform::WriteAt(13, 5, exitLine);
  platform::WriteAt(1, 7, "Valid Examples Include:  a:");
  platform::WriteAt(26, 8, "c:\\smith");
  platform::WriteAt(26, 9, "c:\\portfolo\\jones");
  platform::WriteAt(26, 10, "b:\\jones");
  platform::WriteAt(1, 12, exitLine);
  platform::WriteAt(1, 14, "Current Path Is:   " + store::DatabasePath);
  platform::WriteAt(1, 15, "Set Path To:");
}

// A directory that is not there is made only when the user says so, so a
// typing slip does not leave a stray directory and a set of missing files.
bool AgreeToMake(const std::string& directory) {
  ui::SetScheme(4);
  platform::WriteAt(1, 17, ("The directory " + directory).substr(0, 80));
  platform::WriteAt(1, 18, "does not exist.  Create it (Y/N) ? ");
  unsigned char k = 0;
  while (k != 'y' && k != 'Y' && k != 'n' && k != 'N') k = ui::ReadKeyPress();
  ui::SetScheme(1);
  platform::WriteAt(1, 17, std::string(80, ' '));
  platform::WriteAt(1, 18, std::string(40, ' '));
  ui::SetScheme(2);
  return k == 'y' || k == 'Y';
}

}  // namespace

void ChangeDatabasePath() {
  DrawPathScreen();
  ui::SetScheme(2);
  const std::string inUse = store::DatabasePath;
  for (bool ok = false; !ok;) {
    platform::WriteAt(20, 15, std::string(40, ' '));
    platform::GotoXY(20, 15);
    std::string typed = platform::ReadLine(store::MaxPathLength);
    if (!typed.empty() && typed[0] == '\\') return;
    store::DatabasePath = typed.empty() ? inUse : typed;
    const std::string missing = store::DirectoryToMake();
    ok = (missing.empty() || AgreeToMake(missing)) && store::ValidatePath();
    // A refused path leaves the one in use in place.
    if (!ok) store::DatabasePath = inUse;
  }
  ui::SetScheme(1);
  platform::GotoXY(20, 15);
  platform::WriteGlyphs(store::DatabasePath);
  platform::WriteLn();
  store::SetFileNames();
  store::PrefixFileNames();
  OpenAndCheck();
  CheckAfterPathChange();
}

}  // namespace maintenance
