// Test data sets for every test program: a freshly initialised set, a large
// generated one with every chain kind in it, whole-file record reading and
// writing, and pointing the program's file set at a directory.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "store/records.h"

namespace holdings_test {

// Reads every whole record of a host file (empty when it is missing).
template <class R> std::vector<R> ReadAll(const std::string& hostPath) {
  std::vector<R> out;
  std::FILE* f = std::fopen(hostPath.c_str(), "rb");
  if (!f) return out;
  store::RecordBytes<R> bytes;
  while (std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size()) {
    R r;
    store::DecodeRecord(bytes, r);
    out.push_back(r);
  }
  std::fclose(f);
  return out;
}

template <class R> void WriteAll(const std::string& hostPath, const std::vector<R>& records) {
  std::FILE* f = std::fopen(hostPath.c_str(), "wb");
  if (!f) return;
  store::RecordBytes<R> bytes;
  for (const R& r : records) {
    store::EncodeRecord(r, bytes);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
  }
  std::fclose(f);
}

// The seven files as initialise leaves them: "MAIN" and empty headed files.
void WriteFreshSet(const std::string& hostDir);

struct GeneratedSet {
  int portfolios = 0;
  int holdings = 0;
  int lots = 0;
  int sales = 0;
  int histories = 0;
  int incomes = 0;
};

// A sound data set of roughly symbols x 1.7 holdings, each with 1 to 4 lots,
// some lots with sales, some symbols tracked, some holdings with income;
// "pursale.dat" and "stkinc.dat" records stand in shuffled order so that
// every chain jumps about the file. The same seed gives the same files.
GeneratedSet GenerateDataSet(const std::string& hostDir, unsigned seed, int symbols,
                             int portfolios = 6);

// Makes hostDir the program's database: path, file names, directory in memory.
void UseDataSet(const std::string& hostDir);

// Padded forms as the program stores them.
std::string Symbol(const std::string& s);  // to 10
std::string Name(const std::string& s);    // to 20
std::string Folio(const std::string& s);   // to 25

}  // namespace holdings_test
