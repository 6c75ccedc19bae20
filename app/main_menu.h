// The main menu: nine items, each running one subsystem to completion.
#pragma once

namespace app {

// Loops until "RETURN TO DOS" is chosen.
void MainMenu();

}  // namespace app
