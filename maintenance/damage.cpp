// A damaged data set on the screen, and the check that comes before every
// backup, so that a set a reader cannot trust never replaces the copies it
// could be restored from.
#include <string>

#include "check/check.h"
#include "maintenance/maintenance.h"
#include "platform/screen.h"
#include "store/file_set.h"
#include "ui/key_press.h"
#include "ui/menu.h"

namespace maintenance {

// Starts false on each run; the file-writing operations set it once they have replaced the data
// files.
bool WroteDataFiles = false;

namespace {

// Faults start on row 5, so twelve fill rows 5 to 16 and leave row 17 for the total, above the
// advice on rows 20 and 21.
constexpr int kFaultsShown = 12;

}  // namespace

// Returns true on the first name that exists, so it is false only when none of the seven ids from
// first is there.
bool AnyFileOfSet(int first) {
  for (int id = first; id < first + store::DataFileCount; ++id)
    if (store::FileExists(store::FileNames[id])) return true;
  return false;
}

void ShowDataSetFaults(const check::CheckResult& r, const std::string& advice1, const std::string& advice2) {
  platform::ClrScr();
  ui::SetScheme(3);
  platform::WriteAt(33, 1, "W A R N I N G");
  ui::SetScheme(4);
  platform::WriteAt(1, 3, ("The data files on " + store::DatabasePath + " are damaged:").substr(0, 80));
  int shown = 0;
  for (const std::string& fault : r.faults) {
    if (shown == kFaultsShown) break;
    platform::WriteAt(3, 5 + shown++, fault.substr(0, 78));
  }
  // The total counts every fault, not just those shown: with 15 faults, rows 5 to 16 show twelve
  // and row 17 reads "15 faults in all."
  int total = static_cast<int>(r.faults.size());
  std::string count = std::to_string(total) + (total == 1 ? " fault" : " faults") + " in all.";
  platform::WriteAt(3, 5 + shown, count);
  platform::WriteAt(1, 20, advice1);
  platform::WriteAt(1, 21, advice2);
  platform::WriteAt(27, 23, "Press Any Key To Continue");
  ui::ReadKeyPress();
}

bool CheckBeforeBackup(const std::string& refusal) {
  // With no data files there is nothing to check, so the user is told, waits for a key, and false
  // makes the caller skip the backup.
  if (!AnyFileOfSet(store::PortDirDat)) {
    platform::WriteAt(15, 16, ("There are no data files on " + store::DatabasePath).substr(0, 65));
    platform::WriteAt(15, 17, "There is nothing to back up.  Press Any Key To Continue");
    ui::ReadKeyPress();
    return false;
  }
  check::CheckResult r = check::CheckDataSet(store::DatabasePath);
  if (r.Sound()) return true;
  ShowDataSetFaults(r, refusal, "Restore Backup Files brings that set back; tallimer-check lists every fault.");
  return false;
}

// A set that is not present has already had the missing-files warning from the open-and-check, so
// only a present set is checked here.
void CheckAfterPathChange() {
  if (!store::FilesPresent) return;
  check::CheckResult r = check::CheckDataSet(store::DatabasePath);
  if (!r.Sound())
    ShowDataSetFaults(r, "The backup files on this path hold the set as it was last backed up.",
                      "Restore Backup Files brings that set back; tallimer-check lists every fault.");
}

}  // namespace maintenance
