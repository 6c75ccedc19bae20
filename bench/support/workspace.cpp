// The benchmark workspace: scratch directory, file set, saved copy.
#include "support/workspace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "check/check.h"
#include "maintenance/maintenance.h"
#include "platform/headless/headless.h"
#include "platform/journal.h"
#include "platform/paths.h"
#include "store/file_set.h"
#include "ui/menu.h"

namespace bench_support {

namespace fs = std::filesystem;

// mkdtemp needs a writable, null-terminated buffer and replaces the XXXXXX in place. The directory
// becomes the current one, and savedCwd keeps the old one for the destructor.
Workspace::Workspace(const std::string& name) {
  std::string tmpl = (fs::temp_directory_path() / (name + "-XXXXXX")).string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back(0);
  if (!mkdtemp(buf.data())) std::abort();
  dir = buf.data();
  savedCwd = fs::current_path().string();
  fs::current_path(dir);
}

// The error_code overloads keep the destructor from throwing. It leaves the directory before
// removing it.
Workspace::~Workspace() {
  std::error_code ec;
  fs::current_path(savedCwd, ec);
  fs::remove_all(dir, ec);
}

// File names are prefixed with this path, so it needs the trailing backslash. The names must be
// set and prefixed before the files are opened, and the set is checked only after they open.
void UseWorkspace(Workspace& w) {
  std::string dos = platform::DosFromHost(w.dir);
  if (dos.empty()) std::abort();
  if (dos.back() != '\\') dos += '\\';
  store::DatabasePath = dos;
  store::SetFileNames();
  store::PrefixFileNames();
  store::OpenAndCheckFiles();
  if (!store::FilesPresent) {
    std::fprintf(stderr, "bench: the data set in %s does not open: %s\n", w.dir.c_str(),
                 store::FileProblem.c_str());
    std::abort();
  }
  check::CheckResult r = check::CheckDataSet(dos);
  if (!r.Sound()) {
    std::fprintf(stderr, "bench: the data set in %s is not sound: %s\n", w.dir.c_str(), r.faults.front().c_str());
    std::abort();
  }
  std::fprintf(stderr, "bench: %s\n", r.Totals().c_str());
  platform::RequireOperations(true);
  platform::headless::StartForTest();
  ui::InitSchemes();
  maintenance::BackupFiles();
}

void SaveDataFiles(Workspace& w) {
  w.saved.clear();
  // Assumes the file ids from PortDirDat to IndexDat are contiguous. Only bare names are kept, so
  // a restore writes into whichever directory w.dir names.
  for (int id = store::PortDirDat; id <= store::IndexDat; ++id) {
    std::string name = store::BareFileName(id);
    w.saved.emplace_back(name, ReadHostFile(w.dir + "/" + name));
  }
}

void RestoreDataFiles(const Workspace& w) {
  // Flushed here, so that the flushes of the operation timed next carry only
  // its own writes. Plain calls: they are not the program's to count.
  for (const auto& [name, bytes] : w.saved) {
    // O_TRUNC returns a file an operation grew to its saved length. A short write or a failed
    // fsync ends the benchmark.
    int fd = open((w.dir + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || fsync(fd) != 0)
      std::abort();
    close(fd);
  }
  std::error_code ec;
  // Removes the .new, .old and .jnl files and work.dat that an operation may have left, so the
  // next run starts with the directory as it was saved; failures are ignored.
  for (const auto& entry : fs::directory_iterator(w.dir, ec)) {
    std::string ext = entry.path().extension().string();
    if (ext == ".new" || ext == ".old" || ext == ".jnl" || entry.path().filename() == "work.dat")
      fs::remove(entry.path(), ec);
  }
}

// A file that does not open leaves the stream empty, giving "".
std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace bench_support
