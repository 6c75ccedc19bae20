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
    ui::MenuBuffer.title = "SECURITY UPDATE MENU";
    ui::MenuBuffer.instruction = "Use cursor keys to highlight option.  Press RETURN to select option.";
    ui::MenuBuffer.items[1] = "BUY A NEW SECURITY      ";
    ui::MenuBuffer.items[2] = "BUY AN EXISTING SECURITY";
    ui::MenuBuffer.items[3] = "SELL A SECURITY         ";
    ui::MenuBuffer.items[4] = "RECORD NEW DIVIDEND RATE";
    ui::MenuBuffer.items[5] = "RECORD STOCK SPLIT      ";
    ui::MenuBuffer.items[6] = "RETURN TO MAIN MENU     ";
    switch (ui::MenuBar(6)) {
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
