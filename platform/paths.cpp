// DOS names on the host file system. Drive C: is the root; the other drives
// are directories named in the environment. Data copied from DOS media is
// upper case, so a component that exists only in another case is found.
#include "platform/paths.h"

#include <cctype>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

std::string HostCwd() {
  std::vector<char> buf(4096);
  while (!getcwd(buf.data(), buf.size())) {
    if (buf.size() > (1u << 20)) return "/";
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}

// The host directory of a drive letter; "" when the drive does not exist.
std::string DriveRoot(char drive) {
  drive = static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
  if (drive == 'C') return "/";
  if (drive == 'A' || drive == 'B' || (drive >= 'D' && drive <= 'F')) {
    std::string var = std::string("TALLIMER_DRIVE_") + drive;
    const char* v = std::getenv(var.c_str());
    if (v && *v) return v;
  }
  return "";
}

bool Exists(const std::string& p) {
  struct stat st;
  return lstat(p.c_str(), &st) == 0;
}

bool EqualNoCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return i == a.size() && b[i] == 0;
}

// Appends component c to dir, taking an existing entry of another case when
// c itself does not exist.
std::string Join(const std::string& dir, const std::string& c) {
  std::string base = dir.empty() || dir.back() == '/' ? dir : dir + "/";
  std::string exact = base + c;
  if (c == "." || c == ".." || Exists(exact)) return exact;
  if (DIR* d = opendir(dir.empty() ? "/" : dir.c_str())) {
    std::string found;
    while (dirent* e = readdir(d)) {
      if (EqualNoCase(c, e->d_name)) {
        found = e->d_name;
        break;
      }
    }
    closedir(d);
    if (!found.empty()) return base + found;
  }
  return exact;
}

}  // namespace

std::string HostPath(const std::string& dosName) {
  std::string rest = dosName;
  char drive = 'C';
  if (rest.size() >= 2 && rest[1] == ':') {
    drive = rest[0];
    rest = rest.substr(2);
  }
  std::string root = DriveRoot(drive);
  if (root.empty()) return "";
  std::string start;
  if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/'))
    start = root;
  else
    start = std::toupper(static_cast<unsigned char>(drive)) == 'C' ? HostCwd() : root;
  std::string path = start;
  std::string comp;
  for (size_t i = 0; i <= rest.size(); ++i) {
    if (i == rest.size() || rest[i] == '\\' || rest[i] == '/') {
      if (!comp.empty()) path = Join(path, comp);
      comp.clear();
    } else {
      comp += rest[i];
    }
  }
  if (path.empty()) path = "/";
  return path;
}

std::string DosFromHost(const std::string& hostPath) {
  std::string p = hostPath;
  if (p.empty() || p[0] != '/') p = HostCwd() + "/" + p;
  // Lexical clean-up of "." and ".." so the DOS form names the place plainly.
  std::vector<std::string> parts;
  std::string comp;
  for (size_t i = 0; i <= p.size(); ++i) {
    if (i == p.size() || p[i] == '/') {
      if (comp == "..") {
        if (!parts.empty()) parts.pop_back();
      } else if (!comp.empty() && comp != ".") {
        parts.push_back(comp);
      }
      comp.clear();
    } else {
      comp += p[i];
    }
  }
  std::string out = "C:";
  for (const std::string& c : parts) out += "\\" + c;
  if (parts.empty() || (p.size() > 1 && p.back() == '/')) out += '\\';
  return out;
}

std::string ArgumentToDos(const std::string& arg) {
  if (arg.empty()) return arg;
  if (arg[0] == '/') return DosFromHost(arg);
  bool driveLetter = arg.size() == 1 && std::isalpha(static_cast<unsigned char>(arg[0]));
  if (driveLetter || (arg.size() >= 2 && arg[1] == ':')) return arg;
  struct stat st;
  if (stat(arg.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return DosFromHost(arg);
  return arg;
}

}  // namespace platform
