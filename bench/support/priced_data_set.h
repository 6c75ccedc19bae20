// The maximum data set as the whole-file benchmarks read it: every symbol
// given a year of prices and every holding a dividend payment, so that each
// of the seven files is as full as a user's set gets.
#pragma once
#include <string>

#include "support/max_data_set.h"

namespace bench_support {

// Writes the maximum data set into hostDir, then a history for every
// untracked symbol (a copy of a tracked one's year of prices) and one more
// payment at the head of every holding's income chain. Returns the payments.
int WritePricedDataSet(const std::string& hostDir, MaxDataSet* set = nullptr);

}  // namespace bench_support
