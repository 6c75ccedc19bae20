// tallimer-check [PATH]: checks the data set under PATH (the current
// directory when absent) and prints one line of totals when it is sound, or
// one line per fault. Exit status 0 sound, 1 faults found, 2 usage.
#include <cstdio>
#include <string>

#include "check/check.h"
#include "platform/files.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
    std::fprintf(stderr, "usage: tallimer-check [PATH]\n");
    return 2;
  }
  std::string path = argc == 2 ? platform::ArgumentToDos(argv[1]) : platform::GetDir();
  check::CheckResult r = check::CheckDataSet(path);
  if (r.Sound()) {
    std::printf("%s\n", r.Totals().c_str());
    return 0;
  }
  for (const std::string& f : r.faults) std::printf("%s\n", f.c_str());
  return 1;
}
