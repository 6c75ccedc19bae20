// Recording a dividend payment: one income record appended to "stkinc.dat"
// and linked at the end of the chosen holding's chain, so that a chain lists
// its payments in the order they were entered. The chain is walked before
// anything is written; a damaged one ends the operation with nothing written.
#include <string>

#include "income/income.h"
#include "platform/files.h"
#include "platform/journal.h"
#include "platform/screen.h"
#include "store/bounds.h"
#include "store/file_set.h"
#include "store/record_io.h"
#include "ui/entry.h"
#include "ui/key_press.h"
#include "ui/menu.h"
#include "ui/pickers.h"

namespace income {
namespace {

constexpr const char* kIncomeFile = "stkinc.dat";

// One payment as typed.
struct Payment {
  int month = 0;      // month received, 1 to 12
  int day = 0;        // day received, 1 to 31
  int year = 0;       // two-digit year received
  double amount = 0;  // dollars received
};

void DrawScreen(const std::string& symbol, const std::string& name) {
  ui::SetScheme(3);
  platform::ClrScr();
  platform::WriteAt(22, 1, "Record Dividend Income Received From");
  platform::WriteAt(23, 3, symbol + " " + name);
  platform::WriteAt(19, 25, "Enter Data As Requested or Enter \"\\\" to Exit");
  ui::SetScheme(1);
  platform::WriteAt(15, 10, "Enter Date Received (mm/dd/yy)");
  platform::WriteAt(15, 13, "Enter Amount Received");
}

// Date and amount until confirmed; after a "no" both show what was typed and
// Return keeps it. False when the user left with "\".
bool EnterPayment(Payment& p) {
  for (bool again = false;; again = true) {
    bool ok = false, confirm = false;
    ui::EnterDate(p.month, p.day, p.year, ok, again, confirm, 50, 10, 0, 0);
    if (!ok) return false;
    ui::EnterNumber(46, 13, p.amount, again, ok, store::MaxMoney);
    if (!ok) return false;
    ui::SetScheme(4);
    platform::WriteAt(25, 20, " Please Verify Your Data Entry");
    platform::WriteAt(25, 22, "Are These Values Correct ?  Y/N");
    unsigned char key = ui::ReadKeyPress();
    if (key == 'y' || key == 'Y') return true;
  }
}

// The last record of the chain that starts at first (not 0). False, with the
// operation ended, when a link leaves the file or the walk outlasts it.
bool ChainEnd(platform::RecordFile& f, int first, int& last) {
  store::IncomeRecord r;
  int steps = 0;
  for (int at = first;; at = r.next) {
    if (!ui::ChainStep(f, kIncomeFile, at, steps)) return false;
    store::ReadRecord(f, at, r);
    if (r.next == 0) {
      last = at;
      return true;
    }
  }
}

// Appends the payment as record count + 1 and links it from holding recNo's
// chain: the header count first, then the record, then the link.
void AppendPayment(platform::RecordFile& stkinc, const std::string& symbol, const Payment& p, int recNo,
                   int firstIncome) {
  int count = 0;
  if (!store::ReadHeaderCount<store::IncomeRecord>(stkinc, count))
    return ui::EndForDamage(kIncomeFile, "a wrong record count");
  if (!ui::Room(stkinc, 1, kIncomeFile)) return;
  int last = 0;
  if (firstIncome != 0 && !ChainEnd(stkinc, firstIncome, last)) return;

  int n = count + 1;
  store::IncomeRecord header;
  store::ReadRecord(stkinc, 0, header);
  store::SetHeaderCount(header, n);
  store::WriteRecord(stkinc, 0, header);
  store::IncomeRecord record{symbol, static_cast<int16_t>(p.month), static_cast<int16_t>(p.day),
                             static_cast<int16_t>(p.year), p.amount, 0};
  store::WriteRecord(stkinc, n, record);
  if (last != 0) {
    store::IncomeRecord tail;
    store::ReadRecord(stkinc, last, tail);
    tail.next = static_cast<int16_t>(n);
    store::WriteRecord(stkinc, last, tail);
    return;
  }
  platform::RecordFile portmas;
  platform::Reset(portmas, store::FileNames[store::PortMasDat], store::RecordSize<store::SecurityRecord>);
  store::SecurityRecord holding;
  store::ReadRecord(portmas, recNo, holding);
  holding.firstIncome = static_cast<int16_t>(n);
  store::WriteRecord(portmas, recNo, holding);
  platform::Close(portmas);
}

void RecordPayment() {
  platform::RecordFile stkinc;
  platform::Reset(stkinc, store::FileNames[store::StkIncDat], store::RecordSize<store::IncomeRecord>);
  int firstLot = 0, historyRec = 0, firstIncome = 0, recNo = 0, groupSize = 0;
  std::string symbol, name;
  ui::PickSecurity(firstLot, historyRec, firstIncome, recNo, groupSize, symbol, name, "Income Received From ?");
  if (recNo != 0) {
    ui::PickPortfolio(firstLot, historyRec, firstIncome, recNo, groupSize);
    DrawScreen(symbol, name);
    Payment p;
    if (EnterPayment(p)) AppendPayment(stkinc, symbol, p, recNo, firstIncome);
  }
  platform::Close(stkinc);
}

}  // namespace

void RecordDividendIncome() {
  platform::BeginOperation();
  RecordPayment();
  platform::EndOperation();
}

}  // namespace income
