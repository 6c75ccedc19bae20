// The database path, the fourteen file names built from it, the flag that
// says the seven data files are there, and the in-memory portfolio
// directory: the program-wide state of the data set.
#pragma once
#include <array>
#include <string>

#include "platform/files.h"
#include "store/records.h"

namespace store {

// Positions in the file-name table; a data file's backup is 7 places on.
enum FileId {
  PortDirDat = 1, PortMasDat, PurSaleDat, StkHisDat, StkIncDat, AssetsDat, IndexDat,
  PortDirBak, PortMasBak, PurSaleBak, StkHisBak, StkIncBak, AssetsBak, IndexBak
};
constexpr int DataFileCount = 7;
constexpr int MaxPathLength = 80;              // longest path the user can type
constexpr const char* JournalName = "tallimer.jnl";  // beside the data files; never backed up

extern std::string DatabasePath;                 // e.g. C:\home\ann\money\ (DOS form)
extern std::array<std::string, 15> FileNames;    // entries 1..14, full names once prefixed
extern bool FilesPresent;                        // the last open-and-check found all seven
extern PortfolioDirectory Directory;             // loaded by the open-and-check, kept all run
extern std::string FileProblem;                  // why the last open-and-check failed: "" = a file is missing
extern std::string RecoveryNote;                 // what the last open-and-check rolled back; "" = nothing
extern bool LockDataSets;                        // the program locks the data directory it has open
extern std::string LockProblem;                  // why the directory could not be locked; "" = locked
extern bool RecoveryUnsure;                      // this run found a damaged journal: no automatic backup

// Record size of data file id (1..7), and of its backup (id + 7).
int RecordSizeOf(int id);
// The name of file id (1..14) without the path, e.g. "stkhis.bak".
std::string BareFileName(int id);

// What SetDatabasePath found. The caller shows the missing-files warning for
// a path not in DOS form, and ends the program for the other two.
enum PathOutcome { PathSet, PathNotDos, NoCurrentDirectory, PathNotShowable };

void SetFileNames();
PathOutcome SetDatabasePath();  // from the command line or the current directory
// Also tells the record files which files operations keep whole and, when
// LockDataSets, moves the lock to the directory (LockProblem says if not).
void PrefixFileNames();
bool NormalisePath();        // false: not in DOS form, left as it is
bool ValidatePath();         // on DatabasePath as typed; adjusts it when accepted
// The directory ValidatePath would make for DatabasePath as typed when it is
// not there yet; "" when it is there or none would be made.
std::string DirectoryToMake();
bool FileExists(const std::string& name);
// Rolls back an interrupted operation first (outside an operation), then
// opens the seven files and checks their shape: whole records, header counts
// that match, a directory of one record with 1 to 30 portfolios. FilesPresent
// is true when all is well; otherwise FileProblem says what is wrong.
void OpenAndCheckFiles();
// What makes data file or backup id (1..14), open in f, unusable; "" when
// nothing does.
std::string FileDamage(int id, platform::RecordFile& f);

}  // namespace store
