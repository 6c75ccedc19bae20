// Report set-up: the period, screen or printer, the key wait between pages,
// and the sorted scratch file "work.dat".
#pragma once
#include <string>

#include "platform/files.h"

namespace ui {

constexpr const char* WorkFileName = "work.dat";  // in the current directory

void WaitForKey();
void ChooseDestination(bool& toPrinter);  // the printer is the default
// ok false when the user left with "\".
void ChoosePeriod(int& beginMonth, int& beginDay, int& beginYear, int& endMonth, int& endDay,
                  int& endYear, double& beginKey, double& endKey, bool& toPrinter, bool& ok,
                  const std::string& title);
// Inserts one record into the open, freshly emptied work file, keeping keys
// ascending and equal keys in insertion order; adds 1 to count.
void InsertWorkRecord(platform::RecordFile& work, double key, int recNo, int kind, int& count,
                      const std::string& name, int portfolio);

}  // namespace ui
