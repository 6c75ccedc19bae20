// Shared test helpers.
#include "support/support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/headless/headless.h"
#include "platform/journal.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "store/file_set.h"

namespace testing_support {

// mkdtemp rewrites the trailing six X's of the template in place, so it needs a writable,
// NUL-terminated copy rather than the string's own storage; the directory name it produces becomes
// path.
TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "tallimer-test-XXXXXX").string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back(0);
  path = mkdtemp(buf.data());
}

// The error_code overload of remove_all does not throw, so a directory that cannot be removed is
// left behind quietly instead of throwing out of a destructor.
TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

// A backslash is added only when the converted form lacks one, so callers can append bare file
// names to the result.
std::string TempDir::Dos() const {
  std::string d = platform::DosFromHost(path);
  if (d.back() != '\\') d += '\\';
  return d;
}

// The path is stored first, then the file-name table is rebuilt and prefixed, so each entry ends
// up under dosPath.
void UseDatabasePath(const std::string& dosPath) {
  store::DatabasePath = dosPath;
  store::SetFileNames();
  store::PrefixFileNames();
}

// Restarting the front end gives every case its own key queue and tone record. An empty script
// queues nothing, so the first key read throws OutOfKeys, which the tests use to stop a form while
// it waits.
void StartScreen(const std::string& keys) {
  // A test that ran out of keys inside an operation leaves it open.
  platform::AbandonOperation();
  platform::headless::StartForTest();
  if (!keys.empty()) platform::headless::QueueKeys(keys);
}

std::string Row(int y) { return platform::RowText(y); }

// Each cell goes from code page 437 to UTF-8, so the returned string can hold more bytes than len
// when a cell holds a non-ASCII character.
std::string TextAt(int x, int y, int len) {
  std::string s;
  for (int i = 0; i < len; ++i) s += platform::Cp437ToUtf8(platform::CharAt(x + i, y));
  return s;
}

// A missing or empty file gives an empty string.
std::string ReadFile(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const std::string& hostPath, const std::string& bytes) {
  std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Files are copied in kSetNames order. A missing source file makes copy_file throw
// filesystem_error, because this overload takes no error_code.
void CopySet(const std::string& fromDir, const std::string& fromExt, const std::string& toDir,
             const std::string& toExt) {
  for (const char* name : kSetNames)
    std::filesystem::copy_file(fromDir + "/" + name + "." + fromExt, toDir + "/" + name + "." + toExt,
                               std::filesystem::copy_options::overwrite_existing);
}

// Each embedded single quote becomes '\'' (close the quote, an escaped quote, reopen), so it's
// comes out as 'it'\''s'.
std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

RunResult RunShell(const std::string& cmd) {
  RunResult r;
  // The braces group the whole command, so 2>&1 sends the standard error of every part into the
  // same pipe as standard output.
  std::FILE* p = popen(("{ " + cmd + "; } 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

RunResult RunProgram(const std::string& program, const std::string& cwd, const std::string& keys,
                     const std::vector<std::string>& args,
                     const std::vector<std::pair<std::string, std::string>>& env) {
  // The key file, screen log and both output files sit in a scratch directory that is removed when
  // this call returns, after all four have been read.
  TempDir scratch;
  std::string keyFile = scratch.File("keys"), log = scratch.File("screens");
  std::string outFile = scratch.File("out"), errFile = scratch.File("err");
  // Every run opens with the logo and the title screen, a key each.
  WriteFile(keyFile, program == "tallimer" ? kPastTitles + keys : keys);
  std::string cmd = "cd " + ShellQuote(cwd) + " && env TALLIMER_KEYS=" + ShellQuote(keyFile) +
                    " TALLIMER_SCREEN=" + ShellQuote(log);
  // Only the values are shell-quoted, so each name in env must already be a plain shell word.
  for (const auto& [k, v] : env) cmd += " " + k + "=" + ShellQuote(v);
  cmd += " " + ShellQuote(std::string(TALLIMER_BINARY_DIR) + "/" + program);
  for (const std::string& a : args) cmd += " " + ShellQuote(a);
  // Standard input comes from /dev/null, so a program that reads the terminal instead of the key
  // script gets end of file rather than hanging.
  cmd += " </dev/null >" + ShellQuote(outFile) + " 2>" + ShellQuote(errFile);
  RunResult r;
  int raw = std::system(cmd.c_str());
  // The raw status is decoded as in RunShell: a run killed by a signal reports -1.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = ReadFile(outFile);
  r.err = ReadFile(errFile);
  r.screens = ReadFile(log);
  return r;
}

std::vector<std::string> LastScreen(const std::string& log) {
  std::vector<std::string> rows;
  // Only the last dump counts. The 11 skipped characters are the marker "--- screen\n", and fewer
  // than 25 rows come back when the log ends early.
  size_t at = log.rfind("--- screen\n");
  if (at == std::string::npos) return rows;
  std::istringstream in(log.substr(at + 11));
  std::string line;
  while (rows.size() < 25 && std::getline(in, line)) rows.push_back(line);
  return rows;
}

}  // namespace testing_support
