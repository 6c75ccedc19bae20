// Selling shares of one holding: first in, first out by purchase date, or
// from lots the user chooses; one sale record per lot drawn on.
#pragma once
#include "platform/files.h"
#include "store/records.h"

namespace holdings {

// The working values of one sale.
struct Sale {
  int month = 0;             // date sold: month 1 to 12
  int day = 0;               // date sold: day 1 to 31
  int year = 0;              // date sold: two-digit year
  double proceeds = 0;       // gross proceeds, dollars
  double commission = 0;     // commission paid, dollars
  double sold = 0;           // shares sold, as entered (never 0)
  double remaining = 0;      // shares still to be placed in lots
  double quantity = 0;       // shares taken from the current lot
  double total = 0;          // unsold balance of the lots bought by the date sold
  int lotsWithBalance = 0;   // records in the work file
  int nextRec = 0;           // record number of the next sale record
  store::LotRecord lot;      // the current lot
  int lotRec = 0;            // its record number
  platform::RecordFile work; // "work.dat": lots with a balance bought by the date sold, oldest first
};

void SellShares();
void SellFirstInFirstOut(Sale& sale);
void SellChosenLots(Sale& sale);
// Takes sale.quantity from sale.lot: lowers its balance, appends the sale
// record at sale.nextRec to the lot's sale chain and counts it in the header.
// False when the lot's sale chain loops (nothing is then written).
bool RecordLotSale(Sale& sale);

}  // namespace holdings
