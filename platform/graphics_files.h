// Finding the data files that come with the program (fonts, the logo): the
// current directory first, then the program's data directory: beside the
// binary in the build tree, or the install prefix's share/tallimer/.
#pragma once
#include <string>
#include <vector>

namespace platform {

// The host path of the data file, found in any letter case; "" when no
// place has it (the caller ends through IoFail with ioerr::FileNotFound).
std::string FindDataFile(const std::string& name);
// The whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& hostPath, std::vector<char>& bytes);

}  // namespace platform
