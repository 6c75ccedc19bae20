// The random cases: from one seed, the data set a run starts from and the keys
// it types, mostly what the screens ask for (menu choices, dates, amounts,
// symbols, names, answers) with random keys mixed in.
#pragma once
#include "fuzz/keys.h"

namespace fuzz {

struct Case {
  unsigned seed = 0;
  int symbols = 0;     // 0: a freshly initialised set; else a generated one
  int portfolios = 1;  // of the generated set
  int damage = 0;      // 0: sound; else the fault kind the data files start with (fuzz/damage.h)
  bool damagedBackups = false;  // with damage: the backups beside them have it too
  Keys keys;
};

// The same seed gives the same case.
Case MakeCase(unsigned seed);

}  // namespace fuzz
