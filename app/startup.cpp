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

// A failure the run goes on from: what was not done, the error, what follows.
void ShowFailure(const std::string& what, const platform::IoFailure& f, const std::vector<std::string>& then) {
  platform::ClrScr();
  ui::SetScheme(4);
  platform::WriteAt(1, 10, what);
  platform::WriteAt(3, 11, platform::IoFailureText(f).substr(0, 78));
  int row = 13;
  for (const std::string& line : then) platform::WriteAt(1, row++, line);
  platform::WriteAt(27, row + 1, "Press Any Key To Continue");
  ui::ReadKeyPress();
}

// The start-up backup where the disk cannot take it (full, read-only, a size
// limit): tried once more, as a failure may pass; then said, the old backups
// kept whole, and the run goes on.
void BackUpAtStart() {
  platform::SurviveIoFailures(true);
  for (int attempt = 1; attempt <= 2; ++attempt) {
    try {
      maintenance::BackupFiles();
      break;
    } catch (const platform::IoFailure& f) {
      if (attempt == 1) continue;
      ShowFailure("The start-up backup could not be written:", f,
                  {"The backup files were kept as they were.",
                   f.code == platform::ioerr::AccessDenied
                       ? "The screens that only read work; every change is refused."
                       : "Every change is still made whole or not at all."});
    }
  }
  platform::SurviveIoFailures(false);
}

// The main menu; on a data directory that cannot be written, a change is
// refused with a message and the menu comes back, the directory reread.
void RunMainMenu() {
  platform::SurviveIoFailures(!platform::DirectoryWritable(store::DatabasePath));
  for (;;) {
    try {
      MainMenu();
      break;
    } catch (const platform::IoFailure& f) {
      ShowFailure("The data directory cannot be written: the change was not made.", f, {});
      store::OpenAndCheckFiles();
    }
  }
  platform::SurviveIoFailures(false);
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
      // A damaged journal leaves doubt that no check can settle.
      if (!store::RecoveryUnsure &&
          (startedSound || !maintenance::WroteDataFiles || !maintenance::AnyFileOfSet(store::PortDirBak)))
        BackUpAtStart();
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
  store::SetFileNames();
  store::LockDataSets = true;
  const store::PathOutcome path = store::SetDatabasePath();
  // A second program on the same files is turned away before it shows anything.
  if (!store::LockProblem.empty()) return RefuseToStart(store::LockProblem.c_str());
  LogoScreen();
  TitleScreen();
  switch (path) {
    case store::PathNotDos: maintenance::ShowMissingFilesWarning(); break;
    case store::NoCurrentDirectory:
      return RefuseToStart("the current directory cannot be read (has it been deleted?); give the data directory as an argument");
    case store::PathNotShowable:
      return RefuseToStart("the data directory's name has characters a DOS screen cannot show; rename it or use another");
    case store::PathSet: break;
  }
  store::FilesPresent = false;
  OpenDataSet();
  RunMainMenu();
  platform::SetTextAttr(7);
  platform::ClrScr();
  return 0;
}

}  // namespace app
