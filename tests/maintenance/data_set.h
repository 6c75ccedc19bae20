// Test data sets: seven files of whole records with distinct bytes, written
// straight to disk, and snapshots of a directory to compare byte for byte.
#pragma once
#include <map>
#include <string>

#include "support/support.h"

namespace maintenance_test {

// Points the program at d: the database path and the fourteen names.
void UseDirectory(const testing_support::TempDir& d);
// The same through drive D: mapped to d, so the path on the screens is short: "D:\".
void UseDriveD(const testing_support::TempDir& d);

// Writes the seven files with extension ext ("dat" or "bak") under d, sound
// and whole. Portfolio 1 is named name; the directory record carries filler
// bytes past its names, and "pursale.dat" a few records of bytes that vary
// with name (no holdings, so nothing links to them), with its header count.
void WriteSet(const testing_support::TempDir& d, const std::string& ext, const std::string& name);

// Every file of d by name, with its bytes.
std::map<std::string, std::string> Snapshot(const testing_support::TempDir& d);

// The files of d whose names end in ext, under their bare names without it
// ("portdir"), so a data set and a backup set compare directly.
std::map<std::string, std::string> SetOf(const testing_support::TempDir& d, const std::string& ext);

}  // namespace maintenance_test
