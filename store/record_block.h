// A record file read whole into memory in one transfer, for the readers that
// follow links about a file: each record is decoded when it is asked for.
// And records appended to a file, held and written a block at a time.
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

// Records bound for the end of a file, encoded and held until a block is full.
template <class R> struct RecordRun {
  std::vector<uint8_t> bytes;  // whole records, in order
};

constexpr size_t RecordRunBytes = 256 * 1024;  // the size of one transfer

// Writes what run holds at f's current position, in one transfer.
template <class R> void FlushRecords(platform::RecordFile& f, RecordRun<R>& run) {
  long n = static_cast<long>(run.bytes.size() / RecordSize<R>);
  if (n > 0) platform::WriteRecords(f, n, run.bytes.data());
  run.bytes.clear();
}

// As WriteNext, through run: a value a record cannot hold ends the program
// before anything more is written.
template <class R> void AppendRecord(platform::RecordFile& f, RecordRun<R>& run, const R& r) {
  CheckRecordSize<R>(f);
  RecordBytes<R> one;
  if (!EncodeRecord(r, one)) RangeFail(f.name);
  run.bytes.insert(run.bytes.end(), one.begin(), one.end());
  if (run.bytes.size() >= RecordRunBytes) FlushRecords(f, run);
}

}  // namespace store
