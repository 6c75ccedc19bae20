// Whether a data directory holds a journal that waits to be rolled back,
// apart from the journal's operations: the checker asks it without taking in
// the rest of the platform.
#include <string>

#include "platform/host_io.h"
#include "platform/journal.h"
#include "platform/journal_log.h"
#include "platform/paths.h"

namespace platform {

bool JournalPending(const std::string& journalDosName) {
  std::string host = HostPath(journalDosName);
  if (host.empty() || !hostio::Exists(host)) return false;
  std::string j;
  int fd = -1;
  if (hostio::OpenRead(host, fd) != 0) return true;  // unreadable: it cannot be ruled out
  long size = hostio::SizeOf(fd);
  if (size >= 0) journal::ReadExactly(fd, 0, size, j);
  hostio::Close(fd, false);
  return journal::Valid(j);
}

}  // namespace platform
