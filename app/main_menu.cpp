// The main menu loop. Its texts are written into the shared menu buffer on
// every pass, because the pickers and sub-menus overwrite it.
#include "app/main_menu.h"

#include "charts/charts.h"
#include "history/history.h"
#include "holdings/portfolios.h"
#include "holdings/security_menu.h"
#include "income/income.h"
#include "maintenance/maintenance.h"
#include "reports/reports.h"
#include "ui/menu.h"

namespace app {
namespace {

// Must equal the number of texts FillMenu gives; the last item, number nine, is the one that ends
// the loop.
constexpr int kItemCount = 9;

void FillMenu() {
  ui::MenuBuffer.instruction = "Use cursor keys to find option.  Press return to select option.";
  // Each item is padded with spaces to the same 24 characters, e.g. "UPDATE PORTFOLIO NAMES" plus
  // two.
  ui::SetMenuItems("M A I N   M E N U",
                   {"UPDATE PORTFOLIO NAMES  ", "UPDATE SECURITY HOLDINGS", "UPDATE PRICE HISTORY    ",
                    "RECORD DIVIDEND INCOME  ", "OTHER ASSETS/LIABILITIES", "ANALYSIS CHARTS         ",
                    "REPORTS                 ", "FILE MAINTENANCE        ", "RETURN TO DOS           "});
}

}  // namespace

void MainMenu() {
  for (;;) {
    FillMenu();
    // MenuBar's result is the chosen item's position counted from 1; items 1 to 8 each run a
    // subsystem and then come back for a fresh pass.
    switch (ui::MenuBar(kItemCount)) {
      case 1: holdings::PortfolioUpdateMenu(); break;
      case 2: holdings::SecurityUpdateMenu(); break;
      case 3: history::PriceUpdateMenu(); break;
      case 4: income::RecordDividendIncome(); break;
      case 5: income::OtherAssetsMenu(); break;
      case 6: charts::ChartsMenu(); break;
      case 7: reports::ReportsMenu(); break;
      case 8: maintenance::FileMaintenanceMenu(); break;
      case kItemCount: return;
      // Any other result, one outside 1 to 9, just shows the menu again.
      default: break;
    }
  }
}

}  // namespace app
