// Typed record access over the platform's record files: each call moves one
// record through a fixed-size byte buffer and its codec. I/O errors end the
// program as every unchecked file operation does; a value that cannot be
// stored as a 6-byte real ends it through RangeFail before anything is written.
#pragma once
#include <cstdio>
#include <cstdlib>

#include "platform/command_line.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "store/real6.h"
#include "store/records.h"

namespace store {

// A file opened with another record size than the type read or written is a
// programming error; the buffer would not fit the transfer.
[[noreturn]] inline void RecordSizeFail(const platform::RecordFile& f, int expected) {
  platform::Shutdown();
  std::fprintf(stderr, "%s: %s opened with %d-byte records, used with %d-byte records\n",
               platform::cli::CommandName, f.name.c_str(), f.recSize, expected);
  std::abort();
}

template <class R> void CheckRecordSize(const platform::RecordFile& f) {
  static_assert(RecordSize<R> > 0, "not a record type");
  if (f.recSize != RecordSize<R>) RecordSizeFail(f, RecordSize<R>);
}

// Reads the record at the current position, then advances.
template <class R> void ReadNext(platform::RecordFile& f, R& r) {
  CheckRecordSize<R>(f);
  RecordBytes<R> bytes;
  platform::Read(f, bytes.data());
  DecodeRecord(bytes, r);
}

template <class R> void ReadRecord(platform::RecordFile& f, long recNo, R& r) {
  CheckRecordSize<R>(f);
  platform::Seek(f, recNo);
  ReadNext(f, r);
}

// Writes at the current position, then advances.
template <class R> void WriteNext(platform::RecordFile& f, const R& r) {
  CheckRecordSize<R>(f);
  RecordBytes<R> bytes;
  if (!EncodeRecord(r, bytes)) RangeFail(f.name);
  platform::Write(f, bytes.data());
}

// Record numbers and header counts are 16-bit, so a file holds at most the
// records 0 to 32767. Every append asks first whether its records fit.
constexpr long MaxRecords = 32768;
inline bool RoomFor(platform::RecordFile& f, long adding) { return platform::FileSize(f) + adding <= MaxRecords; }

// The count in record 0 of an open headed file; false when it is not the
// number of records after the header (a damaged file: appending at count + 1
// would overwrite a record or leave a gap).
template <class R> bool ReadHeaderCount(platform::RecordFile& f, int& count) {
  R header;
  if (platform::FileSize(f) < 1) return false;
  ReadRecord(f, 0, header);
  count = HeaderCount(header);
  return count == platform::FileSize(f) - 1;
}

template <class R> void WriteRecord(platform::RecordFile& f, long recNo, const R& r) {
  CheckRecordSize<R>(f);
  RecordBytes<R> bytes;
  if (!EncodeRecord(r, bytes)) RangeFail(f.name);
  platform::Seek(f, recNo);
  platform::Write(f, bytes.data());
}

}  // namespace store
