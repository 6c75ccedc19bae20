// Report set-up: the period, screen or printer, the key wait between pages,
// and the sorted scratch file "work.dat".
#pragma once
#include <string>

#include "platform/files.h"

namespace ui {

// The work file's name in messages. The file itself is the program's own,
// in no directory: no file of the user's named so is touched, and a
// read-only current directory does not matter.
constexpr const char* WorkFileName = "work.dat";

// A reporting period as typed: month, day and two-digit year of each end.
struct PeriodDates {
  int beginMonth = 1, beginDay = 1, beginYear = 85;  // first day of the period
  int endMonth = 0, endDay = 0, endYear = 0;         // last day of the period
};

// The period the user last typed in this run (typed false until then): the
// next report offers it as its defaults.
struct TypedPeriodState {
  bool typed = false;
  PeriodDates dates;
};
extern TypedPeriodState TypedPeriod;

void WaitForKey();
void ChooseDestination(bool& toPrinter);  // the printer is the default
// The defaults are the period typed last in this run, else 1/1/85 to today.
// ok false when the user left with "\".
void ChoosePeriod(int& beginMonth, int& beginDay, int& beginYear, int& endMonth, int& endDay,
                  int& endYear, double& beginKey, double& endKey, bool& toPrinter, bool& ok,
                  const std::string& title);
// A fresh, empty work file, open at its start.
void OpenWorkFile(platform::RecordFile& work);
// Closes the work file when open; nothing of it stays behind.
void DropWorkFile(platform::RecordFile& work);
// Inserts one record into the open, freshly emptied work file, keeping keys
// ascending and equal keys in insertion order; adds 1 to count.
void InsertWorkRecord(platform::RecordFile& work, double key, int recNo, int kind, int& count,
                      const std::string& name, int portfolio);

}  // namespace ui
