// One program at a time on a data set: an advisory lock on a file in the data
// directory, held while the program has the directory open. The program that
// writes holds it alone; commands that only read share it. The holder's
// process id is written into the file so a refusal can name it.
#pragma once
#include <string>

namespace platform {

// The lock file's name, beside the data files. It is no data file: nothing
// backs it up, restores or checks it.
constexpr const char* LockFileName = "tallimer.lck";

// Takes the lock on the data directory dosDir and
// lets go of the one held before, if it was on another directory. "" when
// taken; otherwise why not, naming the process that holds it, and the lock
// held before is kept. A directory where the lock file can be neither made
// nor opened (read-only, a drive that is not there) is taken as locked:
// nothing can write there.
std::string LockDataDirectory(const std::string& dosDir, bool shared);
// Lets go of the lock, removing its file when no one else holds it; also
// done at the end of the process.
void UnlockDataDirectory();
// The last LockDataDirectory was refused: another program has the directory
// the file names now point to, so no change may be written there.
bool LockRefused();
// For the commands that only read: shares the lock on dosDir, or says on
// standard error, after program's name, who holds it and returns false
// (the caller ends with status 2).
bool ShareDataDirectory(const std::string& program, const std::string& dosDir);

}  // namespace platform
