// The security transaction summary's own parts: what it keeps while it
// prints, and the blocks it prints for a purchase, a sale and the summary.
#pragma once
#include <string>

#include "platform/files.h"
#include "platform/printer.h"
#include "reports/reports.h"
#include "reports/work_list.h"
#include "store/record_block.h"
#include "store/records.h"

namespace reports {

// The open files, the stream and the running totals of one summary.
struct TransactionRun {
  platform::RecordFile portmas;  // "portmas.dat"
  platform::RecordFile pursale;  // "pursale.dat": lots and sales
  store::RecordBlock<store::LotRecord> lots;  // pursale.dat's records, read once
  WorkList work;                 // "work.dat": the transactions in date order
  platform::TextStream out;      // the report stream
  bool toPrinter = true;         // printer or screen
  int pageLength = 0;            // lines on a page of the stream
  int lines = 0;                 // lines counted on this page
  int longTermMonths = 0;        // months from which a gain is long term; 0 = not classed
  std::string title;             // the title line of every page
  std::string heading;           // the heading line of every page
  double cashInvested = 0;       // total cost of the purchases listed
  double cashReceived = 0;       // net proceeds of the sales listed
  double netGain = 0;            // gains when not classed
  double longTermGain = 0;       // gains held at least the long-term period
  double shortTermGain = 0;      // gains held for less
};

// Months from the purchase to the sale, a month less when the sale's day is
// before the purchase's; years by the 00 to 32 window.
int MonthsHeld(int boughtMonth, int boughtDay, int boughtYear, int soldMonth, int soldDay, int soldYear);

void PrintPurchase(TransactionRun& r, const store::WorkRecord& w, const store::LotRecord& lot);
// False when the sale's purchase lot is not in the file (the user was told).
bool PrintSale(TransactionRun& r, const store::WorkRecord& w, const store::LotRecord& sale);
void PrintSummary(TransactionRun& r);

}  // namespace reports
