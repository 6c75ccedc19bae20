// The security update menu. The two files stay open across its operations;
// they are opened again after each one so that what it wrote is on disk
// before the next operation's pickers read the file afresh.
#include "holdings/security_menu.h"

#include "holdings/buying.h"
#include "holdings/corrections.h"
#include "holdings/selling.h"
#include "holdings/session.h"
#include "ui/menu.h"

namespace holdings {

void SecurityUpdateMenu() {
  ReopenPortMas();
  ReopenPurSale();
  for (;;) {
    ui::MenuBuffer.instruction = "Use cursor keys to highlight option.  Press RETURN to select option.";
    int count = ui::SetMenuItems("SECURITY UPDATE MENU",
                                 {"BUY A NEW SECURITY      ", "BUY AN EXISTING SECURITY",
                                  "SELL A SECURITY         ", "RECORD NEW DIVIDEND RATE",
                                  "RECORD STOCK SPLIT      ", "RETURN TO MAIN MENU     "});
    switch (ui::MenuBar(count)) {
      case 1: BuyNewSecurity(); break;
      case 2: BuyExistingSecurity(); break;
      case 3: SellShares(); break;
      case 4: RecordDividendRate(); break;
      case 5: RecordStockSplit(); break;
      default:
        CloseSessionFiles();
        return;
    }
    ReopenPortMas();
    ReopenPurSale();
  }
}

}  // namespace holdings
