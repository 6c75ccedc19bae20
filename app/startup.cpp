// The start-up order, step by step, and the end of a normal run.
#include "app/startup.h"

#include <cstdio>
#include <string>

#include "app/main_menu.h"
#include "maintenance/maintenance.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "store/file_set.h"
#include "ui/menu.h"

namespace app {

int Run(int argc, char** argv) {
  platform::SetArgs(argc, argv);
  std::string error;
  if (!platform::Start(error)) {
    std::fprintf(stderr, "tallimer: %s\n", error.c_str());
    return 2;
  }
  ui::InitSchemes();
  store::SetFileNames();
  store::SetDatabasePath();
  // No way on without a complete set of data files.
  store::FilesPresent = false;
  for (;;) {
    store::OpenAndCheckFiles();
    if (store::FilesPresent) break;
    maintenance::FileMaintenanceMenu();
  }
  maintenance::BackupFiles();
  MainMenu();
  platform::SetTextAttr(7);
  platform::ClrScr();
  return 0;
}

}  // namespace app
