// Pickers: the program never asks for a symbol that is on file; it offers a
// paged menu of securities, portfolios or indexes instead.
#pragma once
#include <array>
#include <string>

#include "platform/files.h"

namespace ui {

// Chooses a symbol from "portmas.dat". recNo 0: the file is empty (the empty
// screen was shown) and nothing was chosen. Otherwise recNo and the links are
// those of the symbol's first holding and groupSize its number of holdings.
void PickSecurity(int& firstLot, int& historyRec, int& firstIncome, int& recNo, int& groupSize,
                  std::string& symbol, std::string& name, const std::string& title);
// After PickSecurity: asks "Which Portfolio ?" when the symbol is held in
// more than one portfolio and replaces recNo and the links by that holding's.
void PickPortfolio(int& firstLot, int& historyRec, int& firstIncome, int& recNo, int groupSize);
// Finds the group's holding in portfolio without asking.
void FindHolding(bool& found, int& firstLot, int& historyRec, int& firstIncome, int& recNo,
                 int groupSize, int portfolio);
// 0-based record number of the chosen index; -1 when "index.dat" is empty.
void PickIndex(int& recNo, const std::string& title);
// selected[1..count]: the chosen portfolios in ascending order.
void ChoosePortfolios(std::array<int, 31>& selected, int& count);
// "ERROR ON FILE " name "DUE TO " reason, at the cursor; does not wait.
void ShowFileError(const std::string& fileName, const std::string& reason);
// A data file that has no room for another record: which one, and what
// makes room there; waits for a key.
void ShowFileFull(const std::string& fileName);

// The guards every writing operation uses. Each returns after it has told
// the user and dropped what the operation wrote; the caller then ends it.
//
// A data-level problem in file: "ERROR ON FILE" and reason, and a key.
void EndForDamage(const std::string& fileName, const std::string& reason);
// Whether link at names a data record of the open file f (1 to its last).
bool InFile(platform::RecordFile& f, const std::string& fileName, int at);
// One step of a chain walk in f: at is a data record of the file, and the walk
// has not taken more steps than the file has records (else it loops).
bool ChainStep(platform::RecordFile& f, const std::string& fileName, int at, int& steps);
// Whether adding more records fit in the open file f under the 16-bit record
// numbers; when not, says so (ShowFileFull).
bool Room(platform::RecordFile& f, long adding, const std::string& fileName);

}  // namespace ui
