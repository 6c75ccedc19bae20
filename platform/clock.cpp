// The local date of the host, or the one TALLIMER_TODAY names when it holds a
// date (MM/DD/YY or MM/DD/YYYY); anything else there is ignored.
#include "platform/clock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace platform {
namespace {

bool FromEnvironment(int& month, int& day, int& year2) {
  const char* v = std::getenv("TALLIMER_TODAY");
  if (!v) return false;
  int m = 0, d = 0, y = 0, used = 0;
  if (std::sscanf(v, "%2d/%2d/%4d%n", &m, &d, &y, &used) != 3 || v[used] != 0) return false;
  if (m < 1 || m > 12 || d < 1 || d > 31 || y < 0) return false;
  month = m, day = d, year2 = y % 100;
  return true;
}

}  // namespace

void Today(int& month, int& day, int& year2) {
  if (FromEnvironment(month, day, year2)) return;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  month = local.tm_mon + 1;
  day = local.tm_mday;
  year2 = (local.tm_year + 1900) % 100;
}

}  // namespace platform
