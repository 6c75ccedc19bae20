// The writing operations the benchmarks time and count on the maximum data
// set, typed on the real screens as a user would, what each must move at the
// least, and a check that it did its work.
#pragma once
#include <string>

#include "support/max_data_set.h"
#include "support/workspace.h"

namespace bench_support {

enum class Operation {
  BuyFirst,  // a new security that sorts first: every holding moves up one record
  SellFifo,  // the whole balance of the 400-lot holding, first in, first out
  Split,     // 2 for 1 of the symbol held in every portfolio
};

// The maximum data set in a workspace of its own, saved for restoring;
// made on the first call.
struct OperationSet {
  Workspace workspace{"tallimer-bench-ops"};
  MaxDataSet set;
};
OperationSet& MaxOperationSet();

// Queues the keys of one run on a fresh headless screen.
void QueueOperation(Operation op);
// One run as the security update menu makes it: the session files open, the
// operation between BeginOperation and EndOperation, the files closed. false
// when the keys did not fit the screens.
bool RunOperation(Operation op);

// Data-file bytes the operation cannot do without: every record it has to
// look at read once, every record it changes or adds written once.
struct Transfer {
  long read = 0;
  long written = 0;
};
Transfer MustMove(Operation op, const MaxDataSet& set);

// What is wrong with the data set in hostDir after one run from the saved
// set; "" when the operation did its work and the set is sound.
std::string CheckOutcome(Operation op, const MaxDataSet& set, const std::string& hostDir);

}  // namespace bench_support
