// The data set as CSV, one file per record kind, each with a header row:
// portfolios, holdings, lots, sales, dividends, assets, prices, indexes.
#pragma once
#include <string>

#include "tools/export/data_set.h"
#include "tools/export/names.h"

namespace exporter {

// Writes the files into the host directory dir (made when missing); false
// with a line in problem when one cannot be written.
bool WriteCsvFiles(const DataSet& set, const Names& names, const std::string& dir, std::string& problem);

}  // namespace exporter
