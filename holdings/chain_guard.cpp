// The guard on chain walks in "pursale.dat": a damaged file whose links loop
// ends the operation with a message instead of hanging the program.
#include "holdings/session.h"
#include "platform/screen.h"
#include "ui/menu.h"
#include "ui/pickers.h"
#include "ui/report_setup.h"

namespace holdings {

bool ChainStep(int& steps) {
  if (++steps <= platform::FileSize(Session.pursale)) return true;
  ui::SetScheme(4);
  platform::ClrScr();
  platform::GotoXY(20, 12);
  ui::ShowFileError("pursale.dat", "a looped chain");
  ui::WaitForKey();
  return false;
}

}  // namespace holdings
