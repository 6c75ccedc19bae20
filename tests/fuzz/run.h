// One run of a case: a fresh data set in a temporary directory, the real
// program typing the case's keys there, and the verdict on its exit status,
// standard error and the data set the checker finds afterwards.
#pragma once
#include <string>
#include <vector>

#include "fuzz/generator.h"

namespace fuzz {

struct Outcome {
  int status = -1;
  std::string err;                      // standard error
  std::vector<std::string> lastScreen;  // 25 rows, the last screen not blank
  std::vector<std::string> faults;      // the checker's, after the run
  unsigned reached = 0;                 // bit i: landmark i was on a screen seen
  std::string failure;                  // empty when the run is sound
  std::string kind;                     // the failure's class, for minimising
};

// Screens the runs aim at, as texts they show.
struct Landmark {
  const char* name;
  const char* text;
};
const std::vector<Landmark>& Landmarks();

// Writes the case's starting data set into hostDir (which must exist).
void MakeDataSet(const Case& c, const std::string& hostDir);

// Runs the case; with markEvery > 0 the screen is looked at every markEvery
// keys to see which landmarks were reached.
Outcome RunCase(const Case& c, int markEvery = 0);

}  // namespace fuzz
