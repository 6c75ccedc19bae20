// Names the accounting tools accept, made from the stored ones. The same
// data set gives the same names on every run; the rules are written at the
// top of every journal (NamingRules).
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/export/data_set.h"

namespace exporter {

struct Names {
  std::map<int, std::string> portfolio;          // portfolio number -> account component
  std::map<std::string, std::string> commodity;  // stored symbol (padded) -> commodity
  std::map<int, std::string> asset;              // "assets.dat" record -> full account name
};

// Every portfolio of the directory, every symbol of the chosen holdings and
// histories, every asset entry of the chosen portfolios.
Names MakeNames(const DataSet& set);

// The rules above as comment text, one line each.
std::vector<std::string> NamingRules();

// Stored text as UTF-8 (every byte as its code page 437 glyph), trailing
// blanks dropped.
std::string Utf8(const std::string& cp437);

}  // namespace exporter
