// The items are put in order in memory (a stable sort on the key as it is
// stored) and encoded once: the file gets them in one transfer, and the
// report reads them back from memory, as stored, without a read per record.
#include "reports/work_list.h"

#include <algorithm>
#include <cstring>

#include "store/real6.h"
#include "store/record_io.h"
#include "ui/report_setup.h"

namespace reports {

namespace {
constexpr long kRecordBytes = store::RecordSize<store::WorkRecord>;
}  // namespace

void WriteWorkList(WorkList& work, std::vector<WorkItem>& items, int& count) {
  for (WorkItem& i : items) i.key = store::RoundToReal6(i.key);
  std::stable_sort(items.begin(), items.end(), [](const WorkItem& a, const WorkItem& b) { return a.key < b.key; });
  ui::OpenWorkFile(work.file);
  work.records.resize(items.size() * kRecordBytes);
  store::RecordBytes<store::WorkRecord> bytes;
  store::WorkRecord w;
  for (size_t k = 0; k < items.size(); ++k) {
    const WorkItem& i = items[k];
    w.key = i.key;
    w.recNo = static_cast<int16_t>(i.recNo);
    w.kind = static_cast<int16_t>(i.kind);
    w.name = i.name;
    w.portfolio = static_cast<uint8_t>(i.portfolio);
    if (!store::EncodeRecord(w, bytes)) store::RangeFail(work.file.name);  // before anything is written
    std::memcpy(work.records.data() + k * kRecordBytes, bytes.data(), kRecordBytes);
  }
  count = static_cast<int>(items.size());
  if (count > 0) platform::WriteRecords(work.file, count, work.records.data());
  RewindWork(work);
}

void ReadWork(WorkList& work, store::WorkRecord& w) {
  if ((work.next + 1) * kRecordBytes > static_cast<long>(work.records.size()))
    platform::IoFail(platform::ioerr::ReadPastEnd, ui::WorkFileName);
  store::RecordBytes<store::WorkRecord> bytes;
  std::memcpy(bytes.data(), work.records.data() + work.next * kRecordBytes, kRecordBytes);
  store::DecodeRecord(bytes, w);
  ++work.next;
}

void RewindWork(WorkList& work) { work.next = 0; }

void DropWorkList(WorkList& work) {
  ui::DropWorkFile(work.file);
  work.records.clear();
  work.next = 0;
}

}  // namespace reports
