// Episodes: one visit from the main menu to a part of the program and back,
// typed as the screens ask, with the book following the changes.
#pragma once
#include "fuzz/typing.h"

namespace fuzz {

// One episode, chosen at random; the main menu is in front before and after.
void Episode(Typist& t);
// One to three choices of the file maintenance menu, which is in front, and
// the way out of it.
void MaintenanceChoices(Typist& t);

}  // namespace fuzz
