// The items are put in order in memory first (a stable sort on the key as
// it is stored), so every insertion into the file lands at its end: the file
// comes out as inserting them in collection order would leave it, without
// shifting records on disk for every item of a large list.
#include "reports/work_list.h"

#include <algorithm>

#include "store/real6.h"
#include "store/record_io.h"
#include "ui/report_setup.h"

namespace reports {

void WriteWorkList(platform::RecordFile& work, std::vector<WorkItem>& items, int& count) {
  for (WorkItem& i : items) i.key = store::RoundToReal6(i.key);
  std::stable_sort(items.begin(), items.end(), [](const WorkItem& a, const WorkItem& b) { return a.key < b.key; });
  ui::OpenWorkFile(work);
  count = 0;
  for (const WorkItem& i : items) ui::InsertWorkRecord(work, i.key, i.recNo, i.kind, count, i.name, i.portfolio);
  platform::Seek(work, 0);
}

void ReadWork(platform::RecordFile& work, store::WorkRecord& w) { store::ReadNext(work, w); }

void DropWorkList(platform::RecordFile& work) { ui::DropWorkFile(work); }

}  // namespace reports
