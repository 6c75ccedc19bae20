// The database path, the fourteen file names built from it, the flag that
// says the seven data files are there, and the in-memory portfolio
// directory: the program-wide state of the data set.
#pragma once
#include <array>
#include <string>

#include "store/records.h"

namespace store {

// Positions in the file-name table; a data file's backup is 7 places on.
enum FileId {
  PortDirDat = 1, PortMasDat, PurSaleDat, StkHisDat, StkIncDat, AssetsDat, IndexDat,
  PortDirBak, PortMasBak, PurSaleBak, StkHisBak, StkIncBak, AssetsBak, IndexBak
};
constexpr int DataFileCount = 7;
constexpr int MaxPathLength = 80;              // longest path the user can type

extern std::string DatabasePath;                 // e.g. C:\home\ann\money\ (DOS form)
extern std::array<std::string, 15> FileNames;    // entries 1..14, full names once prefixed
extern bool FilesPresent;                        // the last open-and-check found all seven
extern PortfolioDirectory Directory;             // loaded by the open-and-check, kept all run

// Record size of data file id (1..7), and of its backup (id + 7).
int RecordSizeOf(int id);
// The name of file id (1..14) without the path, e.g. "stkhis.bak".
std::string BareFileName(int id);

void SetFileNames();
void SetDatabasePath();      // from the command line or the current directory
void PrefixFileNames();
void NormalisePath();
bool ValidatePath();         // on DatabasePath as typed; adjusts it when accepted
bool FileExists(const std::string& name);
void OpenAndCheckFiles();
void ShowMissingFilesWarning();

}  // namespace store
