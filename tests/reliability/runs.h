// Key runs and file sets shared by the reliability tests that run the program.
#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "holdings/keys.h"
#include "support/support.h"

namespace reliability_test {

inline std::string Item(int n) { return holdings_test::Downs(n - 1) + "<Enter>"; }
inline const std::string kReturnToDos = Item(9);
// A portfolio "Growth" made from the main menu, and back to it.
inline const std::string kNewPortfolio = Item(1) + Item(1) + "Growth<Enter>y" + Item(3);

// The seven files of a set with extension ext ("dat" or "bak") under dir, by
// name; "<missing>" for one that is not there.
inline std::map<std::string, std::string> SetOf(const std::string& dir, const std::string& ext) {
  std::map<std::string, std::string> f;
  for (const char* name : testing_support::kSetNames) {
    std::string path = dir + "/" + name + "." + ext;
    f[name] = std::filesystem::exists(path) ? testing_support::ReadFile(path) : "<missing>";
  }
  return f;
}

// Every file of from copied into to.
inline void CopyDir(const std::string& from, const std::string& to) {
  for (const auto& e : std::filesystem::directory_iterator(from))
    std::filesystem::copy_file(e.path(), to + "/" + e.path().filename().string(),
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace reliability_test
