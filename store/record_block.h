// A record file read whole into memory in one transfer, for the readers that
// follow links about a file: each record is decoded when it is asked for.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "store/record_io.h"

namespace store {

template <class R> struct RecordBlock {
  std::vector<uint8_t> bytes;  // records 0 to count - 1 as stored
  long count = 0;              // whole records read
};

// Every record of the open file f.
template <class R> void LoadRecords(platform::RecordFile& f, RecordBlock<R>& b) {
  CheckRecordSize<R>(f);
  b.count = platform::FileSize(f);
  b.bytes.resize(static_cast<size_t>(b.count) * RecordSize<R>);
  platform::Seek(f, 0);
  if (b.count > 0) platform::ReadRecords(f, b.count, b.bytes.data());
}

// Record recNo, which the caller has checked is below count.
template <class R> void RecordAt(const RecordBlock<R>& b, long recNo, R& r) {
  RecordBytes<R> one;
  std::memcpy(one.data(), b.bytes.data() + static_cast<size_t>(recNo) * RecordSize<R>, RecordSize<R>);
  DecodeRecord(one, r);
}

}  // namespace store
