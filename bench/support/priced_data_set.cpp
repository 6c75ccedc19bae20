// The maximum data set with prices and payments for every holding.
#include "support/priced_data_set.h"

#include <map>
#include <vector>

#include "store/records.h"
#include "support/record_files.h"

namespace bench_support {

// Index 0 of each vector is the file's header, so holdings start at 1. Each untracked symbol gets
// one new history, shared through historyOf by all its holdings. That history copies an existing
// one picked by i: with 10 histories, i = 23 copies record 1 + 23 % 10 = 4.
int WritePricedDataSet(const std::string& dir, MaxDataSet* set) {
  MaxDataSet written = WriteMaxDataSet(dir);
  if (set) *set = written;
  auto portmas = ReadRecordFile<store::SecurityRecord>(dir + "/portmas.dat");
  auto stkhis = ReadRecordFile<store::HistoryRecord>(dir + "/stkhis.dat");
  auto stkinc = ReadRecordFile<store::IncomeRecord>(dir + "/stkinc.dat");
  std::map<std::string, int16_t> historyOf;
  for (size_t i = 1; i < portmas.size(); ++i) {
    store::SecurityRecord& h = portmas[i];
    if (h.historyRec == 0) {
      auto at = historyOf.find(h.symbol);
      if (at == historyOf.end()) {
        store::HistoryRecord copy = stkhis[1 + i % (stkhis.size() - 1)];
        copy.symbol = h.symbol;
        stkhis.push_back(copy);
        at = historyOf.emplace(h.symbol, static_cast<int16_t>(stkhis.size() - 1)).first;
      }
      h.historyRec = at->second;
    }
    int n = static_cast<int>(i);
    // The new payment links to the old head of the chain, and firstIncome then points at it, so it
    // is prepended. Its month runs 1..12, day 1..28, two-digit year (85 + n % 20) % 100, and
    // amount 10..509.
    stkinc.push_back({h.symbol, static_cast<int16_t>(1 + n % 12), static_cast<int16_t>(1 + n % 28),
                      static_cast<int16_t>((85 + n % 20) % 100), 10.0 + n % 500, h.firstIncome});
    h.firstIncome = static_cast<int16_t>(stkinc.size() - 1);
  }
  // The headers must count the appended records too, or they would not be reached through the
  // header count.
  store::SetHeaderCount(stkhis[0], static_cast<int>(stkhis.size() - 1));
  store::SetHeaderCount(stkinc[0], static_cast<int>(stkinc.size() - 1));
  WriteRecordFile(dir + "/portmas.dat", portmas);
  WriteRecordFile(dir + "/stkhis.dat", stkhis);
  WriteRecordFile(dir + "/stkinc.dat", stkinc);
  // This counts every income record, including those WriteMaxDataSet wrote, not just the added
  // ones.
  return static_cast<int>(stkinc.size() - 1);
}

}  // namespace bench_support
