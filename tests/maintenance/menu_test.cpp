// The file maintenance menu: its items and the way out.
#include <gtest/gtest.h>

#include <string>

#include "maintenance/maintenance.h"
#include "platform/headless/headless.h"
#include "platform/screen.h"
#include "store/file_set.h"
#include "support/support.h"
#include "ui/menu.h"

using testing_support::Row;
using testing_support::StartScreen;
using testing_support::TextAt;

namespace {

// The keys must be used up exactly: KeysLeft of 0 shows that the menu returned on the final Enter
// without waiting for more input. On the way out it leaves all 25 rows of the 80-column screen
// blank.
TEST(FileMaintenanceMenu, ItemsAndTheWayOut) {
  ui::InitSchemes();
  // The purge's and the backup's questions answered n; then out.
  store::FilesPresent = true;
  StartScreen("<Down><Down><Down><Enter>n<Down><Enter>n<Down><Down><Down><Down><Down><Enter>");
  maintenance::FileMaintenanceMenu();
  EXPECT_EQ(platform::headless::KeysLeft(), 0);
  for (int y = 1; y <= 25; ++y) EXPECT_EQ(Row(y), std::string(80, ' ')) << "row " << y;
}

TEST(FileMaintenanceMenu, Texts) {
  ui::InitSchemes();
  StartScreen("<Down><Down><Down><Down><Down>");
  // Five Downs with no Enter leave the menu waiting for a key it never gets. The headless front
  // end then throws OutOfKeys, which keeps the drawn menu on screen to inspect.
  EXPECT_THROW(maintenance::FileMaintenanceMenu(), platform::headless::OutOfKeys);
  EXPECT_EQ(TextAt(30, 1, 21), "FILE MAINTENANCE MENU");
  const char* items[] = {"Change Database Path    ", "Backup Database Files   ", "Initialize Database     ",
                         "Purge Obsolete Data     ", "Restore Backup Files    ", "Return To Main Menu     "};
  // The items sit on every second row from row 4, at column 30. Each is checked at a width of 24,
  // so its trailing blanks must match too.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(TextAt(30, 4 + 2 * i, 24), items[i]);
  // The help line is on the bottom row, starting at column 9.
  EXPECT_EQ(TextAt(9, 25, 63), "Use cursor keys to find option.  Press return to select option.");
}

}  // namespace
