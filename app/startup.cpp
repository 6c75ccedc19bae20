// The start-up order, step by step, and the end of a normal run. Before the
// start-up backup the data set is checked, so that a damaged set never
// replaces the good copies it could be restored from.
#include "app/startup.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/logo.h"
#include "app/main_menu.h"
#include "check/check.h"
#include "maintenance/maintenance.h"
#include "platform/command_line.h"
#include "platform/files.h"
#include "platform/host_io.h"
#include "platform/journal.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "store/file_set.h"
#include "ui/key_press.h"
#include "ui/menu.h"

namespace app {
namespace {

const char kUsage[] =
    "usage: tallimer [DIRECTORY]   open the data set in DIRECTORY (default: the current directory)\n"
    "       tallimer --help | --version\n"
    "A DIRECTORY that begins with \"-\" follows \"--\".  See tallimer(1).\n";

// The arguments the rest of the program sees: the program's name and the
// operands, the options taken out.
std::vector<char*> gArgs;

int RefuseToStart(const char* why) {
  platform::Shutdown();
  std::fprintf(stderr, "%s: %s\n", platform::cli::CommandName, why);
  return 2;
}

// Loops through the file maintenance menu until the seven files are there
// and whole; backs them up once they are also sound. After a start that found
// them missing or damaged, a restore, initialise or purge leaves the backups
// as the only copy of what was there before it, so they are kept.
void OpenDataSet() {
  bool startedSound = true;
  for (bool faultsShown = false;;) {
    for (;;) {
      maintenance::OpenAndCheck();
      if (store::FilesPresent) break;
      startedSound = false;
      maintenance::FileMaintenanceMenu();
    }
    check::CheckResult r = check::CheckDataSet(store::DatabasePath);
    if (r.Sound()) {
      if (startedSound || !maintenance::WroteDataFiles || !maintenance::AnyFileOfSet(store::PortDirBak)) maintenance::BackupFiles();
      return;
    }
    startedSound = false;
    // Seen once and left as it is: the user goes on without a backup.
    if (faultsShown) return;
    maintenance::ShowDataSetFaults(r, "The backup files were not replaced by this start.  Restore Backup Files in the",
                                   "file maintenance menu that follows brings back the set as it was backed up.");
    faultsShown = true;
    maintenance::FileMaintenanceMenu();
  }
}

}  // namespace

int Run(int argc, char** argv) {
  // Settled before any terminal is needed, so --help works in a pipe.
  platform::cli::Parsed args;
  if (int status = platform::cli::Parse(argc, argv, "tallimer", kUsage, {}, args); status >= 0) return status;
  static std::vector<std::string> operands;
  operands = args.operands;
  gArgs = {argv[0]};
  for (std::string& o : operands) gArgs.push_back(o.data());
  gArgs.push_back(nullptr);
  platform::SetArgs(static_cast<int>(gArgs.size()) - 1, gArgs.data());
  std::string error;
  if (!platform::Start(error)) {
    std::fprintf(stderr, "%s: %s\n", platform::cli::CommandName, error.c_str());
    return 2;
  }
  platform::hostio::ArmFromEnvironment();
  platform::RequireOperations(true);
  ui::InitSchemes();
  LogoScreen();
  TitleScreen();
  store::SetFileNames();
  switch (store::SetDatabasePath()) {
    case store::PathNotDos: maintenance::ShowMissingFilesWarning(); break;
    case store::NoCurrentDirectory:
      return RefuseToStart("the current directory cannot be read (has it been deleted?); give the data directory as an argument");
    case store::PathNotShowable:
      return RefuseToStart("the data directory's name has characters a DOS screen cannot show; rename it or use another");
    case store::PathSet: break;
  }
  store::FilesPresent = false;
  OpenDataSet();
  MainMenu();
  platform::SetTextAttr(7);
  platform::ClrScr();
  return 0;
}

}  // namespace app
