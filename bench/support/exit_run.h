// The yardstick of the reading benchmarks: the program started on a data set
// and left from its main menu at once, as a user would (start-up check and
// backup included), timed as its CPU seconds. A report's own CPU is set
// beside it, and the process's peak memory.
#pragma once
#include <string>

namespace bench_support {

// CPU seconds of one exit run of program on hostDir, the best of five; ends
// the process when the program does not end well.
double BestExitRunCpuSeconds(const std::string& program, const std::string& hostDir);
// CPU seconds this process has used so far.
double ProcessCpuSeconds();
// The most memory this process has held, in megabytes.
double PeakMegabytes();

}  // namespace bench_support
