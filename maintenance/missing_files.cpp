// The warning shown when a data file cannot be opened under the database
// path: it names the path and the three ways to a complete set of files.
#include <string>

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "store/file_set.h"
#include "ui/key_press.h"
#include "ui/menu.h"

namespace store {

void ShowMissingFilesWarning() {
  platform::ClrScr();
  ui::SetScheme(3);
  platform::WriteAt(33, 1, "W A R N I N G");
  ui::SetScheme(4);
  platform::GotoXY(1, 5);
  platform::WriteLn(std::string(5, ' ') + "Portfolio data files are not present on: " + DatabasePath);
  platform::WriteLn(std::string(5, ' ') + "To avoid an error your next step should be one of the following:");
  platform::WriteLn();
  platform::WriteLn(std::string(30, ' ') + "Change Database Path    ");
  platform::WriteLn(std::string(30, ' ') + "Initialize Database     ");
  platform::WriteLn(std::string(30, ' ') + "Restore Backup Files    ");
  platform::WriteLn();
  platform::WriteLn();
  platform::Write(std::string(27, ' ') + "Press Any Key To Continue");
  ui::ReadKeyPress();
}

}  // namespace store
