// The guards of the security operations against a damaged "pursale.dat" or
// "portmas.dat": a link outside the file, a chain that loops, a record count
// that does not match the file. Each ends the operation with a message and
// nothing of it written.
#include "holdings/session.h"
#include "platform/files.h"
#include "store/record_io.h"
#include "ui/pickers.h"

namespace holdings {

bool ChainStep(int& steps, int at) { return ui::ChainStep(Session.pursale, "pursale.dat", at, steps); }

bool LotCount(int& count) {
  if (store::ReadHeaderCount<store::LotRecord>(Session.pursale, count)) return true;
  ui::EndForDamage("pursale.dat", "a wrong record count");
  return false;
}

bool HoldingCount(int& count) {
  if (store::ReadHeaderCount<store::SecurityRecord>(Session.portmas, count)) return true;
  ui::EndForDamage("portmas.dat", "a wrong record count");
  return false;
}


}  // namespace holdings
