// The sort area of the reports: what a report collects goes into a fresh
// "work.dat" in ascending key order, equal keys in the order collected, and
// is read back from the copy kept in memory.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"
#include "store/records.h"

namespace reports {

// One item to list, with the fields of its work record.
struct WorkItem {
  double key = 0;      // sort key
  int recNo = 0;       // record of the item in its data file, or a sequence number
  int kind = 0;        // the report's own code
  std::string name;    // the security's name
  int portfolio = 0;   // the holding's portfolio, 0 where there is none
};

// The work records of one report.
struct WorkList {
  platform::RecordFile file;      // "work.dat", written in one transfer
  std::vector<uint8_t> records;   // the same records as stored, in order
  long next = 0;                  // the record ReadWork gives next
};

// Makes a fresh work file with the items in order; count = the records written.
void WriteWorkList(WorkList& work, std::vector<WorkItem>& items, int& count);
// Reads the next work record.
void ReadWork(WorkList& work, store::WorkRecord& w);
// Back to the first record.
void RewindWork(WorkList& work);
// Closes the work file when open; nothing of it stays behind.
void DropWorkList(WorkList& work);

}  // namespace reports
