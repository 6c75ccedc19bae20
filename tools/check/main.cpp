// tallimer-check [PATH]: checks the data set under PATH (the current
// directory when absent) and prints one line of totals when it is sound, then
// a note per record no holding reaches; or one line per fault. Exit status 0
// sound, 1 faults found, 2 usage or a PATH that cannot be named. Stored
// names reach the terminal escaped, never raw.
#include <cstdio>
#include <string>

#include "check/check.h"
#include "platform/command_line.h"
#include "platform/files_lock.h"
#include "platform/paths.h"
#include "platform/screen.h"

namespace {

// A fault line as text a terminal shows without acting on it: control bytes
// and 127 as \u001b and so on, other code page 437 bytes as their UTF-8 form,
// the rule of tallimer-dump's JSON texts.
std::string Printable(const std::string& cp437) { return platform::EscapedCp437(cp437); }

const char Usage[] =
    "usage: tallimer-check [PATH]   check the data set under PATH (default: the current directory)\n"
    "       tallimer-check --help | --version\n";

}  // namespace

int main(int argc, char** argv) {
  platform::cli::Parsed args;
  if (int status = platform::cli::Parse(argc, argv, "tallimer-check", Usage, {}, args); status >= 0) return status;
  if (args.operands.size() > 1) return platform::cli::UsageError("tallimer-check", Usage, "one PATH at most");
  const bool given = !args.operands.empty();
  std::string path = given ? platform::ArgumentToDos(args.operands[0]) : platform::CurrentDirectoryDos();
  if (path.empty()) {
    // The name itself is not echoed: it may hold the very bytes a terminal acts on.
    std::fprintf(stderr, "tallimer-check: %s\n",
                 given ? "PATH has a name code page 437 cannot show, or the current directory is gone"
                           : "the current directory is gone or has a name code page 437 cannot show");
    return 2;
  }
  if (!platform::ShareDataDirectory("tallimer-check", path)) return 2;
  check::CheckResult r = check::CheckDataSet(path);
  if (r.Sound()) {
    std::printf("%s\n", r.Totals().c_str());
    // Waste, not damage: nothing a reader relies on is wrong.
    for (const std::string& n : r.notes) std::printf("note: %s\n", Printable(n).c_str());
    if (!r.notes.empty())
      std::printf("note: Purge Obsolete Data in tallimer's file maintenance menu reclaims these records.\n");
    return 0;
  }
  for (const std::string& f : r.faults) std::printf("%s\n", Printable(f).c_str());
  return 1;
}
