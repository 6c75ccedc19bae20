// The file maintenance menu.
#include "maintenance/maintenance.h"
#include "platform/screen.h"
#include "ui/menu.h"

namespace maintenance {

void FileMaintenanceMenu() {
  for (bool done = false; !done;) {
    // Set on each pass so the menu is drawn again after every operation.
    ui::MenuBuffer.instruction = "Use cursor keys to find option.  Press return to select option.";
    int count = ui::SetMenuItems("FILE MAINTENANCE MENU",
                                 {"Change Database Path    ", "Backup Database Files   ",
                                  "Initialize Database     ", "Purge Obsolete Data     ",
                                  "Restore Backup Files    ", "Return To Main Menu     "});
    // MenuBar gives the 1-based position of the chosen item; position 6, or any other value, ends
    // the loop.
    switch (ui::MenuBar(count)) {
      case 1: ChangeDatabasePath(); break;
      case 2: ConfirmBackup(); break;
      case 3: InitializeDatabase(); break;
      case 4: PurgeObsoleteData(); break;
      case 5: RestoreBackups(); break;
      default: done = true; break;
    }
  }
  // The screen is cleared on the way out to the main menu.
  platform::ClrScr();
}

}  // namespace maintenance
