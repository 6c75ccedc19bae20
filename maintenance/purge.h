// What the purge's screens share: the eight files of the rebuild, the counts
// of records written, and the delete report's printer and line count.
#pragma once
#include "platform/files.h"
#include "platform/printer.h"
#include "store/record_block.h"
#include "store/records.h"

namespace maintenance {

struct PurgeState {
  platform::RecordFile portmasBak, pursaleBak, stkhisBak, stkincBak;  // the sources, just backed up
  platform::RecordFile portmas, pursale, stkhis, stkinc;              // the data files, rebuilt
  // The backups' records, each file read once.
  store::RecordBlock<store::SecurityRecord> portmasRecords;
  store::RecordBlock<store::LotRecord> pursaleRecords;
  store::RecordBlock<store::HistoryRecord> stkhisRecords;
  store::RecordBlock<store::IncomeRecord> stkincRecords;
  // What goes to the rebuilt files, written a block at a time.
  store::RecordRun<store::SecurityRecord> portmasOut;
  store::RecordRun<store::LotRecord> pursaleOut;
  store::RecordRun<store::HistoryRecord> stkhisOut;
  store::RecordRun<store::IncomeRecord> stkincOut;
  int securities = 0;       // holdings written to "portmas.dat" after its header
  int lots = 0;             // lots and sales written to "pursale.dat"
  int histories = 0;        // histories written to "stkhis.dat"
  int incomes = 0;          // income records written to "stkinc.dat"
  int retainedInGroup = 0;  // holdings of the current symbol kept so far
  int printedLines = 0;     // lines on the delete report's page (56 to a page)
  platform::TextStream printer;  // "lpt1", opened when the first report is asked for
  bool printerOpen = false;
};

// Copies the holding h with its lots, sales, income and (once per symbol)
// history, renumbered to follow what is written already. False when a chain
// in the backups is damaged (the user has been told; the purge ends).
bool RetainHolding(store::SecurityRecord& h, PurgeState& p);
// Asks whether to print what goes with h, and prints it. False on a damaged
// chain, as RetainHolding.
bool PrintDeleteReport(const store::SecurityRecord& h, PurgeState& p);

}  // namespace maintenance
