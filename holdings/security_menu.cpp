// The security update menu. The two files stay open across its operations;
// they are opened again after each one, once what it wrote is on disk.
#include "holdings/security_menu.h"

#include "holdings/buying.h"
#include "holdings/corrections.h"
#include "holdings/selling.h"
#include "holdings/session.h"
#include "platform/journal.h"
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
    int choice = ui::MenuBar(count);
    if (choice == count) {
      CloseSessionFiles();
      return;
    }
    // Each operation is all or nothing: it reaches the files when it ends.
    platform::BeginOperation();
    switch (choice) {
      case 1: BuyNewSecurity(); break;
      case 2: BuyExistingSecurity(); break;
      case 3: SellShares(); break;
      case 4: RecordDividendRate(); break;
      case 5: RecordStockSplit(); break;
      default: break;
    }
    platform::EndOperation();
    ReopenPortMas();
    ReopenPurSale();
  }
}

}  // namespace holdings
