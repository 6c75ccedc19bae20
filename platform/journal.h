// All-or-nothing operations on the data files. While an operation runs, what
// it writes to a protected file is held back: small changes in memory, a file
// written afresh in a ".new" file beside it. At its end the old bytes go to a
// rollback journal that is flushed to the disk before the first data file
// changes; deleting the journal completes the operation. A journal found
// later means an interrupted end: rolling it back restores every file.
#pragma once
#include <string>
#include <vector>

namespace platform {

// The files operations keep whole (DOS names) and the journal beside them.
void ProtectFiles(const std::vector<std::string>& dosNames, const std::string& journalDosName);

// Operations nest; the outermost end commits. Reads inside see the writes.
void BeginOperation();
// Commits. A failure rolls back what was written, then ends the program
// with the error, naming the file.
void EndOperation();
// Drops everything the operation wrote; nothing reaches the disk.
void AbandonOperation();
bool InOperation();

// What the start of a run found of an interrupted operation.
struct Recovery {
  std::string note;     // a line for the user; "" when nothing was interrupted
  bool unsure = false;  // a damaged journal: the files may be half changed
};

// Rolls back the journal of an interrupted operation, if there is one and the
// files are still the ones it was written for, and clears files it left half
// made. A journal that does not fit the files, or is damaged, touches nothing
// and is kept aside under another name.
Recovery RecoverJournal();

// Whether the journal at journalDosName holds an interrupted change that the
// next RecoverJournal rolls back, so the data files may be half written.
// Reads only.
bool JournalPending(const std::string& journalDosName);

// The benchmarks compare the cost with and without the journal.
void SetJournalEnabled(bool enabled);
// In the program every write to a protected file belongs to an operation; a
// write outside one is a programming error that ends the program.
void RequireOperations(bool required);

}  // namespace platform
