// The invariant check of a data set: file sizes, header counts, the order of
// the holdings, and every lot, sale and income chain. It reads the files
// directly and bounds every walk, so a damaged set yields fault lines, never
// a program end or a loop. What a reader cannot trust is a fault; records
// that no holding reaches are only waste, which a purge reclaims: notes.
#pragma once
#include <string>
#include <vector>

namespace check {

// The gravest finding of a check.
enum class Level {
  Clean,    // neither faults nor notes
  Waste,    // notes alone: records no holding reaches; the data can be trusted
  Damaged,  // faults: the data cannot be trusted, nor backed up, restored or exported
};

struct CheckResult {
  Level level = Level::Clean;
  std::vector<std::string> faults;  // one line each, file and record first
  std::vector<std::string> notes;   // the same, for records no holding reaches
  int portfolios = 0;               // the directory's count
  int holdings = 0;                 // security records
  int lots = 0;                     // purchase lots reached from the holdings
  int sales = 0;                    // sale records reached from the lots
  int histories = 0;                // history records
  int incomes = 0;                  // income records
  int assets = 0;                   // asset and liability entries
  int indexes = 0;                  // market indexes
  int unreached = 0;                // "pursale.dat" records in no chain (left over, a note each)
  bool Sound() const { return faults.empty(); }
  // "sound: 3 portfolios, 5 holdings, ..."
  std::string Totals() const;
};

// Checks the seven data files under dosPath (a DOS directory name, with or
// without the closing backslash).
CheckResult CheckDataSet(const std::string& dosPath);
// The same for the seven ".bak" copies there; the lines name the ".bak" files.
CheckResult CheckBackupSet(const std::string& dosPath);

}  // namespace check
