// Program entry.
#include "app/startup.h"
#include "platform/platform.h"

// Run's status, such as 2 for a refused start, goes to platform::Exit.
int main(int argc, char** argv) { platform::Exit(app::Run(argc, argv)); }
