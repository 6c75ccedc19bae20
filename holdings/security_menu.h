// The security update menu: buying, selling, dividend rates and splits.
#pragma once

namespace holdings {

// Keeps "portmas.dat" and "pursale.dat" open while it runs; loops until
// "RETURN TO MAIN MENU".
void SecurityUpdateMenu();

}  // namespace holdings
