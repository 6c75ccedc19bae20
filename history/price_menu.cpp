// The price update menu. Each operation it runs is all or nothing: what it
// writes reaches the files when it ends.
#include "history/history.h"
#include "platform/journal.h"
#include "ui/menu.h"

namespace history {

void PriceUpdateMenu() {
  for (;;) {
    // The instruction line stays as the main menu set it.
    int count = ui::SetMenuItems("UPDATE PRICES FOR:      ",
                                 {"All Stocks/Indexes 1 Week", "One Stock 1 Week         ",
                                  "One Stock Multiple Weeks ", "One Index 1 Week         ",
                                  "One Index Multiple Weeks ", "Define A New Index       ",
                                  "Delete An Index          ", "X-Dividend History Update",
                                  "Return To Main Menu      "});
    int choice = ui::MenuBar(count);
    if (choice == count) return;
    platform::BeginOperation();
    switch (choice) {
      case 1: UpdateAllForWeek(); break;
      case 2: UpdateOneStock(); break;
      case 3: BackfillOneStock(); break;
      case 4: UpdateOneIndex(); break;
      case 5: BackfillOneIndex(); break;
      case 6: DefineIndex(); break;
      case 7: DeleteIndex(); break;
      case 8: AdjustForXDividend(); break;
      default: break;
    }
    platform::EndOperation();
  }
}

}  // namespace history
