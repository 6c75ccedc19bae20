// File maintenance: the menu of operations on the data set as a whole, the
// backup set of ".bak" copies, initialising an empty set and moving to
// another database path.
#pragma once
#include <string>

namespace check {
struct CheckResult;
}

namespace maintenance {

// True once restore, initialise or purge has written the data files in this
// run: after a damaged start the backups may then hold the only good copy.
extern bool WroteDataFiles;

// The menu loop; returns when "Return To Main Menu" is chosen.
void FileMaintenanceMenu();

// Asks first, then BackupFiles on Yes when CheckBeforeBackup lets it.
void ConfirmBackup();
// Copies the seven data files over their ".bak" copies without asking. A data
// file that cannot be opened ends the program before any backup is replaced.
// Its callers check the set first.
void BackupFiles();
// Whether the data set may replace the backups: data files are there and the
// check finds no fault. When not, says so (refusal: the first line of advice
// under the faults) and waits for a key.
bool CheckBeforeBackup(const std::string& refusal);
// Asks, then copies the seven ".bak" files over the data files and so reloads
// the in-memory directory. A missing backup, or a backup set with a fault the
// check finds, is named on the screen and nothing is restored.
void RestoreBackups();

// The first faults of r and how many, under the path, then two lines of
// advice; waits for a key.
void ShowDataSetFaults(const check::CheckResult& r, const std::string& advice1, const std::string& advice2);
// Whether any of the seven files from first (PortDirDat: the data set,
// PortDirBak: the backups) is there.
bool AnyFileOfSet(int first);
// After a path change: the faults of the set found there, if any.
void CheckAfterPathChange();

// Asks, then writes a fresh set of data files with the one portfolio "MAIN"
// and runs the open-and-check.
void InitializeDatabase();
// proceed on entry: data files exist already; on return: the user said Yes.
// unreadable names the data files that are there but cannot be read.
void ConfirmInitialize(bool& proceed, const std::string& unreadable = "");

// The purge: the warning and question, a fresh backup, then each holding
// retained or deleted; the four files of holdings, lots and sales, histories
// and income rebuilt from the backups.
void PurgeObsoleteData();
void PurgeHoldings();

// The open-and-check with its screens: the note on a rolled-back change,
// and the missing-files warning while the set is not complete and sound in
// shape.
void OpenAndCheck();
void ShowMissingFilesWarning();

// Asks for a new database path; on an accepted one rebuilds the file names
// and runs the open-and-check there.
void ChangeDatabasePath();

}  // namespace maintenance
