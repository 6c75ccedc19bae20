// DOS paths on the host: drive C: is the host's root, drives A, B, D, E and F
// are the directories named by TALLIMER_DRIVE_A and so on. Names that exist
// only in another letter case are found.
#pragma once
#include <string>

namespace platform {

// The host path for a DOS name; "" when its drive does not exist. A bare or
// drive-relative name is taken from the current directory.
std::string HostPath(const std::string& dosName);
// The DOS form of a host path (absolute or relative to the current directory).
std::string DosFromHost(const std::string& hostPath);
// A command-line argument written the host's way (an absolute path, or a name
// of an existing directory) in its DOS form; other arguments unchanged.
std::string ArgumentToDos(const std::string& arg);

}  // namespace platform
