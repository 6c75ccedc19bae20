// The guards of the security operations against a damaged data set: a link
// outside its file, a chain that loops, a record count that does not match
// the file, a file that has no room left. Each ends the operation with a
// message and nothing of it written.
#include "holdings/session.h"
#include "platform/files.h"
#include "platform/journal.h"
#include "platform/screen.h"
#include "store/record_io.h"
#include "ui/menu.h"
#include "ui/pickers.h"
#include "ui/report_setup.h"

namespace holdings {

void EndForDamage(const std::string& file, const std::string& reason) {
  platform::AbandonOperation();
  ui::SetScheme(4);
  platform::ClrScr();
  platform::GotoXY(20, 12);
  ui::ShowFileError(file, reason);
  ui::WaitForKey();
}

bool ChainStep(int& steps, int at) {
  long records = platform::FileSize(Session.pursale);
  if (at < 1 || at >= records) {
    EndForDamage("pursale.dat", "a link out of range");
    return false;
  }
  if (++steps <= records) return true;
  EndForDamage("pursale.dat", "a looped chain");
  return false;
}

bool LotCount(int& count) {
  if (store::ReadHeaderCount<store::LotRecord>(Session.pursale, count)) return true;
  EndForDamage("pursale.dat", "a wrong record count");
  return false;
}

bool HoldingCount(int& count) {
  if (store::ReadHeaderCount<store::SecurityRecord>(Session.portmas, count)) return true;
  EndForDamage("portmas.dat", "a wrong record count");
  return false;
}

bool Room(platform::RecordFile& f, long adding, const std::string& file) {
  if (store::RoomFor(f, adding)) return true;
  platform::AbandonOperation();
  ui::ShowFileFull(file);
  return false;
}

}  // namespace holdings
