// The file maintenance menu.
#include "maintenance/maintenance.h"
#include "platform/screen.h"
#include "ui/menu.h"

namespace maintenance {
namespace {

constexpr int kItemCount = 6;

void FillMenu() {
  ui::MenuBuffer.title = "FILE MAINTENANCE MENU";
  ui::MenuBuffer.instruction = "Use cursor keys to find option.  Press return to select option.";
  ui::MenuBuffer.items[1] = "Change Database Path    ";
  ui::MenuBuffer.items[2] = "Backup Database Files   ";
  ui::MenuBuffer.items[3] = "Initialize Database     ";
  ui::MenuBuffer.items[4] = "Purge Obsolete Data     ";
  ui::MenuBuffer.items[5] = "Restore Backup Files    ";
  ui::MenuBuffer.items[6] = "Return To Main Menu     ";
}

}  // namespace

void FileMaintenanceMenu() {
  for (bool done = false; !done;) {
    FillMenu();
    switch (ui::MenuBar(kItemCount)) {
      case 1: ChangeDatabasePath(); break;
      case 2: ConfirmBackup(); break;
      case 3: InitializeDatabase(); break;
      case 4: break;  // purge: not built yet
      case 5: RestoreBackups(); break;
      case kItemCount: done = true; break;
      default: break;
    }
  }
  platform::ClrScr();
}

}  // namespace maintenance
