// Damaged starting sets: a fault the check finds in whole files with the
// right counts, put into the data files (or their backups) of a generated set.
#pragma once
#include <string>

namespace fuzz {

constexpr int kDamageKinds = 4;

// Copies the seven data files under hostDir to their ".bak" copies.
void CopyToBackups(const std::string& hostDir);
// Puts fault kind (1 to kDamageKinds) into the files with extension ext
// ("dat" or "bak") under hostDir: a looped lot chain, a holding held twice in
// its portfolio, a month 13, a week 60. A set too small for the kind gets the loop.
void Damage(const std::string& hostDir, const std::string& ext, int kind);

}  // namespace fuzz
