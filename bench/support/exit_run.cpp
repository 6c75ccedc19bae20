// Runs the program without a shell, so that only its own CPU is counted.
#include "support/exit_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

namespace bench_support {
namespace {

// 2 s and 500000 µs give 2.5 seconds.
double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

// The child points standard input, output and error at /dev/null, takes its key script from
// TALLIMER_KEYS and execs the program with hostDir as its one argument; 127 marks a failed exec.
double ExitRunCpuSeconds(const std::string& program, const std::string& hostDir, const std::string& keyFile) {
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    setenv("TALLIMER_KEYS", keyFile.c_str(), 1);
    execl(program.c_str(), program.c_str(), hostDir.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage used{};
  // wait4 reports the child's own resource use, so its user and system CPU count without a shell;
  // a failed fork, an abnormal end or any nonzero status, 127 included, ends the benchmark.
  if (pid < 0 || wait4(pid, &status, 0, &used) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "bench: the exit run of %s on %s did not end well\n", program.c_str(), hostDir.c_str());
    std::exit(1);
  }
  return Seconds(used.ru_utime) + Seconds(used.ru_stime);
}

}  // namespace

double BestExitRunCpuSeconds(const std::string& program, const std::string& hostDir) {
  // Past the logo and the title, then the main menu's last item, Exit.
  const std::string keyFile = hostDir + "/exit-run.keys";
  std::ofstream(keyFile) << "<Space><Space><Down><Down><Down><Down><Down><Down><Down><Down><Enter>";
  double best = 1e9;
  for (int i = 0; i < 5; ++i) best = std::min(best, ExitRunCpuSeconds(program, hostDir, keyFile));
  // The key script is removed from the data directory once the five runs are done.
  std::remove(keyFile.c_str());
  return best;
}

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

double PeakMegabytes() {
  rusage self{};
  getrusage(RUSAGE_SELF, &self);
  // On Linux ru_maxrss is in kilobytes, hence the division by 1024.
  return self.ru_maxrss / 1024.0;
}

}  // namespace bench_support
