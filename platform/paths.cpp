// DOS names on the host file system. Drive C: is the root; the other drives
// are directories named in the environment. DOS names are code page 437 and
// host names UTF-8, so every name is converted where it crosses. Data copied
// from DOS media is upper case, so a name that exists only in another case is
// found.
#include "platform/paths.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/screen.h"

namespace platform {
namespace {

// The host's current directory; "" when it cannot be read (it was deleted).
std::string HostCwd() {
  std::vector<char> buf(4096);
  while (!getcwd(buf.data(), buf.size())) {
    if (errno != ERANGE || buf.size() > (1u << 20)) return "";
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

// Length of the UTF-8 character at s[i] with its code point in u; 0 when the
// bytes there are not UTF-8 (overlong forms and surrogates included).
int DecodeUtf8(const std::string& s, size_t i, char32_t& u) {
  auto b = static_cast<unsigned char>(s[i]);
  int len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
  if (len == 0 || i + static_cast<size_t>(len) > s.size()) return 0;
  u = len == 1 ? b : b & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((c & 0xC0) != 0x80) return 0;
    u = (u << 6) | (c & 0x3F);
  }
  static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (u < kLeast[len] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return 0;
  return len;
}

// Code page 437 bytes of a UTF-8 host name. Strict: false on anything the
// code page cannot show, control characters included. Lenient: ASCII and
// bytes that are not UTF-8 pass as they are; only a real character outside
// the code page fails.
bool HostToCp437(const std::string& host, bool lenient, std::string& out) {
  out.clear();
  for (size_t i = 0; i < host.size();) {
    char32_t u = 0;
    int len = DecodeUtf8(host, i, u);
    if (lenient && len <= 1) {
      out += host[i++];
      continue;
    }
    int b = len == 0 ? -1 : UnicodeToCp437(u);
    if (b < 0) return false;
    out += static_cast<char>(b);
    i += static_cast<size_t>(len);
  }
  return true;
}

std::string Cp437ToHost(const std::string& dos) {
  std::string out;
  for (char ch : dos) {
    auto b = static_cast<unsigned char>(ch);
    if (b >= 32 && b < 127)
      out += ch;
    else
      out += Cp437ToUtf8(b);
  }
  return out;
}

// Letter case folded for ASCII and the Latin-1 letters, which hold every
// accented letter of code page 437; a byte that is not UTF-8 stands for
// itself, apart from every character.
char32_t NextFolded(const std::string& s, size_t& i) {
  char32_t u = 0;
  int len = DecodeUtf8(s, i, u);
  if (len == 0) {
    u = 0x110000 + static_cast<unsigned char>(s[i]);
    len = 1;
  }
  i += static_cast<size_t>(len);
  if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) u += 32;
  return u;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size())
    if (NextFolded(a, i) != NextFolded(b, j)) return false;
  return i == a.size() && j == b.size();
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

int MkDirErrorToDos(int e) {
  return e == ENOENT || e == ENOTDIR || e == ENAMETOOLONG || e == ELOOP ? 3 : 5;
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
  std::string start = root;
  if ((rest.empty() || (rest[0] != '\\' && rest[0] != '/')) &&
      std::toupper(static_cast<unsigned char>(drive)) == 'C') {
    start = HostCwd();
    if (start.empty()) start = ".";  // a deleted directory: its names fail as they are used
  }
  std::string path = start;
  std::string comp;
  for (size_t i = 0; i <= rest.size(); ++i) {
    if (i == rest.size() || rest[i] == '\\' || rest[i] == '/') {
      if (!comp.empty()) path = Join(path, Cp437ToHost(comp));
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
  if (p.empty() || p[0] != '/') {
    std::string cwd = HostCwd();
    if (cwd.empty()) return "";
    p = cwd + "/" + p;
  }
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
  std::string dosComp;
  for (const std::string& c : parts) {
    if (!HostToCp437(c, true, dosComp)) return "";
    out += "\\" + dosComp;
  }
  if (parts.empty() || (p.size() > 1 && p.back() == '/')) out += '\\';
  return out;
}

bool HostNameFits(const std::string& hostPath) {
  std::string dos;
  return HostToCp437(hostPath, false, dos);
}

std::string DatabaseDirArgument(const char* arg) {
  std::string dir = arg ? ArgumentToDos(arg) : CurrentDirectoryDos();
  if (dir.size() == 1)
    dir += ':';
  else if (!dir.empty() && dir.back() != '\\')
    dir += '\\';
  return dir;
}

std::string ArgumentToDos(const std::string& arg) {
  bool driveLetter = arg.size() == 1 && std::isalpha(static_cast<unsigned char>(arg[0]));
  if (driveLetter || (arg.size() >= 2 && arg[1] == ':')) {
    std::string dos;
    return HostToCp437(arg, false, dos) ? dos : "";
  }
  // A directory, whether it exists or not: a name glued to a file name
  // ("moneyportdir.dat") would put the data files somewhere else. Backslashes
  // separate names as they do in DOS ("\data" is on drive C:).
  std::string host = arg;
  for (char& c : host)
    if (c == '\\') c = '/';
  if (host.empty() || host[0] != '/') {
    std::string cwd = HostCwd();
    if (cwd.empty()) return "";
    host = cwd + "/" + host;
  }
  if (!HostNameFits(host)) return "";
  std::string dos = DosFromHost(host);
  if (!dos.empty() && dos.back() != '\\') dos += '\\';
  return dos;
}

std::string CurrentDirectoryDos() {
  std::string cwd = HostCwd();
  if (cwd.empty() || !HostNameFits(cwd)) return "";
  return DosFromHost(cwd);
}

int MkDirs(const std::string& dosName) {
  std::string host = HostPath(dosName);
  if (host.empty()) return 3;
  int failure = 0;
  for (size_t slash = host.find('/', 1);; slash = host.find('/', slash + 1)) {
    std::string prefix = slash == std::string::npos ? host : host.substr(0, slash);
    if (mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST && failure == 0) failure = errno;
    if (slash == std::string::npos) break;
  }
  struct stat st;
  if (stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return 0;
  return failure ? MkDirErrorToDos(failure) : 5;  // 5: a file stands where the directory would be
}

}  // namespace platform
