// Shared test helpers: temporary directories, the headless screen, and
// running the real binaries with a key script.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// A fresh directory under the system's temporary folder, removed at the end.
struct TempDir {
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string path;                       // host path, no trailing slash
  std::string File(const std::string& name) const { return path + "/" + name; }
  std::string Dos() const;                // the DOS form, ending in a backslash
};

// Points the program's file-name table at dosPath (ending in a backslash).
void UseDatabasePath(const std::string& dosPath);

// Starts the headless front end afresh and queues a key script.
void StartScreen(const std::string& keys = "");
// Text of row y (1..25) of the virtual screen, 80 characters.
std::string Row(int y);
// Text at (x, y), len characters.
std::string TextAt(int x, int y, int len);

std::string ReadFile(const std::string& hostPath);
void WriteFile(const std::string& hostPath, const std::string& bytes);

// The seven data files' bare names, in the order the program copies them.
inline const char* const kSetNames[] = {"portdir", "portmas", "pursale", "stkhis", "stkinc", "assets", "index"};
// Copies the seven files of extension fromExt in fromDir to extension toExt
// in toDir, over any already there.
void CopySet(const std::string& fromDir, const std::string& fromExt, const std::string& toDir,
             const std::string& toExt);

struct RunResult {
  int status = -1;      // exit status
  std::string out;      // standard output
  std::string err;      // standard error
  std::string screens;  // the screen log
};

// The keys that pass the logo and the title screen at the start of a run.
inline const std::string kPastTitles = "<Space><Space>";

// s as one word for the shell, in single quotes.
std::string ShellQuote(const std::string& s);
// Runs cmd with sh; status is its exit status (-1 when it did not exit), out
// its standard output and standard error together.
RunResult RunShell(const std::string& cmd);

// Runs tallimer (or a companion, e.g. "tallimer-dump") from the build tree in
// directory cwd with the key script keys (headless), after kPastTitles; args
// follow the program.
RunResult RunProgram(const std::string& program, const std::string& cwd, const std::string& keys,
                     const std::vector<std::string>& args = {},
                     const std::vector<std::pair<std::string, std::string>>& env = {});

// The last dump ("--- screen" block) of a screen log, as 25 lines.
std::vector<std::string> LastScreen(const std::string& log);

}  // namespace testing_support
