// The program end for a value a 6-byte real cannot hold, apart from the
// codec: it reaches into the whole platform (the journal, the screen), which
// the commands that only read and print the records do without.
#include <cstdio>
#include <string>

#include "platform/command_line.h"
#include "platform/journal.h"
#include "platform/platform.h"
#include "store/real6.h"

namespace store {

void RangeFail(const std::string& fileName) {
  platform::AbandonOperation();  // nothing of the operation reaches the disk
  platform::Shutdown();
  std::fprintf(stderr, "%s: value out of range for a 6-byte real written to %s\n",
               platform::cli::CommandName, fileName.c_str());
  platform::Exit(RangeExitCode);  // as an I/O error ends: the headless screen log is closed too
}

}  // namespace store
