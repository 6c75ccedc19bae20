// The sorted scratch file "work.dat": each insertion keeps the records in
// ascending key order on disk, equal keys in the order they came. The file
// is sorted before every call, so the records with greater keys are its
// tail; they are found from the end and moved up one place a block at a
// time, which keeps the mostly ascending lists close to free.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "store/real6.h"
#include "store/record_io.h"
#include "ui/report_setup.h"

namespace ui {
namespace {

constexpr long kRecordBytes = store::RecordSize<store::WorkRecord>;
constexpr long kFirstBlock = 1;   // records read back on the first step: most keys come last
constexpr long kLargestBlock = 2048;

// The key as stored: the record's first field, a 6-byte real at offset 0.
double KeyAt(const std::vector<uint8_t>& block, long i) {
  return store::DecodeReal6(block.data() + i * kRecordBytes);
}

// n whole records from the current position, in one transfer.
void ReadRun(platform::RecordFile& f, long n, uint8_t* out) { platform::ReadRecords(f, n, out); }

void WriteRun(platform::RecordFile& f, long n, const uint8_t* in) { platform::WriteRecords(f, n, in); }

}  // namespace

void OpenWorkFile(platform::RecordFile& work) {
  platform::RewriteNameless(work, WorkFileName, store::RecordSize<store::WorkRecord>);
}

void DropWorkFile(platform::RecordFile& work) {
  if (platform::IsOpen(work)) platform::Close(work);
}

void InsertWorkRecord(platform::RecordFile& work, double key, int recNo, int kind, int& count,
                      const std::string& name, int portfolio) {
  store::CheckRecordSize<store::WorkRecord>(work);
  store::WorkRecord w;
  w.key = key;
  w.recNo = static_cast<int16_t>(recNo);
  w.kind = static_cast<int16_t>(kind);
  w.name = name;
  w.portfolio = static_cast<uint8_t>(portfolio);
  store::RecordBytes<store::WorkRecord> bytes;
  if (!store::EncodeRecord(w, bytes)) store::RangeFail(work.name);  // before anything moves
  if (count == 0) {
    platform::Write(work, bytes.data());  // at the current position of the fresh file
    count = 1;
    return;
  }
  // Compared as stored, so that a key equal to one on file counts as equal.
  double newKey = store::DecodeReal6(bytes.data());
  std::vector<uint8_t> block;
  long blockSize = kFirstBlock;
  long end = count;  // the records from end on are greater and have moved up already
  long insertAt = 0;
  for (;;) {
    long start = std::max(0L, end - blockSize);
    long n = end - start;
    block.resize(n * kRecordBytes);
    platform::Seek(work, start);
    ReadRun(work, n, block.data());
    // The block is sorted: find its first record with a greater key.
    long low = 0, high = n;
    while (low < high) {
      long mid = (low + high) / 2;
      if (KeyAt(block, mid) > newKey)
        high = mid;
      else
        low = mid + 1;
    }
    if (low < n) {
      platform::Seek(work, start + low + 1);
      WriteRun(work, n - low, block.data() + low * kRecordBytes);
    }
    if (low > 0 || start == 0) {
      insertAt = start + low;
      break;
    }
    end = start;
    blockSize = std::min(blockSize * 2, kLargestBlock);
  }
  platform::Seek(work, insertAt);
  platform::Write(work, bytes.data());
  ++count;
}

}  // namespace ui
