// Today's date from the host's clock, as DOS gives it. Runs that must not
// depend on the day (tests, key scripts) fix it with TALLIMER_TODAY=MM/DD/YY.
#pragma once

namespace platform {

// month 1..12, day 1..31, year the last two digits of the year (0..99).
void Today(int& month, int& day, int& year2);

}  // namespace platform
