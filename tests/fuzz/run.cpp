// Running a case. The program runs in its own temporary directory with the
// data set in a folder of it, the printer a file there and no extra DOS
// drives, so that nothing it writes can land anywhere else.
#include "fuzz/run.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sys/resource.h>
#include <thread>

#include "check/check.h"
#include "fuzz/damage.h"
#include "platform/paths.h"
#include "support/data_set.h"
#include "support/support.h"

namespace fuzz {
namespace {

constexpr int kAcceptedStatuses[] = {0, 99, 205, 255};  // DOS, script out, real too large, Ctrl-C
constexpr rlim_t kCpuSecondsPerRun = 30;

// No extra DOS drives, and none of the testing aids that fail or end a run
// at a chosen write.
void PlainEnvironment() {
  for (const char* d : {"A", "B", "D", "E", "F"}) unsetenv((std::string("TALLIMER_DRIVE_") + d).c_str());
  for (const char* v : {"TALLIMER_SCREEN_ATTRS", "TALLIMER_FAIL_AT", "TALLIMER_CRASH_AT"}) unsetenv(v);
}

// A run that loops without reading keys would hold the test until its time
// out, with no seed to show for it. The program inherits this process's CPU
// limit, so for the length of one run the limit is set a little above what
// this process has used: a looping program gets SIGXCPU and an odd status.
rlim_t CpuLimitForChild() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return static_cast<rlim_t>(use.ru_utime.tv_sec + use.ru_stime.tv_sec + 1) + kCpuSecondsPerRun;
}

testing_support::RunResult RunProgramLimited(const std::string& cwd, const std::string& script,
                                             const std::string& dataDir) {
  rlimit saved{};
  getrlimit(RLIMIT_CPU, &saved);
  rlimit limited = saved;
  limited.rlim_cur = std::min(saved.rlim_max, CpuLimitForChild());
  setrlimit(RLIMIT_CPU, &limited);
  auto r = testing_support::RunProgram("tallimer", cwd, script, {dataDir},
                                       {{"TALLIMER_PRINTER", cwd + "/printer.txt"}});
  setrlimit(RLIMIT_CPU, &saved);
  return r;
}

// The shell's 126 and 127: no program to run, as while a build in the same
// tree links it anew. The run is tried again a few times before it counts.
bool NotStarted(int status) { return status == 126 || status == 127; }

testing_support::RunResult RunProgramStarted(const std::string& cwd, const std::string& script,
                                             const std::string& dataDir) {
  auto r = RunProgramLimited(cwd, script, dataDir);
  for (int tries = 0; NotStarted(r.status) && tries < 5; ++tries) {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    r = RunProgramLimited(cwd, script, dataDir);
  }
  return r;
}

bool Accepted(int status) {
  for (int s : kAcceptedStatuses)
    if (status == s) return true;
  return false;
}

bool SanitizerReport(const std::string& err) {
  return err.find("Sanitizer") != std::string::npos || err.find("runtime error:") != std::string::npos;
}

// The last dump that shows something: a run that ends clears the screen.
std::vector<std::string> LastShownScreen(std::string log) {
  for (;;) {
    std::vector<std::string> rows = testing_support::LastScreen(log);
    for (const std::string& r : rows)
      if (r.find_first_not_of(' ') != std::string::npos) return rows;
    size_t at = log.rfind("--- screen\n");
    if (at == std::string::npos || at == 0) return rows;
    log.resize(at);
  }
}

unsigned Reached(const std::string& screens) {
  unsigned bits = 0;
  for (size_t i = 0; i < Landmarks().size(); ++i)
    if (screens.find(Landmarks()[i].text) != std::string::npos) bits |= 1u << i;
  return bits;
}

std::string UnsoundSet(const Case& c) { return c.damage != 0 ? "damaged backup set" : "unsound data set"; }

void Judge(Outcome& o, const Case& c) {
  if (NotStarted(o.status)) {
    o.kind = "program not started";
  } else if (SanitizerReport(o.err)) {
    o.kind = "sanitizer report";
  } else if (!Accepted(o.status)) {
    o.kind = "exit status " + std::to_string(o.status);
  } else if (!o.faults.empty()) {
    o.kind = UnsoundSet(c);
  }
  o.failure = o.kind;
  if (!o.kind.empty() && !o.faults.empty() && o.kind != UnsoundSet(c)) o.failure += ", " + UnsoundSet(c);
}

}  // namespace

const std::vector<Landmark>& Landmarks() {
  static const std::vector<Landmark> marks = {
      {"portfolio menu", "PORTFOLIO UPDATE MENU"},
      {"portfolio name", "Enter the new portfolio name"},
      {"30 portfolios", "maximum of 30 portfolios"},
      {"security menu", "SECURITY UPDATE MENU"},
      {"buy new", "Purchase a New Stock"},
      {"purchase form", "ENTER DATE PURCHASED"},
      {"sale form", "ENTER DATE SHARES SOLD"},
      {"method question", "Do you wish to select specific shares"},
      {"chosen lots", "Sell By Purchase Date"},
      {"lots page 2", "Previous Page"},
      {"picker page 2", "First Page"},
      {"oversell", "YOU HAVE ATTEMPTED TO SELL MORE"},
      {"dividend rate", "The Current Dividend Rate For"},
      {"split", "Enter record date for stock split"},
      {"file maintenance", "FILE MAINTENANCE MENU"},
      {"change path", "CHANGE DATABASE PATH"},
      {"backup question", "You have selected the BACKUP DATABASE FILES"},
      {"initialise question", "Do you wish to continue (Y/N)"},
      {"restore question", "YOU HAVE SELECTED RESTORE BACKUPS"},
      {"missing files", "Portfolio data files are not present"},
      {"damaged set", "are damaged:"},
      {"refused backup", "Nothing was backed up;"},
      {"refused purge", "Nothing was purged,"},
      {"refused restore", "Nothing was restored."},
  };
  return marks;
}

void MakeDataSet(const Case& c, const std::string& hostDir) {
  if (c.symbols == 0) holdings_test::WriteFreshSet(hostDir);
  else holdings_test::GenerateDataSet(hostDir, c.seed, c.symbols, c.portfolios);
  if (c.damage == 0) return;
  CopyToBackups(hostDir);
  Damage(hostDir, "dat", c.damage);
  if (c.damagedBackups) Damage(hostDir, "bak", c.damage);
}

Outcome RunCase(const Case& c, int markEvery) {
  PlainEnvironment();
  testing_support::TempDir dir;
  const std::string data = dir.File("data");
  std::filesystem::create_directory(data);
  MakeDataSet(c, data);
  // The first screen too: a damaged start shows its faults there.
  auto r = RunProgramStarted(dir.path, (markEvery > 0 ? "<Screen>" : "") + ToScript(c.keys, markEvery), data);
  Outcome o;
  o.status = r.status;
  o.err = r.err;
  o.lastScreen = LastShownScreen(r.screens);
  o.reached = Reached(r.screens);
  // A run that starts damaged may well end so; what must hold is that no
  // damaged set replaced the good backups beside it.
  const std::string dos = platform::DosFromHost(data);
  if (c.damage == 0) o.faults = check::CheckDataSet(dos).faults;
  else if (!c.damagedBackups) o.faults = check::CheckBackupSet(dos).faults;
  Judge(o, c);
  return o;
}

}  // namespace fuzz
