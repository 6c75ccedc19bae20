// Where a benchmark's data set lives: a scratch directory that is also the
// current directory (the work file goes there), the program's file set and
// headless screen pointed at it, and a copy of the seven files kept in memory
// so each iteration can start from the same set.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace bench_support {

struct Workspace {
  std::string dir;       // host path, no trailing slash
  std::string savedCwd;  // the current directory before
  std::vector<std::pair<std::string, std::string>> saved;  // file name, bytes

  explicit Workspace(const std::string& name);
  ~Workspace();
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;
};

// Makes the directory the program's database as start-up does (open, check,
// back up), with the headless screen and every write to the data files inside
// an operation. Ends the process when the set there is not sound.
void UseWorkspace(Workspace& w);
// Keeps the seven data files as they now are.
void SaveDataFiles(Workspace& w);
// Puts them back, and removes what an operation may have left beside them.
void RestoreDataFiles(const Workspace& w);

// The host file's bytes; "" when it cannot be read.
std::string ReadHostFile(const std::string& path);

}  // namespace bench_support
