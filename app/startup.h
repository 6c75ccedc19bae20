// Start-up: the platform, the colour schemes, the data set, then the main menu.
#pragma once

namespace app {

// Runs the program; returns the exit code of a normal end.
int Run(int argc, char** argv);

}  // namespace app
