// File maintenance: the menu of operations on the data set as a whole, the
// backup set of ".bak" copies, initialising an empty set and moving to
// another database path.
#pragma once
#include <string>

namespace maintenance {

// The menu loop; returns when "Return To Main Menu" is chosen.
void FileMaintenanceMenu();

// Asks first, then BackupFiles on Yes.
void ConfirmBackup();
// Copies the seven data files over their ".bak" copies without asking. A data
// file that cannot be opened ends the program before any backup is replaced.
void BackupFiles();
// Asks, then copies the seven ".bak" files over the data files and so reloads
// the in-memory directory. A missing or damaged backup is named on the screen
// and nothing is restored.
void RestoreBackups();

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
