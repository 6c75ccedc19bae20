// Where the program's own data files are looked for, so that a run from any
// directory finds the fonts and the logo made by the build or installed.
#include "platform/graphics_files.h"

#include <dirent.h>
#include <strings.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace platform {
namespace {

std::string ProgramDirectory() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  std::string exe(buf, static_cast<size_t>(n));
  size_t slash = exe.rfind('/');
  return slash == std::string::npos ? "" : exe.substr(0, slash);
}

// The entry of dir named name in any letter case; "" when there is none.
std::string FindIn(const std::string& dir, const std::string& name) {
  std::string exact = dir + "/" + name;
  if (access(exact.c_str(), R_OK) == 0) return exact;
  DIR* d = opendir(dir.c_str());
  if (!d) return "";
  std::string found;
  while (dirent* e = readdir(d)) {
    if (strcasecmp(e->d_name, name.c_str()) == 0) {
      found = dir + "/" + e->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}

}  // namespace

std::string FindDataFile(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return "";
  std::string exeDir = ProgramDirectory();
  for (const std::string& dir : {std::string("."), exeDir, exeDir + "/../share/tallimer"}) {
    if (dir.empty()) continue;
    std::string path = FindIn(dir, name);
    if (!path.empty()) return path == "./" + name ? name : path;
  }
  return "";
}

bool ReadWholeFile(const std::string& hostPath, std::vector<char>& bytes) {
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace platform
