// The yardstick of the copying benchmarks: cp of the seven data files to
// their ".bak" names, as a user would type it, and the same followed by a
// flush of the copies (sync FILE...), as the program's copies are flushed. A
// ratio near 1 against it means the program copies at the speed of the disk.
#pragma once
#include <string>

namespace bench_support {

// One cp run in hostDir; ends the process when cp fails.
void CopyWithCp(const std::string& hostDir, bool flushed = false);
// The best of five runs, in seconds.
double BestCpSeconds(const std::string& hostDir, bool flushed = false);
// Bytes of the seven data files in hostDir.
long DataFileBytes(const std::string& hostDir);

}  // namespace bench_support
