// What a failing run leaves behind: a report, the key script and the starting
// data set saved under the seed's name for replay, and a shorter script that
// fails the same way.
#pragma once
#include <string>

#include "fuzz/run.h"

namespace fuzz {

// Seed, status, the first lines of standard error, the checker's faults and
// the last screen.
std::string Report(const Case& c, const Outcome& o);

// Keys of c with chunks dropped while the run still fails with o's kind; at
// most maxRuns runs.
Keys Minimise(const Case& c, const Outcome& o, int maxRuns);

// Writes seed-N.keys, seed-N.min.keys (when minimal is not empty), the data
// set seed-N.start/ and the report seed-N.txt into dir; returns the report
// with the replay lines added.
std::string SaveFailure(const std::string& dir, const Case& c, const Outcome& o, const Keys& minimal);

}  // namespace fuzz
