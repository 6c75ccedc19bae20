// tallimer-check [PATH]: checks the data set under PATH (the current
// directory when absent) and prints one line of totals when it is sound, or
// one line per fault. Exit status 0 sound, 1 faults found, 2 usage or a PATH
// that cannot be named. Stored names reach the terminal escaped, never raw.
#include <cstdio>
#include <string>

#include "check/check.h"
#include "platform/files_lock.h"
#include "platform/paths.h"
#include "platform/screen.h"

namespace {

// A fault line as text a terminal shows without acting on it: control bytes
// and 127 as \u001b and so on, other code page 437 bytes as their UTF-8 form,
// the rule of tallimer-dump's JSON texts.
std::string Printable(const std::string& cp437) { return platform::EscapedCp437(cp437); }

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
    std::fprintf(stderr, "usage: tallimer-check [PATH]\n");
    return 2;
  }
  std::string path = argc == 2 ? platform::ArgumentToDos(argv[1]) : platform::CurrentDirectoryDos();
  if (path.empty()) {
    // The name itself is not echoed: it may hold the very bytes a terminal acts on.
    std::fprintf(stderr, "tallimer-check: %s\n",
                 argc == 2 ? "PATH has a name code page 437 cannot show, or the current directory is gone"
                           : "the current directory is gone or has a name code page 437 cannot show");
    return 2;
  }
  if (!platform::ShareDataDirectory("tallimer-check", path)) return 2;
  check::CheckResult r = check::CheckDataSet(path);
  if (r.Sound()) {
    std::printf("%s\n", r.Totals().c_str());
    return 0;
  }
  for (const std::string& f : r.faults) std::printf("%s\n", Printable(f).c_str());
  return 1;
}
