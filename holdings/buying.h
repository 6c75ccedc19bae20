// Buying: a new security, more of a held one, the purchase form that
// appends a lot, and the ordered insert of a holding.
#pragma once
#include <string>

namespace holdings {

void BuyNewSecurity();
void BuyExistingSecurity();

// Shows the purchase form for symbol and name; on confirmation appends the
// lot to "pursale.dat", counts it in the header and returns its record
// number (0 when the user left). Links it into no chain.
int EnterPurchase(const std::string& symbol, const std::string& name);

// Writes a new holding with no income, inserted at insertPos (the holdings
// from there to endPos - 1 move up one record) or appended at the end of the
// file, and counts it in the header. endPos is the header count + 1.
void AddHolding(bool insert, int endPos, int insertPos, const std::string& symbol, const std::string& name,
                int portfolio, int historyRec, int firstLot);

}  // namespace holdings
