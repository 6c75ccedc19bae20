// Whole record files for the benchmarks' data sets: written from records and
// read back into them. A file that cannot be written or read ends the
// benchmark, which would otherwise measure nothing.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "store/records.h"

namespace bench_support {

template <class R> void WriteRecordFile(const std::string& path, const std::vector<R>& records) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  store::RecordBytes<R> bytes;
  for (const R& r : records) {
    if (!store::EncodeRecord(r, bytes)) std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
  }
  if (std::fclose(f) != 0) std::abort();
}

template <class R> std::vector<R> ReadRecordFile(const std::string& path) {
  std::vector<R> out;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) std::abort();
  store::RecordBytes<R> bytes;
  while (std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size()) {
    R r;
    store::DecodeRecord(bytes, r);
    out.push_back(r);
  }
  std::fclose(f);
  return out;
}

}  // namespace bench_support
