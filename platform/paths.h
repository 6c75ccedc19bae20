// DOS paths on the host: drive C: is the host's root, drives A, B, D, E and F
// are the directories named by TALLIMER_DRIVE_A and so on. DOS names are code
// page 437 bytes, host names UTF-8; names that exist only in another letter
// case are found.
#pragma once
#include <string>

namespace platform {

// The host path for a DOS name; "" when its drive does not exist. A bare or
// drive-relative name is taken from the current directory.
std::string HostPath(const std::string& dosName);
// The DOS form of a host path (absolute or relative to the current
// directory). Bytes that are not UTF-8 are taken as code page 437 already (a
// path typed at the path prompt); "" when a name has a character code page
// 437 cannot show.
std::string DosFromHost(const std::string& hostPath);
// True when every name in hostPath is UTF-8 that code page 437 can show, so
// its DOS form leads back to it.
bool HostNameFits(const std::string& hostPath);
// A command-line argument in DOS form: a drive letter alone or a name with a
// drive and colon stays as it is; anything else names a directory (existing
// or not, relative or absolute) and becomes its absolute DOS form ending in a
// backslash. "" when code page 437 cannot show the name.
std::string ArgumentToDos(const std::string& arg);
// The data directory a companion command's argument names (the current
// directory without one), ending in "\" as a file name can follow, or in
// ":" for a lone drive letter; "" when it cannot be named.
std::string DatabaseDirArgument(const char* arg);
// The current directory in DOS form (C:\home\ann, C:\ for the root); "" when
// it cannot be read (deleted) or its name does not fit code page 437.
std::string CurrentDirectoryDos();
// Creates the directory and any missing parents: 0 when it exists afterwards,
// otherwise 3 (path not found) or 5 (access denied).
int MkDirs(const std::string& dosName);

}  // namespace platform
