// The sort area of the reports: what a report collects goes into a fresh
// "work.dat" in ascending key order, equal keys in the order collected.
#pragma once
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

// Makes a fresh work file with the items in order and leaves it open at
// its start; count = the records written.
void WriteWorkList(platform::RecordFile& work, std::vector<WorkItem>& items, int& count);
// Reads the next work record.
void ReadWork(platform::RecordFile& work, store::WorkRecord& w);
// Closes the work file when open; nothing of it stays behind.
void DropWorkList(platform::RecordFile& work);

}  // namespace reports
