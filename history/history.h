// The price history and market index operations that the price update menu
// runs, and the pieces of them the other screens share: posting one week
// into a security's history or an index, and clearing a week.
#pragma once
#include <string>

#include "store/records.h"

namespace history {

// The price update menu of the main menu; each operation is all or nothing.
void PriceUpdateMenu();

// Securities: one week for every tracked symbol and index, one week of one
// symbol, successive weeks of one symbol.
void UpdateAllForWeek();
void UpdateOneStock();
void BackfillOneStock();

// Market indexes: one week, successive weeks, define, delete.
void UpdateOneIndex();
void BackfillOneIndex();
void DefineIndex();
void DeleteIndex();

// Scales a security's prices on and before an ex-dividend week.
void AdjustForXDividend();

// Sets the four values of slot (1..52) to 0.
void ClearWeek(store::HistoryRecord& h, int slot);
// Asks for one week's high, low, close and volume and places them in h;
// false when the user left or declined (h is then unchanged). The caller
// writes h.
bool PostWeek(store::HistoryRecord& h, int year, int week, const std::string& symbol, const std::string& name);
// Asks for the week's close and places it in x; false only when the user
// left. The caller writes x.
bool PostIndexWeek(store::IndexRecord& x, int month, int day, int year2, int year, int week);

}  // namespace history
