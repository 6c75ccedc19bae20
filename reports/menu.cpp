// The reports menu: one context for the report it runs, the items rewritten
// into the shared menu buffer on every pass.
#include "reports/reports.h"
#include "ui/menu.h"

namespace reports {

void ReportsMenu() {
  ReportContext ctx;
  for (;;) {
    ui::MenuBuffer.instruction = "Use cursor keys to find option.  Press return to select option.";
    int count = ui::SetMenuItems("R E P O R T S    M E N U",
                                 {"Security Transactions", "Dividend Income      ", "Performance Rankings ",
                                  "Portfolio Summary    ", "Net Worth            ", "Return To Main Menu  "});
    switch (ui::MenuBar(count)) {
      case 1: TransactionSummary(ctx); break;
      case 2: DividendSummary(ctx); break;
      case 3: PerformanceRankings(ctx); break;
      case 4: HoldingsSummary(ctx); break;
      case 5: NetWorthReport(ctx); break;
      case 6: return;
      default: break;
    }
  }
}

}  // namespace reports
